// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (standard buttons, the context menus of text fields, the
// file and colour dialogs, the reasons of its error messages) in German, so
// that a player meets no English word. Installed once per application; false
// when Qt's German translation is not installed (the texts stay English).
bool InstallQtGerman();
