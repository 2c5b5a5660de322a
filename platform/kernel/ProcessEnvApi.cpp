// The environment and current folder functions of the kernel stand-in.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "windows.h"

namespace {

// getenv and setenv are not safe against each other; every caller of the
// stand-in goes through this lock.
std::mutex& environmentLock() {
    // The mutex is never deleted, so code that runs during static destruction at exit can still
    // lock it.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// The buffer protocol of the A functions that return a text.
DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size) {
    // A text of 4 characters needs 5 bytes: a buffer of 4 is left untouched and 5 is returned, a
    // buffer of 5 is filled and 4 is returned. Callers tell the cases apart by comparing the
    // result with their size.
    const std::size_t needed = text.size() + 1;
    if (buffer == nullptr || size < needed) {
        return static_cast<DWORD>(needed);
    }
    std::memcpy(buffer, text.c_str(), needed);
    return static_cast<DWORD>(text.size());
}

bool isValidName(LPCSTR name) { return name != nullptr && *name != '\0' && std::strchr(name, '=') == nullptr; }

}  // namespace

DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize) {
    if (!isValidName(lpName)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    std::string value;
    {
        std::lock_guard<std::mutex> guard(environmentLock());
        const char* found = std::getenv(lpName);
        if (found == nullptr) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        // Copied while the lock is held, because a later setenv or unsetenv may invalidate the
        // pointer that getenv returned.
        value = found;
    }
    return copyOut(value, lpBuffer, nSize);
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue) {
    if (!isValidName(lpName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(environmentLock());
    // A null value removes the variable, and removing one that is not set succeeds. The 1 makes
    // setenv replace an existing value.
    const int failed = lpValue == nullptr ? unsetenv(lpName) : setenv(lpName, lpValue, 1);
    if (failed != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    std::vector<char> path(256);
    while (getcwd(path.data(), path.size()) == nullptr) {
        // Only ERANGE means that the buffer is too small; it then doubles from 256 to 512 and so
        // on. Any other error, such as a current folder that was deleted, would repeat forever.
        if (errno != ERANGE) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return 0;
        }
        path.resize(path.size() * 2);
    }
    return copyOut(path.data(), lpBuffer, nBufferLength);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
    if (lpPathName == nullptr || *lpPathName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat info {};
    if (stat(lpPathName, &info) != 0) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Tested before chdir so that a path to a plain file gets its own code, not the access error
    // below.
    if (!S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // Changes the folder for the whole process, so relative paths in all threads follow it.
    if (chdir(lpPathName) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
