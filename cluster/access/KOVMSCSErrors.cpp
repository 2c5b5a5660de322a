/*
 * Turns a failure detected in the cluster access layer into an exception that carries source
 * position, return code, message catalogue and fill-ins. Cluster failures go through
 * throwClusterFailure with the cluster's own catalogue; refused arguments pass through
 * throwNativeFailure, and allocation failures are thrown directly, both with the native catalogue.
 * completeConversionFailure is the exception to the pattern: it throws nothing and fills in an
 * exception that is already in flight.
 */
#include "KOVMSCSErrors.h"

#include <algorithm>
#include <limits>
#include <list>

#include "KOVMSCSException.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVNativeMessages.h"
#include "KOVOutOfMemoryException.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;

// The package and class of a pair belong together, because a message id is passed along with both.
// KOVZ ids go with the MSCS pair, KOVY ids with the native pair.
const char16_t* const KOVMSCSErrors::MSCS_MESSAGE_PACKAGE = u"com.norvak.kov.mscs.nls";
const char16_t* const KOVMSCSErrors::MSCS_MESSAGE_CLASS = u"KOVMSCSMessages";
const char16_t* const KOVMSCSErrors::NATIVE_MESSAGE_PACKAGE = u"com.norvak.kov.natplugin.nls";
const char16_t* const KOVMSCSErrors::NATIVE_MESSAGE_CLASS = u"KOVNativeMessages";

void KOVMSCSErrors::throwClusterFailure(const char* className, const char* methodName, const char* fileName,
                                        int lineNumber, DWORD code, const char* function, int rc, bool notFound)
{
    const UnicodeString text = KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(code);
    // The length -1 means the name ends at its NUL, and US_INV converts it without a codepage,
    // which suits plain ASCII function names. "OpenClusterGroup" becomes "OpenClusterGroup()".
    const UnicodeString failedFunction = UnicodeString(function, -1, US_INV) + u"()";
    const std::list<UnicodeString> fillIns{text};
    // Both exceptions get the same arguments, so only the type tells a handler that the object was
    // missing.
    if (notFound) {
        throw KOVMSCSObjectNotFoundException(className, methodName, fileName, lineNumber, code, failedFunction, text,
                                             rc, MSCS_MESSAGE_PACKAGE, MSCS_MESSAGE_CLASS, u"KOVZ0003E", fillIns);
    }
    throw KOVMSCSException(className, methodName, fileName, lineNumber, code, failedFunction, text, rc,
                           MSCS_MESSAGE_PACKAGE, MSCS_MESSAGE_CLASS, u"KOVZ0003E", fillIns);
}

void KOVMSCSErrors::throwNativeFailure(const char* className, const char* methodName, const char* fileName,
                                       int lineNumber, const UnicodeString& trace, int rc, const char16_t* messageId)
{
    throw KOVNativeException(className, methodName, fileName, lineNumber, trace, rc, NATIVE_MESSAGE_PACKAGE,
                             NATIVE_MESSAGE_CLASS, messageId, std::list<UnicodeString>{trace});
}

void KOVMSCSErrors::throwArgumentError(const char* className, const char* methodName, const char* fileName,
                                       int lineNumber, const UnicodeString& check)
{
    throwNativeFailure(className, methodName, fileName, lineNumber, check, 4012, u"KOVY0008E");
}

void KOVMSCSErrors::throwOutOfMemory(const char* className, const char* methodName, const char* fileName,
                                     int lineNumber, uint64_t bytes, int rc)
{
    // The size field holds 32 bits; a larger request reports the largest value it holds.
    const auto reported = static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
    // The number and its text come from the same capped value, so they agree: a request for
    // 5000000000 bytes gives 4294967295 in both.
    const UnicodeString size = KOVUnicodeStringUtils::createUnicodeStringFromNumber(static_cast<unsigned long>(reported));
    throw KOVOutOfMemoryException(className, methodName, fileName, lineNumber, reported, size, rc,
                                  NATIVE_MESSAGE_PACKAGE, NATIVE_MESSAGE_CLASS, u"KOVY0010E",
                                  std::list<UnicodeString>{size});
}

void KOVMSCSErrors::completeConversionFailure(KOVNativeException& e, int rc, const char16_t* messageId)
{
    // The exception is changed in place through the reference, so a bare throw in the caller's
    // handler passes on these values with the original type.
    e.setKOVMessageFillIns(std::list<UnicodeString>{e.getTrace()});
    e.setRC(rc);
    e.setKOVMessagePackage(NATIVE_MESSAGE_PACKAGE);
    e.setKOVMessageClass(NATIVE_MESSAGE_CLASS);
    e.setKOVMessageId(messageId);
}
