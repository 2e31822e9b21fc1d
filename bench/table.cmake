# zz_table_move_bench: the pace of a card move on the real table.
if(TARGET zz_table)
  find_package(benchmark REQUIRED)
  add_executable(zz_table_move_bench ${CMAKE_CURRENT_LIST_DIR}/TableMoveBench.cpp)
  target_link_libraries(zz_table_move_bench PRIVATE zz_table benchmark::benchmark)
endif()
