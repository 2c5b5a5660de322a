#ifndef KOV_TESTS_WINDOWS_INSTALLER_SYSTEMSPLIT_H
#define KOV_TESTS_WINDOWS_INSTALLER_SYSTEMSPLIT_H

#include <string>
#include <vector>

#include "windows.h"
#include "shellapi.h"

// A command line's arguments as the system splits it.
inline std::vector<std::wstring> systemSplit(const std::wstring& commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> split(arguments, arguments + count);
    LocalFree(arguments);
    return split;
}

#endif
