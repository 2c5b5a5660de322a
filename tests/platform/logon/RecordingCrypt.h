#ifndef KOV_TESTS_PLATFORM_LOGON_RECORDINGCRYPT_H
#define KOV_TESTS_PLATFORM_LOGON_RECORDINGCRYPT_H

#include <string>
#include <vector>

namespace kovtest {

// The settings (method, rounds and salt: the hash a password is checked
// against) of the crypt_rn calls since the last clear, in order.
std::vector<std::string> recordedCryptSettings();
void clearRecordedCryptSettings();

}  // namespace kovtest

#endif
