# cmake -DDIST=<folder> -DPROGRAMS=<files> -DLIBRARIES=<files> -DSEARCH=<folders> -DOBJDUMP=<objdump>
#       -P KovDist.cmake
# Lays DIST out as the install root: the PROGRAMS in DIST/bin, the LIBRARIES
# in DIST/lib with every DLL they import, directly or through each other, that
# lies in one of the SEARCH folders. A DLL found in none of them is left to
# Windows (kernel32, advapi32, clusapi, msvcrt, ...). The manager starts the
# programs from bin, where nothing else lies: a program that imports a DLL of
# the SEARCH folders could not start there, and is refused.
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/KovObjdump.cmake)

# The DLL names that a PE file imports, lower case.
function(kov_imports file out)
  kov_objdump_entries(${file} "\tDLL Name: " names)
  list(TRANSFORM names TOLOWER)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The first file of that name (any case) in the SEARCH folders, or "".
function(kov_find_dll name out)
  foreach(dir IN LISTS SEARCH)
    file(GLOB candidates ${dir}/*.dll)
    foreach(candidate IN LISTS candidates)
      get_filename_component(candidate_name ${candidate} NAME)
      string(TOLOWER "${candidate_name}" candidate_name)
      if(candidate_name STREQUAL name)
        set(${out} ${candidate} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The lower-case file names of FILES.
function(kov_names files out)
  set(names "")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    string(TOLOWER "${name}" name)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST}/bin ${DIST}/lib)

kov_names("${LIBRARIES}" deliverables)
foreach(program IN LISTS PROGRAMS)
  kov_imports(${program} imports)
  foreach(name IN LISTS imports)
    kov_find_dll(${name} found)
    if(found OR name IN_LIST deliverables)
      message(FATAL_ERROR "${program} imports ${name}, which Windows does not provide and bin/ does not hold")
    endif()
  endforeach()
  file(COPY ${program} DESTINATION ${DIST}/bin)
endforeach()

set(pending ${LIBRARIES})
# The deliverables import each other: each is copied once.
set(seen ${deliverables})
while(pending)
  list(POP_FRONT pending file)
  file(COPY ${file} DESTINATION ${DIST}/lib)
  kov_imports(${file} imports)
  foreach(name IN LISTS imports)
    if(NOT name IN_LIST seen)
      list(APPEND seen ${name})
      kov_find_dll(${name} found)
      if(found)
        list(APPEND pending ${found})
      endif()
    endif()
  endforeach()
endwhile()
