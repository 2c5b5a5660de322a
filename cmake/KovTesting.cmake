find_package(GTest REQUIRED)
include(GoogleTest)

# kov_add_gtest(NAME SOURCES <files...> LIBS <targets...>)
# One test program; each TEST becomes its own ctest entry.
function(kov_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kov_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()

# kov_add_jvm_gtest(NAME SOURCES <files...> LIBS <targets...>)
# A test program that runs the in-process JVM of tests/support (kovtestjvm).
# Under the sanitizers the JVM's own signal handling must stay in place (it
# uses SIGSEGV by design) and its memory is not leak-checked.
function(kov_add_jvm_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(properties "")
  if(KOV_SANITIZE)
    set(properties ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
  endif()
  kov_add_gtest(${name} SOURCES ${ARG_SOURCES} LIBS kovtestjvm ${ARG_LIBS} PROPERTIES ${properties})
endfunction()
