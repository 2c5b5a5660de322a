/*
 * Adds the requested byte count to the native exception and puts it in front of the base's text.
 */
#include "KOVOutOfMemoryException.h"

#include <string>

using icu::UnicodeString;

KOVOutOfMemoryException::KOVOutOfMemoryException(
    const char* className, const char* methodName, const char* fileName, int lineNumber,
    uint32_t requestedMemorySize, const UnicodeString& trace, int rc,
    const UnicodeString& messagePackage, const UnicodeString& messageClass,
    const UnicodeString& messageId, const std::list<UnicodeString>& messageFillIns)
    : KOVNativeException(className, methodName, fileName, lineNumber, trace, rc, messagePackage,
                         messageClass, messageId, messageFillIns),
      requestedMemorySize(requestedMemorySize)
{
}

KOVOutOfMemoryException::KOVOutOfMemoryException(const KOVOutOfMemoryException& other) = default;

KOVOutOfMemoryException::~KOVOutOfMemoryException() = default;

uint32_t KOVOutOfMemoryException::getRequestedMemorySize() const { return requestedMemorySize; }

void KOVOutOfMemoryException::setRequestedMemorySize(uint32_t size) { requestedMemorySize = size; }

const UnicodeString KOVOutOfMemoryException::toUnicodeString() const
{
    // The base's method is called by its qualified name; a plain call would be virtual and come
    // back here without end. A request of 4096 gives "KOVOutOfMemoryException -
    // requestedMemorySize=4096 / " followed by the base's text.
    return UnicodeString(u"KOVOutOfMemoryException - requestedMemorySize=")
           + createUnicodeStringFromNumber(requestedMemorySize) + u" / "
           + KOVNativeException::toUnicodeString();
}

// Covers the whole unsigned range: 3000000000 is written as it stands, which a 32-bit int could
// not hold.
const UnicodeString KOVOutOfMemoryException::createUnicodeStringFromNumber(uint32_t number)
{
    return UnicodeString(std::to_string(number).c_str(), "");
}
