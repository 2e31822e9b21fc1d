# The debug log window.
zz_library(zz_players_ui
  SOURCES TDlgDebugWindow.cpp
  LINK zz_engine Qt6::Widgets)
