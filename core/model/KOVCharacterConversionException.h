/*
 * Declares the exception for a failed text conversion, which adds no data members to its native
 * base and differs from it by its own type and its own toUnicodeString().
 */
#ifndef KOVCHARACTERCONVERSIONEXCEPTION_H
#define KOVCHARACTERCONVERSIONEXCEPTION_H

#include "KOVNativeException.h"

// A text that could not be converted between encodings.
class KOVCORE_API KOVCharacterConversionException : public KOVNativeException {
public:
    KOVCharacterConversionException(const char* className, const char* methodName,
                                    const char* fileName, int lineNumber,
                                    const icu::UnicodeString& trace, int rc,
                                    const icu::UnicodeString& messagePackage,
                                    const icu::UnicodeString& messageClass,
                                    const icu::UnicodeString& messageId,
                                    const std::list<icu::UnicodeString>& messageFillIns);
    // Catching by value copies through this constructor; catching by reference to the base keeps
    // the override below in play.
    KOVCharacterConversionException(const KOVCharacterConversionException& other);
    ~KOVCharacterConversionException() override;

    const icu::UnicodeString toUnicodeString() const override;
};

#endif
