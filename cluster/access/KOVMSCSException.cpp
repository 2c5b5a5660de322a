/*
 * Adds the Windows error code and the failed cluster function to a native exception and puts both
 * in front of the base text. The constructor hands everything else to KOVNativeException, and the
 * two fields can still be replaced by their setters while the exception is on its way up.
 */
#include "KOVMSCSException.h"

#include <locale>
#include <sstream>

using icu::UnicodeString;

KOVMSCSException::KOVMSCSException(const char* className, const char* methodName, const char* fileName,
                                   int lineNumber, DWORD errorCode,
                                   const UnicodeString& failedMSCSFunction, const UnicodeString& trace, int rc,
                                   const UnicodeString& messagePackage, const UnicodeString& messageClass,
                                   const UnicodeString& messageId,
                                   const std::list<UnicodeString>& messageFillIns)
    : KOVNativeException(className, methodName, fileName, lineNumber, trace, rc, messagePackage, messageClass,
                         messageId, messageFillIns),
      errorCode(errorCode), failedMSCSFunction(failedMSCSFunction)
{
}

KOVMSCSException::KOVMSCSException(const KOVMSCSException& other) = default;

KOVMSCSException::~KOVMSCSException() = default;

DWORD KOVMSCSException::getErrorCode() const { return errorCode; }

void KOVMSCSException::setErrorCode(DWORD code) { errorCode = code; }

// Returns a copy, so a later setFailedMSCSFunction doesn't alter a text already fetched.
const UnicodeString KOVMSCSException::getFailedMSCSFunction() const { return failedMSCSFunction; }

void KOVMSCSException::setFailedMSCSFunction(const UnicodeString& function) { failedMSCSFunction = function; }

// With code 5 from OpenClusterGroup() the text starts "KOVMSCSException - errorCode=5 /
// failedMSCSFunction=OpenClusterGroup() / ". The base part is called by its qualified name, since
// a virtual call would come back here.
const UnicodeString KOVMSCSException::toUnicodeString() const
{
    UnicodeString text(u"KOVMSCSException - errorCode=");
    text += createUnicodeStringFromNumber(errorCode);
    text += u" / failedMSCSFunction=";
    text += failedMSCSFunction.isEmpty() ? UnicodeString(u"<none>") : failedMSCSFunction;
    text += u" / ";
    text += KOVNativeException::toUnicodeString();
    return text;
}

const UnicodeString KOVMSCSException::createUnicodeStringFromNumber(DWORD number)
{
    std::ostringstream stream;
    // The classic locale keeps digit grouping of the global locale out of the number, so 5012
    // can't become "5,012". As DWORD is unsigned, 0x80070005 appears as 2147942405 and not as a
    // negative value.
    stream.imbue(std::locale::classic());
    stream << number;
    return UnicodeString(stream.str().c_str(), -1, US_INV);
}
