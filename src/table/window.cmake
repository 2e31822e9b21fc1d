# The program's own pictures, shared by the dialog windows of every folder.
zz_library(zz_pictures
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZZPictures.cpp ${PROJECT_SOURCE_DIR}/data/zibzib.qrc
  LINK Qt6::Gui Qt6::Svg)

# Main window, card controls, labels, general options, start dialog, back
# chooser and about box.
list(APPEND ZZ_TABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TZZLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TZZKarteView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFormMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDlgAllgemeinWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDlgDeckel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDlgNeu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDlgInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZibZibProgram.cpp)
list(APPEND ZZ_TABLE_LINK zz_pictures zz_options_ui zz_engine_ui zz_players_ui zz_players zz_engine)
