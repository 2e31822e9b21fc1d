# Card pictures, card moves, resource libraries and the library maker.
zz_test(zz_cards_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CardTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardFramesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardDrawingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardFacesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZibLibScanTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZibLibBackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZibLibDamageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZibLibMakerTest.cpp
  LINK zz_table)
target_compile_definitions(zz_cards_tests PRIVATE
  ZZ_LIB_TOOL="$<TARGET_FILE:zibzib-lib>"
  ZZ_SHIPPED_LIBRARY_DIR="${ZZ_SHIPPED_LIBRARY_DIR}")
# The maker's tests run it, and the shipped libraries are checked as built.
add_dependencies(zz_cards_tests zibzib-lib zz_libraries)
