# cmake -DCOMMAND=<launcher and arguments> -DEXPECT_STATUS=<n> [-DEXPECT_OUTPUT=<regex>]
#       -DRECORD=<record file> [-DEXPECT_RECORD=<regex>|<regex>...] [-DSETTINGS=<standin.properties>]
#       [-DSETTING_LINES=<key=value>|...] -P RunLaunch.cmake
# Runs the launcher once on the JVM stand-in, with the stand-in's settings
# file written for the run and removed after it, and checks its exit status,
# its output and the lines of the record, each regular expression matching
# one whole line.
cmake_minimum_required(VERSION 3.20)

if(SETTINGS)
  file(REMOVE ${SETTINGS})
  if(SETTING_LINES)
    string(REPLACE "|" "\n" lines "${SETTING_LINES}")
    file(WRITE ${SETTINGS} "${lines}\n")
  endif()
endif()
file(REMOVE ${RECORD})
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(SETTINGS)
  file(REMOVE ${SETTINGS})
endif()
set(output "${out}${err}")
set(record "")
if(EXISTS ${RECORD})
  file(READ ${RECORD} record)
endif()
set(failures "")
if(NOT status STREQUAL EXPECT_STATUS)
  string(APPEND failures "exit status ${status}, expected ${EXPECT_STATUS}\n")
endif()
if(EXPECT_OUTPUT AND NOT output MATCHES "${EXPECT_OUTPUT}")
  string(APPEND failures "the output does not match: ${EXPECT_OUTPUT}\n")
endif()
string(REPLACE "|" ";" expected_lines "${EXPECT_RECORD}")
foreach(expected IN LISTS expected_lines)
  if(NOT record MATCHES "(^|\n)${expected}\n")
    string(APPEND failures "no record line matches: ${expected}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}--- output:\n${output}--- record:\n${record}")
endif()
