# Reads the documents in SAMPLES (written in the native side's form) with the
# JDK's XMLDecoder: each NAME.xml must give the dump NAME.dump without any
# exception; each rejected/NAME.xml must make the decoder report an exception.
# Arguments: JAVA, JAR, SAMPLES.
file(GLOB documents "${SAMPLES}/*.xml")
file(GLOB rejected "${SAMPLES}/rejected/*.xml")
if(NOT documents OR NOT rejected)
  message(FATAL_ERROR "no samples in ${SAMPLES}")
endif()

foreach(document IN LISTS documents)
  string(REGEX REPLACE "\\.xml$" ".dump" dump_file "${document}")
  file(READ "${dump_file}" expected)
  execute_process(COMMAND "${JAVA}" -jar "${JAR}" decode "${document}"
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT expected STREQUAL actual)
    message(SEND_ERROR "${document}: exit ${rc}\n${errors}--- expected\n${expected}--- actual\n${actual}")
  endif()
endforeach()

foreach(document IN LISTS rejected)
  execute_process(COMMAND "${JAVA}" -jar "${JAR}" decode "${document}"
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(SEND_ERROR "${document}: the decoder reported nothing (exit ${rc})\n${errors}")
  endif()
endforeach()
