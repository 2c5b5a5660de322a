/* Loads every DLL and program in the folder named on the command line as
 * Windows loads a DLL, its imports resolved from that folder first, and says
 * which load and which do not. Exit status 0 when all of them load. Written
 * in C: the checker must need no DLL of the folder it checks. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static int loadAll(const wchar_t* folder, const wchar_t* pattern, int* loaded) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\%ls", folder, pattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int failures = 0;
    do {
        swprintf(path, MAX_PATH, L"%ls\\%ls", folder, found.cFileName);
        HMODULE module = LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (module == NULL) {
            wprintf(L"does not load: %ls (error %lu)\n", found.cFileName, GetLastError());
            ++failures;
        } else {
            wprintf(L"loads: %ls\n", found.cFileName);
            FreeLibrary(module);
            ++*loaded;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return failures;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        wprintf(L"usage: kovloadcheck FOLDER\n");
        return 2;
    }
    int loaded = 0;
    const int failures = loadAll(argv[1], L"*.dll", &loaded) + loadAll(argv[1], L"*.exe", &loaded);
    wprintf(L"%d loaded, %d failed\n", loaded, failures);
    return failures == 0 && loaded > 0 ? 0 : 1;
}
