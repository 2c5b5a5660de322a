// The exported library functions of the kernel stand-in.
#include "windows.h"

#include "ModuleLoader.h"

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
    return ModuleLoader::load(lpLibFileName);
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) { return ModuleLoader::free(hLibModule); }

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    return ModuleLoader::findProcedure(hModule, lpProcName);
}

BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
    return ModuleLoader::moduleHandle(dwFlags, lpModuleName, phModule);
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    return ModuleLoader::fileName(hModule, lpFilename, nSize);
}
