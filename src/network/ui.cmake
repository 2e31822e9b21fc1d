# SPDX-License-Identifier: GPL-3.0-or-later
# The waiting dialog of a network session and the chat window.
zz_library(zz_network_ui
  SOURCES
    TDlgNetzWindow.cpp
    TDlgChat.cpp
  LINK zz_network Qt6::Widgets)
