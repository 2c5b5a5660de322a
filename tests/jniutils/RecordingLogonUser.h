#ifndef KOV_TESTS_JNIUTILS_RECORDINGLOGONUSER_H
#define KOV_TESTS_JNIUTILS_RECORDINGLOGONUSER_H

#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace kovtest {

// One call of LogonUserW as the library made it; a null text is nullopt.
struct LogonCall {
    std::optional<std::u16string> user;
    std::optional<std::u16string> domain;
    std::optional<std::u16string> password;
    DWORD logonType;
    DWORD provider;
    HANDLE token;  // as the stand-in left it
};

// The calls since the last clear, in order.
std::vector<LogonCall> recordedLogons();
void clearRecordedLogons();

}  // namespace kovtest

#endif
