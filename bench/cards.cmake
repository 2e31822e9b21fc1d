# zz_card_faces_bench: the cost of the 52 faces at start (SVG, disk cache, container).
if(TARGET zz_cards)
  find_package(benchmark REQUIRED)
  add_executable(zz_card_faces_bench ${CMAKE_CURRENT_LIST_DIR}/CardFacesBench.cpp)
  target_link_libraries(zz_card_faces_bench PRIVATE zz_cards benchmark::benchmark)
endif()
