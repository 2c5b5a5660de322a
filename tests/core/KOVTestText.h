#ifndef KOVTESTTEXT_H
#define KOVTESTTEXT_H

#include <ostream>
#include <string>

#include <unicode/unistr.h>

// Texts of the model compared and shown as UTF-8, so failures print readably.
inline std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

U_NAMESPACE_BEGIN
inline void PrintTo(const UnicodeString& text, std::ostream* os)
{
    *os << '"' << utf8(text) << '"';
}
U_NAMESPACE_END

#endif
