# cmake -DCOMMAND=<program and arguments> -DTRANSCRIPT=<file> [-DSETUP=<program and arguments>]
#       [-DREFERENCE=<file>] -P RunScript.cmake
# cmake -DTRANSCRIPT=<file> -DREFERENCE=<file> -P RunScript.cmake   (compares only)
# Runs the script of native calls (after the set-up command, which sets the
# registry value the script reads), expects exit status 0, and compares the
# transcript with the reference apart from what must differ between runs:
# the times of the documents. A mismatch leaves the transcript in the form
# compared as <transcript>.compared and shows the first differences.
cmake_minimum_required(VERSION 3.20)

function(comparable file result)
  file(READ ${file} text)
  string(REGEX REPLACE "(java\\.util\\.Date\">\\\\n<long>)[0-9]+" "\\1(time)" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} ended with ${status}:\n${out}${err}")
  endif()
endfunction()

if(SETUP)
  run("the set-up" ${SETUP})
endif()
if(COMMAND)
  file(REMOVE ${TRANSCRIPT})
  run("the script run" ${COMMAND})
endif()
if(REFERENCE)
  comparable(${TRANSCRIPT} actual)
  comparable(${REFERENCE} expected)
  if(NOT actual STREQUAL expected)
    file(WRITE ${TRANSCRIPT}.compared "${actual}")
    file(WRITE ${TRANSCRIPT}.reference "${expected}")
    execute_process(COMMAND diff ${TRANSCRIPT}.reference ${TRANSCRIPT}.compared OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 4000 difference)
    message(FATAL_ERROR "${TRANSCRIPT} differs from ${REFERENCE}:\n${difference}")
  endif()
endif()
