# The Windows build, cross-compiled with mingw-w64 (cmake/windows/toolchain-*.cmake)
# against the dependencies of scripts/windows-deps.sh. The platform is the
# real one: platform/ gives the system import libraries under the stand-ins'
# target names, and the cluster API stand-in is built as clusapi.dll for the
# tests only.

if(NOT IS_DIRECTORY "${KOV_WINDOWS_DEPS_DIR}")
  message(FATAL_ERROR "KOV_WINDOWS_DEPS_DIR '${KOV_WINDOWS_DEPS_DIR}' is no folder: pass "
    "-DKOV_WINDOWS_DEPS_DIR=$(scripts/windows-deps.sh --dir ${CMAKE_SYSTEM_PROCESSOR}), or build with "
    "scripts/windows-build.sh")
endif()

# The JVM loads kovbridge.dll for System.loadLibrary("kovbridge"); libWQD
# keeps its own name, libWQD.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
# DLLs lie beside the programs, where Windows looks for them.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# A 32-bit JVM looks up JNI_OnLoad and the natives by their plain names, and
# the bridge looks up a plug-in's entry points so: no @N of __stdcall.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--kill-at")
endif()

# JNI: the JDK's platform-neutral jni.h with our Windows jni_md.h. No JVM
# library is linked; kovsvchost loads jvm.dll at run time.
if(NOT JAVA_HOME AND DEFINED ENV{JAVA_HOME})
  set(JAVA_HOME $ENV{JAVA_HOME})
endif()
find_file(KOV_JNI_HEADER jni.h PATHS ${JAVA_HOME}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KOV_JNI_HEADER)
  message(FATAL_ERROR "no include/jni.h under JAVA_HOME '${JAVA_HOME}'; pass -DJAVA_HOME")
endif()
set(JAVA_INCLUDE_PATH ${JAVA_HOME}/include)
set(JAVA_INCLUDE_PATH2 ${PROJECT_SOURCE_DIR}/cmake/windows/jni)
add_library(JNI::JNI INTERFACE IMPORTED)
set_target_properties(JNI::JNI PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${JAVA_INCLUDE_PATH2};${JAVA_INCLUDE_PATH}")

# The Windows DLLs that programs of this build need at run time, besides the
# system's: the mingw runtime (one shared copy, as C++ objects cross the DLL
# boundaries) and the dependencies' DLLs.
set(KOV_WINDOWS_RUNTIME_DIRS "")
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir "${file}" DIRECTORY)
  list(APPEND KOV_WINDOWS_RUNTIME_DIRS "${dir}")
endforeach()
list(APPEND KOV_WINDOWS_RUNTIME_DIRS ${KOV_WINDOWS_DEPS_DIR}/bin ${KOV_WINDOWS_DEPS_DIR}/lib)
list(REMOVE_DUPLICATES KOV_WINDOWS_RUNTIME_DIRS)
find_program(KOV_OBJDUMP NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-objdump REQUIRED)

# Programs run under Wine through this script (ctest, test discovery): a
# prefix of the build's own, headless, no debugger.
find_program(KOV_WINE wine REQUIRED)
set(KOV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(KOV_WINE_PATH "")
foreach(dir IN LISTS KOV_WINDOWS_RUNTIME_DIRS)
  list(APPEND KOV_WINE_PATH "Z:${dir}")
endforeach()
list(JOIN KOV_WINE_PATH ";" KOV_WINE_PATH)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# The deliverables as they are installed, in ${CMAKE_BINARY_DIR}/dist, the
# install root: the programs in bin/, the DLLs in lib/ with the DLLs they
# import that Windows does not provide.
set(KOV_WINDOWS_PROGRAMS kovsvchost kovsvcctl)
set(KOV_WINDOWS_LIBRARIES kovcore kovbridge kovcluster kovlogon libWQD)
set(KOV_WINDOWS_DIST ${CMAKE_BINARY_DIR}/dist)
function(kov_windows_dist)
  set(programs "")
  foreach(target IN LISTS KOV_WINDOWS_PROGRAMS)
    list(APPEND programs "$<TARGET_FILE:${target}>")
  endforeach()
  set(libraries "")
  foreach(target IN LISTS KOV_WINDOWS_LIBRARIES)
    list(APPEND libraries "$<TARGET_FILE:${target}>")
  endforeach()
  add_custom_target(dist ALL
    COMMAND ${CMAKE_COMMAND} -DDIST=${KOV_WINDOWS_DIST} "-DPROGRAMS=${programs}" "-DLIBRARIES=${libraries}"
      "-DSEARCH=${KOV_WINDOWS_RUNTIME_DIRS}" -DOBJDUMP=${KOV_OBJDUMP}
      -P ${PROJECT_SOURCE_DIR}/cmake/windows/KovDist.cmake
    DEPENDS ${KOV_WINDOWS_PROGRAMS} ${KOV_WINDOWS_LIBRARIES}
    COMMENT "Windows deliverables and the DLLs they need in ${KOV_WINDOWS_DIST}"
    VERBATIM)
endfunction()
