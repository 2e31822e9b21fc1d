# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zibzib-sim --log for every line of the digest table and compares the
# SHA-256 of its output and its exit status with the recorded ones.
# cmake -DSIM=<zibzib-sim> -DTABLE=<sim-log-digests.txt> -P CheckSimLog.cmake
file(STRINGS "${TABLE}" lines REGEX "^[0-9a-f]")
list(LENGTH lines count)
if(count EQUAL 0)
  message(FATAL_ERROR "no cases in ${TABLE}")
endif()
set(failed 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9a-f]+) ([0-9]+) (.*)$" _ "${line}")
  set(want "${CMAKE_MATCH_1}")
  set(want_status "${CMAKE_MATCH_2}")
  separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_3}")
  execute_process(COMMAND "${SIM}" ${args} --log OUTPUT_VARIABLE out RESULT_VARIABLE status TIMEOUT 120)
  string(SHA256 got "${out}")
  if(NOT got STREQUAL want OR NOT status STREQUAL want_status)
    message(SEND_ERROR "zibzib-sim ${CMAKE_MATCH_3} --log: status ${status}, digest ${got}; recorded ${want_status}, ${want}")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
message(STATUS "${count} runs, ${failed} differ")
