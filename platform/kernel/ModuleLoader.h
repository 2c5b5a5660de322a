#ifndef KOV_PLATFORM_KERNEL_MODULELOADER_H
#define KOV_PLATFORM_KERNEL_MODULELOADER_H

#include <string>

#include "ModuleName.h"
#include "windows.h"

// The library functions of the kernel stand-in on the dynamic linker. Every
// failure sets the Windows code that LoadLibraryW and GetProcAddress report.
class ModuleLoader {
public:
    // callerAddress is a code address inside the module that asks; its folder
    // is searched first for a bare name, as Windows searches the folder of the
    // program beside which the system's libraries are installed.
    static HMODULE load(LPCWSTR name, const void* callerAddress);
    static BOOL free(HMODULE module);
    static FARPROC findProcedure(HMODULE module, LPCSTR procedureName);
    static BOOL moduleHandle(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module);
    static DWORD fileName(HMODULE module, LPWSTR buffer, DWORD size);

private:
    static HMODULE loadBareName(const ModuleName& name, const void* callerAddress);
    static HMODULE open(const std::string& path);
    static std::string folderOf(const void* address);
    // The file of the module that holds the address; empty when none does.
    static std::string pathOf(const void* address);
    static std::string pathOfModule(HMODULE module);
    static std::string programPath();
    static bool belongsTo(const void* address, HMODULE module);
};

#endif
