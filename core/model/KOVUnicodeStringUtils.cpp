#include "KOVUnicodeStringUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <list>
#include <memory>
#include <new>
#include <sstream>

#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include "KOVCharacterConversionException.h"
#include "KOVNativeException.h"
#include "KOVOutOfMemoryException.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVUnicodeStringUtils";

// The checks of this unit carry no message for the Java side: return code 0,
// no catalogue, no fill-ins; only the trace tells what failed.
template <typename Exception>
[[noreturn]] void throwFailure(const char* methodName, int lineNumber, const UnicodeString& trace)
{
    throw Exception(CLASS_NAME, methodName, __FILE__, lineNumber, trace, 0, UnicodeString(),
                    UnicodeString(), UnicodeString(), std::list<UnicodeString>());
}

[[noreturn]] void throwOutOfMemory(const char* methodName, int lineNumber, std::size_t bytes,
                                  const UnicodeString& trace)
{
    // The size field is 32-bit; a larger request reports the largest value it holds.
    const std::size_t reported = std::min<std::size_t>(bytes, std::numeric_limits<uint32_t>::max());
    throw KOVOutOfMemoryException(CLASS_NAME, methodName, __FILE__, lineNumber,
                                  static_cast<uint32_t>(reported), trace, 0, UnicodeString(),
                                  UnicodeString(), UnicodeString(), std::list<UnicodeString>());
}

[[noreturn]] void throwConversionFailure(const char* methodName, int lineNumber, UErrorCode status)
{
    throwFailure<KOVCharacterConversionException>(methodName, lineNumber,
                                                  UnicodeString(u_errorName(status), ""));
}

// Every ICU conversion used here has this shape: destination, capacity,
// converted length, source, source length, status.
template <typename Dest, typename Src>
using IcuConversion = Dest* (*)(Dest*, int32_t, int32_t*, const Src*, int32_t, UErrorCode*);

struct ConversionSteps {
    const char* methodName;
    const char16_t* allocationTrace;
};

// Preflights, converts into a NUL-terminated room of its own and hands the
// room over; the caller builds its result from the text up to the first NUL.
template <typename Dest, typename Src>
std::unique_ptr<Dest[]> convert(IcuConversion<Dest, Src> conversion, const Src* source,
                                int32_t sourceLength, const ConversionSteps& steps)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t neededLength = 0;
    conversion(nullptr, 0, &neededLength, source, sourceLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) {
        throwConversionFailure(steps.methodName, __LINE__, status);
    }

    const std::size_t roomLength = static_cast<std::size_t>(neededLength) + 1;
    std::unique_ptr<Dest[]> room(new (std::nothrow) Dest[roomLength]);
    if (!room) {
        throwOutOfMemory(steps.methodName, __LINE__, roomLength * sizeof(Dest),
                         steps.allocationTrace);
    }

    status = U_ZERO_ERROR;
    int32_t destLength = 0;
    conversion(room.get(), neededLength + 1, &destLength, source, sourceLength, &status);
    if (U_FAILURE(status)) {
        throwConversionFailure(steps.methodName, __LINE__, status);
    }
    if (destLength == 0) {
        throwFailure<KOVCharacterConversionException>(steps.methodName, __LINE__, u"0 == destLength");
    }
    return room;
}

// The checks before a UnicodeString is written out: a bogus string is an
// error, an empty one gives an empty result. Returns whether there is text.
bool hasTextToConvert(const UnicodeString& s, const char* methodName)
{
    if (s.isBogus()) {
        throwFailure<KOVNativeException>(methodName, __LINE__, u"isBogus() == TRUE");
    }
    if (s.length() == 0) {
        return false;
    }
    if (s.getBuffer() == nullptr) {
        throwFailure<KOVNativeException>(methodName, __LINE__, u"NULL == s.getBuffer()");
    }
    return true;
}

template <typename Number>
const UnicodeString decimalText(Number number)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << number;
    return UnicodeString(stream.str().c_str(), "");
}

// The text in the platform's default code page, as ICU's default converter writes it.
std::string toDefaultCodePage(const UnicodeString& s)
{
    std::string narrow(static_cast<std::size_t>(s.extract(0, s.length(), nullptr, 0u)), '\0');
    s.extract(0, s.length(), &narrow[0], static_cast<uint32_t>(narrow.size()));
    return narrow;
}

// The steps shared by the wide and the UTF-8 reader.
template <typename Src>
const UnicodeString readText(IcuConversion<UChar, Src> conversion, const Src* source,
                             int32_t length, const ConversionSteps& steps,
                             const char16_t* nullSourceTrace)
{
    if (source == nullptr) {
        throwFailure<KOVNativeException>(steps.methodName, __LINE__, nullSourceTrace);
    }
    if (length == 0) {
        return UnicodeString();
    }
    return UnicodeString(convert(conversion, source, length, steps).get());
}

const UnicodeString readWide(const wchar_t* source, int32_t length)
{
    const ConversionSteps steps{"createUnicodeStringFromWString",
                                u"NULL == new UChar[ucharBufferLength]"};
    return readText<wchar_t>(u_strFromWCS, source, length, steps, u"NULL == src");
}

} // namespace

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromNumber(int number)
{
    return decimalText(number);
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromNumber(long number)
{
    return decimalText(number);
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromNumber(unsigned long number)
{
    return decimalText(number);
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromNumber(unsigned int number)
{
    return decimalText(number);
}

long KOVUnicodeStringUtils::createLongFromUnicodeString(const UnicodeString& s)
{
    std::istringstream stream(toDefaultCodePage(s));
    stream.imbue(std::locale::classic());
    long number = 0;
    stream >> number;
    return number;
}

const std::wstring KOVUnicodeStringUtils::createWStringFromUnicodeString(const UnicodeString& s)
{
    const ConversionSteps steps{"createWStringFromUnicodeString",
                                u"NULL == new wchar_t[wcharBufferLength]"};
    if (!hasTextToConvert(s, steps.methodName)) {
        return std::wstring();
    }
    return std::wstring(convert<wchar_t, UChar>(u_strToWCS, s.getBuffer(), s.length(), steps).get());
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromWString(const std::wstring& s)
{
    if (s.empty()) {
        return UnicodeString();
    }
    return readWide(s.data(), static_cast<int32_t>(s.length()));
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromWString(const wchar_t* s)
{
    if (s == nullptr) {
        throwFailure<KOVNativeException>("createUnicodeStringFromWString", __LINE__, u"NULL == s");
    }
    return readWide(s, static_cast<int32_t>(std::char_traits<wchar_t>::length(s)));
}

// WCHAR is UTF-16 like UnicodeString itself: the units are carried unchanged,
// a lone surrogate included, exactly as on Windows.
const std::u16string KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(const UnicodeString& s)
{
    if (!hasTextToConvert(s, "createWCHARStringFromUnicodeString")) {
        return std::u16string();
    }
    const std::u16string units(s.getBuffer(), static_cast<std::size_t>(s.length()));
    return units.substr(0, units.find(u'\0'));
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(const char16_t* s)
{
    if (s == nullptr) {
        throwFailure<KOVNativeException>("createUnicodeStringFromWCHARString", __LINE__, u"NULL == s");
    }
    return UnicodeString(s);
}

const std::string KOVUnicodeStringUtils::createUTF8StringFromUnicodeString(const UnicodeString& s)
{
    const ConversionSteps steps{"createUTF8StringFromUnicodeString",
                                u"NULL == new char[charBufferLength]"};
    if (!hasTextToConvert(s, steps.methodName)) {
        return std::string();
    }
    return std::string(convert<char, UChar>(u_strToUTF8, s.getBuffer(), s.length(), steps).get());
}

const UnicodeString KOVUnicodeStringUtils::createUnicodeStringFromUTF8String(const char* s)
{
    if (s == nullptr) {
        throwFailure<KOVNativeException>("createUnicodeStringFromUTF8String", __LINE__, u"NULL == s");
    }
    // Failures of the conversion itself are traced under the reader's short name.
    const ConversionSteps steps{"createUnicodeStringUTF8String",
                                u"NULL == new UChar[ucharBufferLength]"};
    return readText<char>(u_strFromUTF8, s, static_cast<int32_t>(std::char_traits<char>::length(s)),
                          steps, u"NULL == s");
}

// Narrow output only: a wide write would fix standard output's orientation to
// wide, and every later narrow write to it would be lost.
void KOVUnicodeStringUtils::printUnicodeString(const UnicodeString& s)
{
    std::string text;
    for (int32_t i = 0; i < s.length(); ++i) {
        const char16_t unit = s.charAt(i);
        if (unit == u'\n') {
            text += '\n';
        } else if (unit < 32 || unit > 125) {
            char escape[sizeof("&#xffff;")];
            std::snprintf(escape, sizeof(escape), "&#x%04x;", static_cast<unsigned>(unit));
            text += escape;
        } else {
            text += static_cast<char>(unit);
        }
    }
    std::fputs(text.c_str(), stdout);
}
