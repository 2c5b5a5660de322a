// Loads a library by a bare name from inside a library, so that the search of
// the caller's folder can be seen from the test program in another folder.
#include "windows.h"

extern "C" __attribute__((visibility("default"))) DWORD kovTestLoadBesideCaller(LPCWSTR name, HMODULE* module) {
    // The store after the call keeps it from being a tail call, which would
    // hand LoadLibraryW the test program's return address instead of ours.
    *module = LoadLibraryW(name);
    return *module != nullptr ? ERROR_SUCCESS : GetLastError();
}
