// A LogonUserW in the test program, which interposes on the stand-in's: it
// records each call and hands it on.
#include "RecordingLogonUser.h"

#include <dlfcn.h>

#include <mutex>

namespace kovtest {

namespace {

// Held for every access to calls, so a test may read or clear the list while another thread is
// inside LogonUserW.
std::mutex callsMutex;
std::vector<LogonCall> calls;

// Keeps a null pointer apart from an empty text: null gives nullopt, while a pointer to an empty
// string gives a string of length 0.
std::optional<std::u16string> textOf(LPCWSTR text) {
    return text == nullptr ? std::nullopt : std::optional<std::u16string>(text);
}

using LogonUserFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, DWORD, PHANDLE);

}  // namespace

std::vector<LogonCall> recordedLogons() {
    std::lock_guard<std::mutex> lock(callsMutex);
    return calls;
}

void clearRecordedLogons() {
    std::lock_guard<std::mutex> lock(callsMutex);
    calls.clear();
}

}  // namespace kovtest

extern "C" __attribute__((visibility("default"))) BOOL WINAPI LogonUserW(LPCWSTR lpszUsername, LPCWSTR lpszDomain,
                                                                        LPCWSTR lpszPassword, DWORD dwLogonType,
                                                                        DWORD dwLogonProvider, PHANDLE phToken) {
    // RTLD_NEXT looks past this definition to the next one in load order; calling LogonUserW by
    // name here would recurse. The static is resolved once, on the first call.
    static const auto standIn =
        reinterpret_cast<kovtest::LogonUserFunction>(dlsym(RTLD_NEXT, "LogonUserW"));
    const BOOL result = standIn(lpszUsername, lpszDomain, lpszPassword, dwLogonType, dwLogonProvider, phToken);
    const DWORD error = GetLastError();
    {
        std::lock_guard<std::mutex> lock(kovtest::callsMutex);
        kovtest::calls.push_back({kovtest::textOf(lpszUsername), kovtest::textOf(lpszDomain),
                                  kovtest::textOf(lpszPassword), dwLogonType, dwLogonProvider,
                                  phToken == nullptr ? nullptr : *phToken});
    }
    SetLastError(error);
    return result;
}
