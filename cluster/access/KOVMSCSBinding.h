#ifndef KOVMSCSBINDING_H
#define KOVMSCSBINDING_H

#include <optional>
#include <vector>

#include "windows.h"
#include "clusapi.h"

// The rules that every kind's binding of the cluster API follows, written once:
// the argument checks before any cluster call, which results count as
// success, and how a failure is raised. Each kind's binding describes itself
// (its class name, its file, its not-found codes, the control codes and
// enumeration types it lets through) and hands in its cluster functions.
// Internal to the library.
class KOVMSCSBinding {
public:
    // Where a binding operation runs: its name and the line in the kind's file.
    struct Site {
        const char* method;
        int line;
    };

    KOVMSCSBinding(const char* className, const char* fileName, std::optional<DWORD> notFoundOnOpen,
                   std::optional<DWORD> notFoundThroughHandle, std::vector<DWORD> controlCodes,
                   std::vector<DWORD> enumTypes);

    template <class Handle>
    Handle open(Site site, HCLUSTER hCluster, LPCWSTR lpszName, Handle (WINAPI* openFunction)(HCLUSTER, LPCWSTR),
                const char* function) const
    {
        requireNotNull(site, hCluster, u"NULL == hCluster");
        requireNotNull(site, lpszName, u"NULL == lpszName");
        const Handle handle = openFunction(hCluster, lpszName);
        if (handle == nullptr) {
            fail(site, GetLastError(), function, notFoundOnOpen);
        }
        return handle;
    }

    template <class Handle>
    void close(Site site, Handle handle, BOOL (WINAPI* closeFunction)(Handle), const char* function) const
    {
        if (handle == nullptr) {
            return;
        }
        if (!closeFunction(handle)) {
            failClose(site, GetLastError(), function);
        }
    }

    // `read` calls the state function; -1 is the failure.
    template <class State, class Read>
    State state(Site site, const void* handle, Read read, const char* function) const
    {
        requireNotNull(site, handle, u"NULL == hObject");
        const State result = read();
        if (static_cast<int>(result) == -1) {
            fail(site, GetLastError(), function, notFoundThroughHandle);
        }
        return result;
    }

    // A name that the state function writes beside the state: 0, or 234 with
    // the needed length in the count. `read` calls the state function.
    template <class Read>
    DWORD nameFromState(Site site, const void* handle, LPWSTR buffer, LPDWORD count, const char16_t* bufferCheck,
                        Read read, const char* function) const
    {
        requireNotNull(site, handle, u"NULL == hObject");
        requireBuffer(site, buffer, count, bufferCheck);
        if (static_cast<int>(read()) != -1) {
            return ERROR_SUCCESS;
        }
        const DWORD code = GetLastError();
        if (code != ERROR_SUCCESS && code != ERROR_MORE_DATA) {
            fail(site, code, function, notFoundThroughHandle);
        }
        return code;
    }

    template <class Handle>
    DWORD control(Site site, Handle handle, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                  LPDWORD returned,
                  DWORD (WINAPI* controlFunction)(Handle, HNODE, DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD),
                  const char* function) const
    {
        requireNotNull(site, handle, u"NULL == hObject");
        requireControlCode(site, code);
        if (outSize != 0) {
            requireNotNull(site, out, u"NULL == lpOutBuffer");
        }
        const DWORD result = controlFunction(handle, nullptr, code, in, inSize, out, outSize, returned);
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
            fail(site, result, function, notFoundThroughHandle);
        }
        return result;
    }

    template <class Handle, class EnumHandle>
    EnumHandle openEnum(Site site, Handle handle, DWORD type, EnumHandle (WINAPI* openFunction)(Handle, DWORD),
                        const char* function) const
    {
        requireNotNull(site, handle, u"NULL == hObject");
        requireEnumType(site, type);
        const EnumHandle enumHandle = openFunction(handle, type);
        if (enumHandle == nullptr) {
            fail(site, GetLastError(), function, notFoundThroughHandle);
        }
        return enumHandle;
    }

    template <class EnumHandle>
    DWORD enumerate(Site site, EnumHandle enumHandle, DWORD index, LPDWORD type, LPWSTR name, LPDWORD count,
                    DWORD (WINAPI* enumFunction)(EnumHandle, DWORD, LPDWORD, LPWSTR, LPDWORD), const char* function) const
    {
        requireNotNull(site, enumHandle, u"NULL == hEnum");
        requireBuffer(site, name, count, u"NULL == lpszResourceName");
        const DWORD result = enumFunction(enumHandle, index, type, name, count);
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA && result != ERROR_NO_MORE_ITEMS) {
            fail(site, result, function, notFoundThroughHandle);
        }
        return result;
    }

    template <class EnumHandle>
    void closeEnum(Site site, EnumHandle enumHandle, DWORD (WINAPI* closeFunction)(EnumHandle), const char* function) const
    {
        requireNotNull(site, enumHandle, u"NULL == hEnum");
        const DWORD result = closeFunction(enumHandle);
        if (result != ERROR_SUCCESS) {
            fail(site, result, function, notFoundThroughHandle);
        }
    }

    template <class EnumHandle>
    DWORD enumCount(Site site, EnumHandle enumHandle, DWORD (WINAPI* countFunction)(EnumHandle)) const
    {
        requireNotNull(site, enumHandle, u"NULL == hEnum");
        return countFunction(enumHandle);
    }

private:
    void requireNotNull(Site site, const void* pointer, const char16_t* check) const;
    // A capacity above 0 needs a buffer; a capacity of 0 is a size query.
    void requireBuffer(Site site, const void* buffer, const DWORD* count, const char16_t* check) const;
    void requireControlCode(Site site, DWORD code) const;
    void requireEnumType(Site site, DWORD type) const;
    [[noreturn]] void fail(Site site, DWORD code, const char* function, std::optional<DWORD> notFound) const;
    [[noreturn]] void failClose(Site site, DWORD code, const char* function) const;

    const char* className;
    const char* fileName;
    std::optional<DWORD> notFoundOnOpen;
    std::optional<DWORD> notFoundThroughHandle;
    std::vector<DWORD> controlCodes;
    std::vector<DWORD> enumTypes;
};

#endif
