#ifndef KOVUNICODESTRINGUTILS_H
#define KOVUNICODESTRINGUTILS_H

#include <string>

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// Conversions between UnicodeString and numbers, wide strings and UTF-8.
// Every failure raises a KOVNativeException or one derived from it.
//
// The WCHAR functions carry texts to and from the platform, whose WCHAR is
// UTF-16 (char16_t here); on Windows they are the wchar_t functions themselves.
class KOVCORE_API KOVUnicodeStringUtils {
public:
    static const icu::UnicodeString createUnicodeStringFromNumber(int number);
    static const icu::UnicodeString createUnicodeStringFromNumber(long number);
    static const icu::UnicodeString createUnicodeStringFromNumber(unsigned long number);
    static const icu::UnicodeString createUnicodeStringFromNumber(unsigned int number);

    static long createLongFromUnicodeString(const icu::UnicodeString& s);

    static const std::wstring createWStringFromUnicodeString(const icu::UnicodeString& s);
    static const icu::UnicodeString createUnicodeStringFromWString(const std::wstring& s);
    static const icu::UnicodeString createUnicodeStringFromWString(const wchar_t* s);

    static const std::u16string createWCHARStringFromUnicodeString(const icu::UnicodeString& s);
    static const icu::UnicodeString createUnicodeStringFromWCHARString(const char16_t* s);

    static const std::string createUTF8StringFromUnicodeString(const icu::UnicodeString& s);
    static const icu::UnicodeString createUnicodeStringFromUTF8String(const char* s);

    static void printUnicodeString(const icu::UnicodeString& s);
};

#endif
