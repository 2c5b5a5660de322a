#include "KOVNativeMessages.h"

#include "KOVNativeException.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;

namespace {

// The system's text for the code, trimmed; "-" when there is none. Inserts
// such as "%1" stay as they are: no arguments are passed for them.
UnicodeString systemText(DWORD code)
{
    UnicodeString text(u"-");
    LPWSTR buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (length > 0) {
        try {
            text = KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(fromWCHAR(buffer));
            text.trim();
        } catch (const KOVNativeException&) {
            // The text stays "-".
        }
    }
    if (buffer != nullptr) {
        LocalFree(buffer);
    }
    return text;
}

}  // namespace

const UnicodeString KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(DWORD code)
{
    return UnicodeString(u"Windows error code=") + KOVUnicodeStringUtils::createUnicodeStringFromNumber(code) +
           u" Text=" + systemText(code);
}
