# cmake -DOBJDUMP=<objdump> -DLIBRARY=<dll> -DSOURCES=<files> [-DNAMES=<names>] -P CheckExports.cmake
# Every function that the sources define with JNIEXPORT ... JNICALL, and
# every name of NAMES, is exported by LIBRARY under its plain name; no export
# carries a __stdcall decoration (@N), which a JVM would not find.
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/windows/KovObjdump.cmake)
# The export name pointer table: "\t[   0] name" lines.
kov_objdump_entries(${LIBRARY} "\t\\[ *[0-9]+\\] " exports)

set(expected ${NAMES})
foreach(source IN LISTS SOURCES)
  file(READ ${source} text)
  string(REGEX MATCHALL "JNIEXPORT[^;{()]*JNICALL[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*" found "${text}")
  foreach(declaration IN LISTS found)
    string(REGEX REPLACE ".*[ \t\r\n]" "" name "${declaration}")
    list(APPEND expected ${name})
  endforeach()
endforeach()
if(NOT expected)
  message(FATAL_ERROR "no JNI function or entry point to look for in ${LIBRARY}")
endif()

set(failures "")
foreach(name IN LISTS expected)
  if(NOT name IN_LIST exports)
    list(APPEND failures "not exported: ${name}")
  endif()
endforeach()
foreach(name IN LISTS exports)
  if(name MATCHES "@[0-9]+$")
    list(APPEND failures "decorated export: ${name}")
  endif()
endforeach()
get_filename_component(library_name ${LIBRARY} NAME)
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${library_name}:\n  ${text}")
endif()
list(LENGTH expected count)
message(STATUS "${library_name}: the ${count} names are exported undecorated")
