# The debug log window.
zz_library(zz_players_ui
  SOURCES TDlgDebugWindow.cpp
  LINK zz_engine zz_platform_ui Qt6::Widgets)
