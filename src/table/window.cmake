# The program's own pictures, shared by the dialog windows of every folder.
zz_library(zz_pictures
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZZPictures.cpp ${PROJECT_SOURCE_DIR}/data/zibzib.qrc
  LINK Qt6::Gui Qt6::Svg)

# Main window, labels, general options, start dialog and about box.
list(APPEND ZZ_TABLE_SOURCES
  TZZLabel.cpp
  TDlgInfo.cpp)
list(APPEND ZZ_TABLE_LINK zz_pictures zz_options_ui zz_engine_ui)
