/*
 * Gives a missing cluster object an exception type of its own, with no fields beyond those of
 * KOVMSCSException. A handler for this type must stand before one for the base class, or the base
 * handler takes it.
 */
#include "KOVMSCSObjectNotFoundException.h"

using icu::UnicodeString;

KOVMSCSObjectNotFoundException::KOVMSCSObjectNotFoundException(
    const char* className, const char* methodName, const char* fileName, int lineNumber, DWORD errorCode,
    const UnicodeString& failedMSCSFunction, const UnicodeString& trace, int rc, const UnicodeString& messagePackage,
    const UnicodeString& messageClass, const UnicodeString& messageId, const std::list<UnicodeString>& messageFillIns)
    : KOVMSCSException(className, methodName, fileName, lineNumber, errorCode, failedMSCSFunction, trace, rc,
                       messagePackage, messageClass, messageId, messageFillIns)
{
}

KOVMSCSObjectNotFoundException::KOVMSCSObjectNotFoundException(const KOVMSCSObjectNotFoundException& other) =
    default;

KOVMSCSObjectNotFoundException::~KOVMSCSObjectNotFoundException() = default;

const UnicodeString KOVMSCSObjectNotFoundException::toUnicodeString() const
{
    // The base text keeps its own prefix, so the result starts "KOVMSCSObjectNotFoundException -
    // KOVMSCSException - errorCode=".
    return UnicodeString(u"KOVMSCSObjectNotFoundException - ") + KOVMSCSException::toUnicodeString();
}
