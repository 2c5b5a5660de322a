#ifndef KOV_PLATFORM_KERNEL_MODULELOADER_H
#define KOV_PLATFORM_KERNEL_MODULELOADER_H

#include <string>
#include <vector>

#include "ModuleName.h"
#include "windows.h"

// The library functions of the kernel stand-in on the dynamic linker. Every
// failure sets the Windows code that LoadLibraryW and GetProcAddress report.
class ModuleLoader {
public:
    // A bare name is searched as Windows searches for it: a module of that
    // file name that is loaded already, then the program's own folder, the
    // current folder and each folder of PATH; never the folder of the module
    // that asks. The stand-in has no system folders: the libraries it
    // stands in for are its own, never looked up by name.
    static HMODULE load(LPCWSTR name);
    static BOOL free(HMODULE module);
    static FARPROC findProcedure(HMODULE module, LPCSTR procedureName);
    static BOOL moduleHandle(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module);
    static DWORD fileName(HMODULE module, LPWSTR buffer, DWORD size);

private:
    static HMODULE loadBareName(const ModuleName& name);
    // The folders that a bare name is searched in, in order, each ending in
    // its separator.
    static std::vector<std::string> searchFolders();
    static std::vector<std::string> pathFolders();
    static std::string currentFolder();
    // The loaded module of that file name, held once more; null when none is.
    static HMODULE loadedModule(const std::string& fileName);
    static HMODULE open(const std::string& path);
    // The folder of a file, with its trailing separator.
    static std::string folderOf(const std::string& path);
    // The file of the module that holds the address; empty when none does.
    static std::string pathOf(const void* address);
    static std::string pathOfModule(HMODULE module);
    static std::string programPath();
    static bool belongsTo(const void* address, HMODULE module);
};

#endif
