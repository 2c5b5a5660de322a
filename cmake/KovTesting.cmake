find_package(GTest REQUIRED)
include(GoogleTest)

# kov_add_gtest(NAME SOURCES <files...> LIBS <targets...>)
# One test program; each TEST becomes its own ctest entry.
function(kov_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kov_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Cross-built programs run under an emulator: listed when ctest runs, not
  # at every build.
  set(mode "")
  if(CMAKE_CROSSCOMPILING)
    set(mode DISCOVERY_MODE PRE_TEST)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${mode} PROPERTIES ${ARG_PROPERTIES})
endfunction()

# The leak suppressions of the JVM test programs: every library of the JDK
# that the JVM may load, by name.
function(kov_write_jvm_leak_suppressions file)
  get_filename_component(jdk_library_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  get_filename_component(jdk_library_dir "${jdk_library_dir}" DIRECTORY)
  file(GLOB_RECURSE jdk_libraries "${jdk_library_dir}/*.so")
  set(lines "")
  foreach(library IN LISTS jdk_libraries)
    get_filename_component(library_name "${library}" NAME)
    list(APPEND lines "leak:/${library_name}")
  endforeach()
  list(REMOVE_DUPLICATES lines)
  list(SORT lines)
  list(JOIN lines "\n" KOV_JDK_LEAK_SUPPRESSIONS)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/jvm-leaks.supp.in ${file} @ONLY)
endfunction()

set(KOV_JVM_LEAK_SUPPRESSIONS ${CMAKE_BINARY_DIR}/jvm-leaks.supp)
if(KOV_SANITIZE)
  kov_write_jvm_leak_suppressions(${KOV_JVM_LEAK_SUPPRESSIONS})
endif()

# The sanitizer options of a program that runs the test JVM: the JVM's own
# signal handling stays in place (it uses SIGSEGV by design), and leaks are
# checked but for the JVM's own allocations. All in LSAN_OPTIONS, which ASan
# reads after ASAN_OPTIONS for its common flags too: the test properties
# carry one environment variable whole, not two.
set(KOV_JVM_SANITIZER_OPTIONS
  "LSAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=1:suppressions=${KOV_JVM_LEAK_SUPPRESSIONS}")

# What the service host gives the adapter's process, whose libraries load
# plug-ins by bare name: the install root's lib folder on PATH, here the
# build's own library folder.
set(KOV_ADAPTER_SEARCH_PATH "PATH=path_list_prepend:${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")

# kov_add_jvm_gtest(NAME SOURCES <files...> LIBS <targets...>)
# A test program that runs the in-process JVM of tests/support (kovtestjvm),
# as the adapter's process runs it.
function(kov_add_jvm_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    # No Windows JVM here: the program is declared, so that the suite's own
    # settings still apply, but never built nor run under Wine.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
  set(properties ENVIRONMENT_MODIFICATION "${KOV_ADAPTER_SEARCH_PATH}")
  if(KOV_SANITIZE)
    list(APPEND properties ENVIRONMENT "${KOV_JVM_SANITIZER_OPTIONS}")
  endif()
  kov_add_gtest(${name} SOURCES ${ARG_SOURCES} LIBS kovtestjvm ${ARG_LIBS} PROPERTIES ${properties})
endfunction()
