# Windows, x86_64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows/toolchain-x86_64.cmake
set(KOV_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
