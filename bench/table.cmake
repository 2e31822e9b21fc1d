# SPDX-License-Identifier: GPL-3.0-or-later
# zz_table_move_bench: the pace of a card move on the real table.
if(TARGET zz_table)
  find_package(benchmark REQUIRED)
  add_executable(zz_table_move_bench ${CMAKE_CURRENT_LIST_DIR}/TableMoveBench.cpp)
  target_link_libraries(zz_table_move_bench PRIVATE zz_table benchmark::benchmark)
  # zz_table_resize_bench: resizing the table in a match to 1920 x 1080 and repainting it.
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(zz_table_resize_bench ${CMAKE_CURRENT_LIST_DIR}/TableResizeBench.cpp)
  target_link_libraries(zz_table_resize_bench PRIVATE zz_table Qt6::Test benchmark::benchmark)
  target_include_directories(zz_table_resize_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
endif()
# zz_help_bench: making and first showing the help window.
if(TARGET zz_help)
  add_executable(zz_help_bench ${CMAKE_CURRENT_LIST_DIR}/HelpBench.cpp)
  target_link_libraries(zz_help_bench PRIVATE zz_help benchmark::benchmark)
endif()
# zz_rules_dialog_bench: opening the rules dialog, with and without its trial button.
if(TARGET zz_options_ui)
  find_package(benchmark REQUIRED)
  add_executable(zz_rules_dialog_bench ${CMAKE_CURRENT_LIST_DIR}/RulesDialogBench.cpp)
  target_link_libraries(zz_rules_dialog_bench PRIVATE zz_options_ui benchmark::benchmark)
endif()
# zz_table_deal_gap_bench: the longest pause of the event loop while a deal travels.
if(TARGET zz_table)
  add_executable(zz_table_deal_gap_bench ${CMAKE_CURRENT_LIST_DIR}/TableDealGapBench.cpp)
  target_link_libraries(zz_table_deal_gap_bench PRIVATE zz_table benchmark::benchmark)
endif()
