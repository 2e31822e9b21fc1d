# The table's windows and dialogs, offscreen.
zz_test(zz_table_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WindowTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeneralOptionsDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableDialogTest.cpp
  LINK zz_table)
