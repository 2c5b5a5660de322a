#ifndef KOV_TESTS_JNIUTILS_LOGONLIMITS_H
#define KOV_TESTS_JNIUTILS_LOGONLIMITS_H

#include <string>

namespace kovtest {

// Texts at the logon check's limit of 255 UTF-16 units, in UTF-8, and the same
// texts one unit longer. Pairs beyond the BMP count as two units.
struct LogonLimits {
    static std::string repeated(const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += unit;
        }
        return text;
    }

    // 255 units: 254 ASCII letters and "é".
    static std::string domain() { return repeated("D", 254) + "\xC3\xA9"; }
    // 255 units of two UTF-8 bytes each.
    static std::string user() { return repeated("\xC3\xBC", 255); }
    // 255 units: 127 pairs and one letter.
    static std::string password() { return repeated("\xF0\x9F\x94\x91", 127) + "k"; }
};

}  // namespace kovtest

#endif
