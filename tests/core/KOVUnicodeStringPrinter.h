#ifndef KOVUNICODESTRINGPRINTER_H
#define KOVUNICODESTRINGPRINTER_H

#include <ostream>
#include <string>

#include <unicode/unistr.h>

// Lets GoogleTest show a UnicodeString as its UTF-8 text in failure messages.
U_NAMESPACE_BEGIN
inline void PrintTo(const UnicodeString& text, std::ostream* out)
{
    std::string utf8;
    *out << '"' << text.toUTF8String(utf8) << '"';
}
U_NAMESPACE_END

#endif
