# Cross-compiling for Windows with Debian's mingw-w64 compilers (the POSIX
# thread variants, for std::thread and std::mutex). Included by the toolchain
# file of an architecture after it sets KOV_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${KOV_MINGW_TRIPLE}")
set(CMAKE_C_COMPILER ${KOV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOV_MINGW_TRIPLE}-windres)

# Libraries, headers and packages come from mingw's sysroot and from the
# dependencies built for this architecture (scripts/windows-deps.sh, which
# hands their folder over as KOV_WINDOWS_DEPS_DIR); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KOV_MINGW_TRIPLE} ${KOV_WINDOWS_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOV_MINGW_TRIPLE KOV_WINDOWS_DEPS_DIR)
