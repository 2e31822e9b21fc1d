# SPDX-License-Identifier: GPL-3.0-or-later
# zz_card_faces_bench: the cost of the 52 faces at start (SVG, disk cache, container).
if(TARGET zz_cards)
  find_package(benchmark REQUIRED)
  add_executable(zz_card_faces_bench ${CMAKE_CURRENT_LIST_DIR}/CardFacesBench.cpp)
  target_link_libraries(zz_card_faces_bench PRIVATE zz_cards benchmark::benchmark)
endif()

# zz_back_strip_bench: the back chooser's strip for deck libraries of 999 huge backs.
if(TARGET zz_cards)
  add_executable(zz_back_strip_bench ${CMAKE_CURRENT_LIST_DIR}/BackStripBench.cpp)
  target_link_libraries(zz_back_strip_bench PRIVATE zz_cards benchmark::benchmark)
  # The hostile library is made as the tests make it.
  target_include_directories(zz_back_strip_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()

# zz_library_scan_bench: the scan of the library folders with libraries of huge directories.
if(TARGET zz_cards)
  add_executable(zz_library_scan_bench ${CMAKE_CURRENT_LIST_DIR}/LibraryScanBench.cpp)
  target_link_libraries(zz_library_scan_bench PRIVATE zz_cards benchmark::benchmark)
endif()
