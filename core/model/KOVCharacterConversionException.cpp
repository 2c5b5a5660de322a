/*
 * Passes its arguments unchanged to KOVNativeException and adds only a type of its own, which
 * handlers can catch separately, and a prefix in its text.
 */
#include "KOVCharacterConversionException.h"

using icu::UnicodeString;

KOVCharacterConversionException::KOVCharacterConversionException(
    const char* className, const char* methodName, const char* fileName, int lineNumber,
    const UnicodeString& trace, int rc, const UnicodeString& messagePackage,
    const UnicodeString& messageClass, const UnicodeString& messageId,
    const std::list<UnicodeString>& messageFillIns)
    : KOVNativeException(className, methodName, fileName, lineNumber, trace, rc, messagePackage,
                         messageClass, messageId, messageFillIns)
{
}

KOVCharacterConversionException::KOVCharacterConversionException(
    const KOVCharacterConversionException& other) = default;

KOVCharacterConversionException::~KOVCharacterConversionException() = default;

const UnicodeString KOVCharacterConversionException::toUnicodeString() const
{
    // The base must be named explicitly, since the unqualified call would find this method again
    // and recurse without end.
    return UnicodeString(u"KOVCharacterConversionException - ") + KOVNativeException::toUnicodeString();
}
