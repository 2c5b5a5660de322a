#ifndef KOV_PLATFORM_LOGON_SECRETUTF8_H
#define KOV_PLATFORM_LOGON_SECRETUTF8_H

#include <cstddef>
#include <memory>

#include "windows.h"

namespace winlogon {

// The UTF-8 form of a UTF-16 password, for crypt(3). Its one buffer is sized
// once (never grown, so no copy is left behind) and wiped when it goes.
class SecretUtf8 {
public:
    // Empty and not valid when the text is not well-formed UTF-16 (a lone
    // surrogate): such a password can match no account.
    explicit SecretUtf8(LPCWSTR text);
    ~SecretUtf8();
    SecretUtf8(const SecretUtf8&) = delete;
    SecretUtf8& operator=(const SecretUtf8&) = delete;

    bool valid() const { return valid_; }
    const char* text() const { return bytes_.get(); }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    bool valid_ = false;
};

}  // namespace winlogon

#endif
