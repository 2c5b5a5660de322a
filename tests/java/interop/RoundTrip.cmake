# Writes every case with the tool's XMLEncoder, reads it back with XMLDecoder
# and requires the two dumps to be equal.
# Arguments: JAVA, JAR, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${JAVA}" -jar "${JAR}" cases
  OUTPUT_VARIABLE cases RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR cases STREQUAL "")
  message(FATAL_ERROR "listing the cases failed (${rc})")
endif()
string(REPLACE "\n" ";" cases "${cases}")

set(failed "")
foreach(case IN LISTS cases)
  if(case STREQUAL "")
    continue()
  endif()
  set(document "${WORK_DIR}/${case}.xml")
  execute_process(COMMAND "${JAVA}" -jar "${JAR}" encode "${case}" "${document}"
    OUTPUT_VARIABLE expected ERROR_VARIABLE encode_errors RESULT_VARIABLE encode_rc)
  execute_process(COMMAND "${JAVA}" -jar "${JAR}" decode "${document}"
    OUTPUT_VARIABLE actual ERROR_VARIABLE decode_errors RESULT_VARIABLE decode_rc)
  if(NOT encode_rc EQUAL 0 OR NOT decode_rc EQUAL 0 OR NOT expected STREQUAL actual)
    file(WRITE "${WORK_DIR}/${case}.expected" "${expected}")
    file(WRITE "${WORK_DIR}/${case}.actual" "${actual}")
    message(SEND_ERROR "${case}: encode ${encode_rc}, decode ${decode_rc}; dumps in ${WORK_DIR}\n"
      "${encode_errors}${decode_errors}")
    list(APPEND failed "${case}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "round trip failed for: ${failed}")
endif()
message(STATUS "round trip equal for every case")
