/*
 * Turns numbers, flags, lists and objects into readable text. Lists of strings and lists of
 * objects both end in listText, which adds the title and numbers the lines; object lists first
 * call each element's toString, so nested objects render themselves.
 */
#include "KOVTextWriter.h"

#include <string>

#include <unicode/uchar.h>

#include "KOVCommonConstants.h"
#include "KOVObject.h"

using icu::UnicodeString;

namespace {

UnicodeString fromDecimal(const std::string& digits)
{
    // The digits and minus sign are invariant characters, so US_INV converts them without
    // depending on the default code page; -1 reads up to the terminating NUL.
    return UnicodeString(digits.c_str(), -1, US_INV);
}

// A line feed, then "  1. first" LF "  2. second" LF ...
UnicodeString numberedLines(const std::vector<UnicodeString>& lines)
{
    // The leading line feed puts item 1 below the title instead of beside it.
    UnicodeString text(KOVCommonConstants::NEWLINE);
    int number = 1;
    for (const UnicodeString& line : lines) {
        text += u"  ";
        text += createUnicodeStringFromInt(number++);
        text += u". ";
        text += line;
        text += KOVCommonConstants::NEWLINE;
    }
    return text;
}

UnicodeString listText(const UnicodeString& title, const std::vector<UnicodeString>& lines)
{
    UnicodeString text(title);
    text += u": ";
    text += lines.empty() ? UnicodeString(u"empty") : numberedLines(lines);
    return text;
}

} // namespace

UnicodeString createUnicodeStringFromInt(int number)
{
    return fromDecimal(std::to_string(number));
}

UnicodeString createUnicodeStringFromLong(std::int64_t number)
{
    return fromDecimal(std::to_string(number));
}

UnicodeString createUnicodeStringFromBool(bool value)
{
    return value ? KOVCommonConstants::TRUE_TEXT : KOVCommonConstants::FALSE_TEXT;
}

UnicodeString createUnicodeStringFromStringList(const std::list<UnicodeString>& strings)
{
    return listText(u"list<UnicodeString>", std::vector<UnicodeString>(strings.begin(), strings.end()));
}

UnicodeString writeTextLabel(const UnicodeString& property)
{
    UnicodeString label(u" ");
    // Maps one UTF-16 unit to one unit, independent of locale, so "maxSpeed" becomes " MaxSpeed =
    // ". The name must not be empty, as its first unit is read unconditionally.
    label += static_cast<UChar>(u_toupper(property.charAt(0)));
    label.append(property, 1, property.length() - 1);
    label += u" = ";
    return label;
}

UnicodeString writeTextObjectValue(const KOVObject& object)
{
    return object.isInitialized() ? object.toString() : KOVCommonConstants::NULL_TEXT;
}

UnicodeString writeListText(const UnicodeString& className, const std::vector<const KOVObject*>& elements)
{
    std::vector<UnicodeString> lines;
    lines.reserve(elements.size());
    // Elements are dereferenced unchecked, so the caller must leave nulls out, as presentElements
    // does.
    for (const KOVObject* element : elements) {
        lines.push_back(element->toString());
    }
    return listText(className, lines);
}
