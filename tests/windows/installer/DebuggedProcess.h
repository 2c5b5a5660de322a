#ifndef KOV_TESTS_WINDOWS_INSTALLER_DEBUGGEDPROCESS_H
#define KOV_TESTS_WINDOWS_INSTALLER_DEBUGGEDPROCESS_H

#include <functional>
#include <string>
#include <vector>

#include "windows.h"

// A stop at the entry of a function that a system DLL exports, once.
struct FunctionStop {
    const wchar_t* module;
    const char* function;
    // Called with the process and the stopped thread's registers.
    std::function<void(HANDLE process, const CONTEXT& context)> onStop;
    bool reached = false;
};

// Runs the debugging loop of a process created with DEBUG_ONLY_THIS_PROCESS
// until it ends, stopping at each function; its exit code. The system DLLs
// lie at the same addresses in every process, so the breakpoints go where
// the functions are in this one (checked byte by byte).
DWORD debugUntilExit(const PROCESS_INFORMATION& process, std::vector<FunctionStop>& stops);

// How often the bytes stand in the process's committed, readable memory.
std::size_t copiesInMemory(HANDLE process, const std::string& bytes);
DWORD_PTR readPointer(HANDLE process, DWORD_PTR address);
std::wstring readWideText(HANDLE process, DWORD_PTR address);
// The command line in the process's own record, as other processes read it.
std::wstring commandLineOf(HANDLE process);

#endif
