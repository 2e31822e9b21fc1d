# SPDX-License-Identifier: GPL-3.0-or-later
# The debug log window and the trial games of a rule set.
zz_library(zz_players_ui
  SOURCES TDlgDebugWindow.cpp TDlgAusprobierenWindow.cpp
  LINK zz_players zz_platform_ui Qt6::Widgets)
