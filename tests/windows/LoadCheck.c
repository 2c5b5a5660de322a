/* Checks that the install root named on the command line starts as it is
 * installed: every program of its bin folder has all its imports resolved
 * with nothing on PATH, as the service manager starts it there; every DLL of
 * its lib folder loads by full path with PATH holding only that folder, as
 * the service host gives it to the Java side, which loads it so. A DLL
 * loaded by full path has its imports searched like any other load (the
 * program's folder, the system, the current folder, PATH), never beside
 * itself: one that only loads from beside itself fails. A program, which
 * LoadLibrary maps without resolving anything, has its import table walked:
 * each DLL it names must load and export each function it takes. Says what
 * does not resolve; exit status 0 when everything does. Written in C: the
 * checker must need no DLL of the folders it checks, and it lies in a
 * folder holding none. */
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* The folder being checked. */
static wchar_t folder[MAX_PATH];

/* A DLL that a program imports: from the program's folder when it lies
 * there, else as Windows finds it. */
static HMODULE loadImported(const char* name) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\%hs", folder, name);
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return LoadLibraryA(name);
}

/* The unresolved imports of a program mapped at `base`, each reported. */
static int unresolvedImports(const wchar_t* file, const BYTE* base) {
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY* table = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (table->VirtualAddress == 0) return 0;
    int unresolved = 0;
    for (const IMAGE_IMPORT_DESCRIPTOR* dll = (const IMAGE_IMPORT_DESCRIPTOR*)(base + table->VirtualAddress);
         dll->Name != 0; ++dll) {
        const char* dllName = (const char*)(base + dll->Name);
        HMODULE imported = loadImported(dllName);
        if (imported == NULL) {
            wprintf(L"%ls: %hs does not load (error %lu)\n", file, dllName, GetLastError());
            ++unresolved;
            continue;
        }
        const DWORD names = dll->OriginalFirstThunk != 0 ? dll->OriginalFirstThunk : dll->FirstThunk;
        for (const IMAGE_THUNK_DATA* thunk = (const IMAGE_THUNK_DATA*)(base + names); thunk->u1.AddressOfData != 0;
             ++thunk) {
            LPCSTR function;
            char shown[32];
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                function = (LPCSTR)(ULONG_PTR)IMAGE_ORDINAL(thunk->u1.Ordinal);
                snprintf(shown, sizeof shown, "#%u", (unsigned)IMAGE_ORDINAL(thunk->u1.Ordinal));
            } else {
                function = (LPCSTR)((const IMAGE_IMPORT_BY_NAME*)(base + thunk->u1.AddressOfData))->Name;
            }
            if (GetProcAddress(imported, function) == NULL) {
                wprintf(L"%ls: %hs does not export %hs\n", file, dllName,
                        IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal) ? shown : function);
                ++unresolved;
            }
        }
    }
    return unresolved;
}

/* 1 when the file's imports do not all resolve. */
static int check(const wchar_t* name, int program) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\%ls", folder, name);
    HMODULE module = LoadLibraryExW(path, NULL, program ? DONT_RESOLVE_DLL_REFERENCES : 0);
    if (module == NULL) {
        wprintf(L"does not load: %ls (error %lu)\n", name, GetLastError());
        return 1;
    }
    const int failed = program && unresolvedImports(name, (const BYTE*)module) != 0;
    FreeLibrary(module);
    if (!failed) wprintf(L"resolves: %ls\n", name);
    return failed;
}

static int checkAll(const wchar_t* pattern, int program, int* checked) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\%ls", folder, pattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int failures = 0;
    do {
        failures += check(found.cFileName, program);
        ++*checked;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return failures;
}

/* Checks the files of PATTERN in ROOT\SUB, with PATH as given (NULL: none). */
static int checkFolder(const wchar_t* root, const wchar_t* sub, const wchar_t* pattern, int program,
                       const wchar_t* path, int* checked) {
    swprintf(folder, MAX_PATH, L"%ls\\%ls", root, sub);
    SetEnvironmentVariableW(L"PATH", path);
    wprintf(L"%ls (PATH: %ls)\n", folder, path != NULL ? path : L"none");
    return checkAll(pattern, program, checked);
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        wprintf(L"usage: kovloadcheck INSTALL-ROOT\n");
        return 2;
    }
    wchar_t lib[MAX_PATH];
    swprintf(lib, MAX_PATH, L"%ls\\lib", argv[1]);
    int checked = 0;
    /* The programs first: a DLL that the checks of lib leave loaded would
     * resolve a program's import by its name alone. */
    const int failures = checkFolder(argv[1], L"bin", L"*.exe", 1, NULL, &checked) +
                         checkFolder(argv[1], L"lib", L"*.dll", 0, lib, &checked);
    wprintf(L"%d checked, %d with imports that do not resolve\n", checked, failures);
    return failures == 0 && checked > 0 ? 0 : 1;
}
