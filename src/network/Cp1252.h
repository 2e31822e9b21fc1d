// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The wire's single-byte code page (Windows-1252), with a table of our own so
// that it does not depend on which codecs the Qt build carries. Characters the
// code page lacks travel as '?'; the five unassigned bytes read as U+FFFD.
namespace Cp1252
{
QString Decode(const char *bytes, int length);
// At most maxLength bytes (the text is cut at that many characters).
QByteArray Encode(const QString &text, int maxLength);
} // namespace Cp1252
