#ifndef KOVNATIVEMESSAGES_H
#define KOVNATIVEMESSAGES_H

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"
#include "windows.h"

// The one text form of a Windows error code that native exceptions and traces
// carry. Its name is also the message catalogue of the bridge's message ids.
class KOVBRIDGE_API KOVNativeMessages {
public:
    // "Windows error code=<code> Text=<the system's text, trimmed>", with "-"
    // as the text when the system has none. Never fails.
    static const icu::UnicodeString transformWinSystemErrorCodeToUnicodeString(DWORD code);
};

#endif
