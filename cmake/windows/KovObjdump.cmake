# kov_objdump_entries(FILE PATTERN OUT): the entries of a PE file's headers as
# `objdump -p` (OBJDUMP) lists them, one for each line that starts with the
# regular expression PATTERN, which is taken off; the rest of the line, without
# surrounding white space, is the entry.
function(kov_objdump_entries file pattern out)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${file}")
  endif()
  string(REGEX MATCHALL "${pattern}[^\r\n]+" lines "${dump}")
  set(entries "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^${pattern}" "" entry "${line}")
    string(STRIP "${entry}" entry)
    list(APPEND entries "${entry}")
  endforeach()
  set(${out} ${entries} PARENT_SCOPE)
endfunction()
