# The JDK that the JNI headers, the JVM library and javac come from. The
# CMake variable JAVA_HOME names it, else the environment's; with neither,
# the javac on the PATH does: its real location (past the symbolic links a
# system puts on the PATH) is <JDK>/bin/javac.
function(kov_find_jdk)
  if(JAVA_HOME OR DEFINED ENV{JAVA_HOME})
    return()
  endif()
  find_program(_kov_javac javac)
  set(found "${_kov_javac}")
  unset(_kov_javac CACHE)
  if(NOT found)
    return()
  endif()
  file(REAL_PATH "${found}" javac)
  get_filename_component(bin "${javac}" DIRECTORY)
  get_filename_component(jdk "${bin}" DIRECTORY)
  message(STATUS "JDK of the javac on the PATH: ${jdk}")
  set(JAVA_HOME "${jdk}" PARENT_SCOPE)
endfunction()
