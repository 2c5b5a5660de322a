/*
 * Declares the native exception for a failed allocation. A handler for KOVNativeException catches
 * it too, so in one try block the handler for this class has to come first to be reached.
 */
#ifndef KOVOUTOFMEMORYEXCEPTION_H
#define KOVOUTOFMEMORYEXCEPTION_H

#include <cstdint>

#include "KOVNativeException.h"

// An allocation that failed, with the number of bytes that were asked for.
class KOVCORE_API KOVOutOfMemoryException : public KOVNativeException {
public:
    KOVOutOfMemoryException(const char* className, const char* methodName, const char* fileName,
                            int lineNumber, uint32_t requestedMemorySize,
                            const icu::UnicodeString& trace, int rc,
                            const icu::UnicodeString& messagePackage,
                            const icu::UnicodeString& messageClass,
                            const icu::UnicodeString& messageId,
                            const std::list<icu::UnicodeString>& messageFillIns);
    KOVOutOfMemoryException(const KOVOutOfMemoryException& other);
    ~KOVOutOfMemoryException() override;

    uint32_t getRequestedMemorySize() const;
    void setRequestedMemorySize(uint32_t size);

    const icu::UnicodeString toUnicodeString() const override;

protected:
    // Hides the base's int version by name, so calls made in this class take the unsigned one; the
    // base's own methods keep using theirs.
    static const icu::UnicodeString createUnicodeStringFromNumber(uint32_t number);

    uint32_t requestedMemorySize;
};

#endif
