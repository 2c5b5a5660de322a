/*
 * Collects one object's properties as text in the order they are added. Each add method turns its
 * value into text and passes it to addPair, which alone extends the string.
 */
#include "KOVTextForm.h"

#include "KOVTextWriter.h"

using icu::UnicodeString;

void KOVTextForm::addString(const char16_t* property, const UnicodeString& value)
{
    addPair(property, value);
}

void KOVTextForm::addInt(const char16_t* property, int value)
{
    addPair(property, createUnicodeStringFromInt(value));
}

void KOVTextForm::addBoolean(const char16_t* property, bool value)
{
    addPair(property, createUnicodeStringFromBool(value));
}

void KOVTextForm::addObject(const char16_t* property, const KOVObject& value)
{
    addPair(property, writeTextObjectValue(value));
}

void KOVTextForm::addStringArray(const char16_t* property, const std::list<UnicodeString>& value)
{
    addPair(property, createUnicodeStringFromStringList(value));
}

const UnicodeString& KOVTextForm::text() const
{
    return pairs;
}

void KOVTextForm::addPair(const char16_t* property, const UnicodeString& valueText)
{
    // Empty means no pair yet, so separators fall between pairs: id 5, then name x, gives " Id = 5
    // ;  Name = x".
    if (!pairs.isEmpty()) {
        pairs += u" ; ";
    }
    pairs += writeTextLabel(property);
    pairs += valueText;
}
