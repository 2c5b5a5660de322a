#ifndef KOVTEXTWRITER_H
#define KOVTEXTWRITER_H

#include <cstdint>
#include <list>
#include <vector>

#include <unicode/unistr.h>

class KOVObject;

// Pieces of the text form that traces and error texts show. Internal to kovcore.

icu::UnicodeString createUnicodeStringFromInt(int number);
// Java's long is 64 bits on every platform, unlike the C++ long.
icu::UnicodeString createUnicodeStringFromLong(std::int64_t number);
icu::UnicodeString createUnicodeStringFromBool(bool value);
// "list<UnicodeString>: " and "empty", or one numbered line per element.
icu::UnicodeString createUnicodeStringFromStringList(const std::list<icu::UnicodeString>& strings);

// " " + the property name with a capital first letter + " = ".
icu::UnicodeString writeTextLabel(const icu::UnicodeString& property);
// The object's own text, or "null" when it holds no value.
icu::UnicodeString writeTextObjectValue(const KOVObject& object);
// The class name, ": " and "empty", or one numbered line per element.
icu::UnicodeString writeListText(const icu::UnicodeString& className,
                                 const std::vector<const KOVObject*>& elements);

#endif
