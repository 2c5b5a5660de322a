# cmake -DMODULE=<KovFindJdk.cmake> -DWORK=<scratch folder> -P KovFindJdkTest.cmake
# A JDK whose javac reaches the PATH through a symbolic link, as the
# system's alternatives put it there: the JDK is found from it, and a
# JAVA_HOME that is given wins.
include(${MODULE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/jdk-17/bin ${WORK}/path)
file(WRITE ${WORK}/jdk-17/bin/javac "#!/bin/sh\n")
file(CHMOD ${WORK}/jdk-17/bin/javac PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(CREATE_LINK ${WORK}/jdk-17/bin/javac ${WORK}/path/javac SYMBOLIC)
set(ENV{PATH} ${WORK}/path)

unset(ENV{JAVA_HOME})
unset(JAVA_HOME)
kov_find_jdk()
if(NOT JAVA_HOME STREQUAL "${WORK}/jdk-17")
  message(FATAL_ERROR "from the javac on the PATH: expected ${WORK}/jdk-17, found '${JAVA_HOME}'")
endif()

set(JAVA_HOME /given/jdk)
kov_find_jdk()
if(NOT JAVA_HOME STREQUAL "/given/jdk")
  message(FATAL_ERROR "a given JAVA_HOME was replaced by '${JAVA_HOME}'")
endif()

unset(JAVA_HOME)
set(ENV{JAVA_HOME} /environment/jdk)
kov_find_jdk()
if(DEFINED JAVA_HOME)
  message(FATAL_ERROR "the environment's JAVA_HOME was overridden by '${JAVA_HOME}'")
endif()
file(REMOVE_RECURSE ${WORK})
