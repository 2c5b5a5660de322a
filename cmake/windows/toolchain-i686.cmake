# Windows, i686: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows/toolchain-i686.cmake
set(KOV_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
