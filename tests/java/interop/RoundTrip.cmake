# Writes every case with the tool's XMLEncoder, reads it back with XMLDecoder
# and requires the two dumps to be equal, and the document to hold the form
# that the case exists for.
# Arguments: JAVA, JAR, WORK_DIR.

# Regular expressions that a case's document must match.
set(indent "\n *")
set(form_filter-criteria-list-shared "<object idref=\"KOVFilterCriteria0\"/>")
set(form_resource-key-list-shared "<object idref=\"KOVResourceKey0\"/>")
set(form_request-list-shared "<object idref=\"KOVRequest0\"/>")
set(form_property-list-shared "<object idref=\"KOVProperty0\"/>")
set(form_resource-list-shared "<object idref=\"KOVResource0\"/>")
set(form_resource-list-shared-nested
  "<void id=\"KOVResourceKey[0-9]+\" property=\"preferredMember\">"
  "<void property=\"preferredMember\">${indent}<object idref=\"KOVResourceKey[0-9]+\"/>"
  "<void property=\"properties\">${indent}<object idref=\"KOVPropertyList0\"/>")
set(form_resource-list-nested-defaults
  "<void property=\"preferredMember\">${indent}<void property=\"domainName\">"
  "<void property=\"properties\">${indent}<void method=\"add\">")
foreach(escaped IN ITEMS filter-criteria-list resource-key-list resource-key request-list
    property-list resource-list)
  # "." for the entities' ";" and the brackets of "]]>", which would split the list
  set(form_${escaped}-escaped "&lt." "&amp." "&quot." "&apos." "cdata-end..&gt." "&#13.\n" "<char code=\"#1\"/>"
    "<char code=\"#0\"/>" "<char code=\"#ffff\"/>")
endforeach()
set(form_resource-key-lone-surrogates "<char code=\"#d800\"/>" "<char code=\"#dc00\"/>")
set(form_resource-list-defaults "<void property=\"preferredMember\">${indent}<null/>")
set(form_resource-key-list-empty "<object class=\"com.norvak.kov.sdk.KOVResourceKeyList\"/>")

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
  set(text "")
  if(EXISTS "${document}")
    file(READ "${document}" text)
  endif()
  foreach(form IN LISTS form_${case})
    if(NOT text MATCHES "${form}")
      message(SEND_ERROR "${case}: ${document} lacks the form ${form}")
      list(APPEND failed "${case}")
    endif()
  endforeach()
  if(NOT encode_rc EQUAL 0 OR NOT decode_rc EQUAL 0 OR NOT expected STREQUAL actual)
    file(WRITE "${WORK_DIR}/${case}.expected" "${expected}")
    file(WRITE "${WORK_DIR}/${case}.actual" "${actual}")
    message(SEND_ERROR "${case}: encode ${encode_rc}, decode ${decode_rc}; dumps in ${WORK_DIR}\n"
      "${encode_errors}${decode_errors}")
    list(APPEND failed "${case}")
  endif()
endforeach()
if(failed)
  list(REMOVE_DUPLICATES failed)
  message(FATAL_ERROR "round trip failed for: ${failed}")
endif()
message(STATUS "round trip equal for every case")
