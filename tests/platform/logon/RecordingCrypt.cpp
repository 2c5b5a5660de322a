// A crypt_rn in the test program, which interposes on libcrypt's for the
// logon stand-in: it records the setting of each call and hands it on.
#include "RecordingCrypt.h"

#include <crypt.h>
#include <dlfcn.h>

#include <mutex>

namespace kovtest {

namespace {

std::mutex settingsMutex;
std::vector<std::string> settings;

using CryptFunction = char* (*)(const char*, const char*, void*, int);

}  // namespace

std::vector<std::string> recordedCryptSettings() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    return settings;
}

void clearRecordedCryptSettings() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    settings.clear();
}

}  // namespace kovtest

extern "C" __attribute__((visibility("default"))) char* crypt_rn(const char* phrase, const char* setting, void* data,
                                                                int size) noexcept {
    static const auto libcrypt = reinterpret_cast<kovtest::CryptFunction>(dlsym(RTLD_NEXT, "crypt_rn"));
    {
        std::lock_guard<std::mutex> lock(kovtest::settingsMutex);
        kovtest::settings.emplace_back(setting == nullptr ? "" : setting);
    }
    return libcrypt(phrase, setting, data, size);
}
