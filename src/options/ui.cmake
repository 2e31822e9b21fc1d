# SPDX-License-Identifier: GPL-3.0-or-later
# The option dialogs and result windows.
zz_library(zz_options_ui
  SOURCES
    OptionWindowParts.cpp
    ResultGrid.cpp
    TDlgRegelnWindow.cpp
    TDlgWertungWindow.cpp
    TDlgTeilnehmerWindow.cpp
    TDlgZwischenstandWindow.cpp
    TDlgBesteWindow.cpp
  LINK zz_options zz_pictures zz_platform_ui Qt6::Widgets)
