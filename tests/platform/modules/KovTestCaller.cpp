// Loads a library by a bare name from inside a library of another folder, so
// that the test program can see whether the caller's folder is searched.
#include "windows.h"

extern "C" __attribute__((visibility("default"))) DWORD kovTestLoadBesideCaller(LPCWSTR name, HMODULE* module) {
    *module = LoadLibraryW(name);
    return *module != nullptr ? ERROR_SUCCESS : GetLastError();
}
