// The exported event log functions of the stand-in.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "windows.h"

#include "EventLogFile.h"

namespace {

// The open handles and the source name each one stands for, guarded by the lock.
struct SourceHandles {
    std::mutex lock;
    std::map<HANDLE, std::unique_ptr<std::string>> sources;
};

// Allocated once and never destroyed, so destructors of static objects can still report events at
// exit.
SourceHandles& sourceHandles() {
    static SourceHandles* handles = new SourceHandles;
    return *handles;
}

// The type must equal one of the six values; a combination such as error and warning together is
// refused.
bool isEventType(WORD type) {
    return type == EVENTLOG_SUCCESS || type == EVENTLOG_ERROR_TYPE || type == EVENTLOG_WARNING_TYPE ||
           type == EVENTLOG_INFORMATION_TYPE || type == EVENTLOG_AUDIT_SUCCESS || type == EVENTLOG_AUDIT_FAILURE;
}

BOOL fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

}  // namespace

HANDLE WINAPI RegisterEventSourceA(LPCSTR lpUNCServerName, LPCSTR lpSourceName) {
    // Only the local machine is served, named by null or an empty string.
    if (lpUNCServerName != nullptr && *lpUNCServerName != '\0') {
        SetLastError(RPC_S_SERVER_UNAVAILABLE);
        return nullptr;
    }
    if (lpSourceName == nullptr || *lpSourceName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto source = std::make_unique<std::string>(lpSourceName);
    // The handle is the address of the heap string, so it is unique among open sources. It is read
    // before the move empties the pointer; the string itself stays where it is.
    HANDLE handle = source.get();
    std::lock_guard<std::mutex> guard(sourceHandles().lock);
    sourceHandles().sources.emplace(handle, std::move(source));
    return handle;
}

BOOL WINAPI DeregisterEventSource(HANDLE hEventLog) {
    std::lock_guard<std::mutex> guard(sourceHandles().lock);
    // Erasing frees the name. An unknown or already closed handle erases nothing and fails.
    return sourceHandles().sources.erase(hEventLog) == 1 ? TRUE : fail(ERROR_INVALID_HANDLE);
}

BOOL WINAPI ReportEventA(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
                         WORD wNumStrings, DWORD dwDataSize, LPCSTR* lpStrings, LPVOID lpRawData) {
    // No user is recorded and raw data is not kept; a log reader shows neither.
    static_cast<void>(lpUserSid);
    std::string source;
    {
        std::lock_guard<std::mutex> guard(sourceHandles().lock);
        const auto found = sourceHandles().sources.find(hEventLog);
        if (found == sourceHandles().sources.end()) {
            return fail(ERROR_INVALID_HANDLE);
        }
        // The name is copied so that the lock can be released before the file is written, even if
        // another thread closes the handle meanwhile.
        source = *found->second;
    }
    // A null array is accepted only when its count or size is zero.
    if (!isEventType(wType) || (wNumStrings > 0 && lpStrings == nullptr) || (dwDataSize > 0 && lpRawData == nullptr)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    // All strings are gathered before anything is appended, so a null among them leaves the log
    // untouched.
    std::vector<std::string> strings;
    for (WORD i = 0; i < wNumStrings; ++i) {
        if (lpStrings[i] == nullptr) {
            return fail(ERROR_INVALID_PARAMETER);
        }
        strings.emplace_back(lpStrings[i]);
    }
    return EventLogFile::append(source, wType, wCategory, dwEventID, strings) ? TRUE : fail(ERROR_ACCESS_DENIED);
}
