# Runs the adapter program once and checks what it did.
# Arguments: LAUNCHER, CASE (a file setting ARGS, RC, DESCRIPTION, ENVIRONMENT,
# SEARCH_PATH, STDOUT and STDERR, see CMakeLists.txt).
cmake_minimum_required(VERSION 3.20)
include(${CASE})

set(environment ${ENVIRONMENT} "KOV_JAVA_OPTIONS=-Xcheck:jni")
if(DESCRIPTION)
  list(APPEND environment "KOV_CLUSTER_DESCRIPTION=${DESCRIPTION}")
endif()
if(SEARCH_PATH)
  list(APPEND environment "PATH=${SEARCH_PATH}:$ENV{PATH}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${LAUNCHER} ${ARGS}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

set(faults "")
if(NOT rc STREQUAL RC)
  list(APPEND faults "exit status ${rc}, expected ${RC}")
endif()
foreach(stream IN ITEMS STDOUT STDERR)
  if(stream STREQUAL "STDOUT")
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  foreach(expected IN LISTS ${stream})
    if(NOT text MATCHES "${expected}")
      list(APPEND faults "${stream} lacks: ${expected}")
    endif()
  endforeach()
  # What -Xcheck:jni finds in the natives is printed, not thrown.
  if(text MATCHES "(WARNING|FATAL ERROR) in native method[^\n]*")
    list(APPEND faults "${stream}: ${CMAKE_MATCH_0}")
  endif()
endforeach()

if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "  ${faults}\n--- standard output:\n${out}\n--- standard error:\n${err}")
endif()
message(STATUS "as expected:\n${out}")
