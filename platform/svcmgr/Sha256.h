#ifndef KOV_PLATFORM_SVCMGR_SHA256_H
#define KOV_PLATFORM_SVCMGR_SHA256_H

#include <string>

// The SHA-256 digest of a text (FIPS 180-4), as 64 lower-case hex digits:
// a name of fixed length for a text of any length.
class Sha256 {
public:
    static std::string hex(const std::string& text);
};

#endif
