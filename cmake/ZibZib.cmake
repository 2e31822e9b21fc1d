# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the folders' CMakeLists.

# zz_library(NAME SOURCES... [LINK libs...]): a static library of one folder,
# its headers reachable as "folder/Header.h" from src/.
function(zz_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# zz_test(NAME SOURCES... [LINK libs...]): a GoogleTest program registered
# with CTest test by test.
function(zz_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
endfunction()

# zz_hot_path(TARGET): the turn loop of the simulator and the benchmark runs
# through this target, so optimised builds compile it at -O3 and, with GCC,
# for link-time inlining across the engine, the players and the option
# owners (a turn takes a seventh fewer instructions). The objects stay fat,
# so a program linked without link-time optimisation uses them as before.
function(zz_hot_path target)
  if(CMAKE_BUILD_TYPE MATCHES "Rel")
    target_compile_options(${target} PRIVATE -O3)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZZ_SANITIZE)
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
      target_compile_options(${target} PRIVATE -ffat-lto-objects)
      # Inlined at link time, Qt's QHash growth path makes GCC 12 warn of an
      # allocation of SIZE_MAX on a branch that never runs.
      target_link_options(${target} INTERFACE -Wno-alloc-size-larger-than)
    endif()
  endif()
endfunction()

# zz_folder_ui(): the dialog windows of the calling folder (its ui.cmake, Qt
# Widgets), kept out of the headless build.
macro(zz_folder_ui)
  if(NOT ZZ_HEADLESS_ONLY AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/ui.cmake)
  endif()
endmacro()
