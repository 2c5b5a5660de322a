/*
 * Turns the outcome of a cluster request into what the caller sees: an exception with message
 * package, class, id and fill-ins, or an information message in the log. Bad keys and vanished
 * objects go out under the native message package as KOVY0011E, other failures under the MSCS
 * package with the id the caller passes. A step run through guarded lands in rethrowFailure when
 * it throws, while the return codes of cluster calls go to checkStateChange. The report keeps a
 * reference to the request, so the request must outlive it.
 */
#include "KOVMSCSRequestReport.h"

#include "KOVMSCSErrors.h"
#include "KOVMSCSException.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVNativeLogger.h"
#include "KOVNativeMessages.h"

using icu::UnicodeString;

namespace {

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// ERROR_IO_PENDING means that the change has begun and will finish later, so acceptance does not
// mean that the new state has been reached.
bool changeAccepted(DWORD result) { return result == ERROR_SUCCESS || result == ERROR_IO_PENDING; }

} // namespace

KOVMSCSRequestReport::KOVMSCSRequestReport(const char* className, const char* fileName, const KOVRequest& request)
    : className(className), fileName(fileName), request(request)
{
}

KOVResourceKey KOVMSCSRequestReport::key() const
{
    return KOVResourceKey(request.getDomainName(), request.getNodeName(), request.getResourceName(),
                          request.getResourceClass());
}

// The fill-ins run name, class, domain, node, unlike the KOVResourceKey constructor, which starts
// with the domain. The not-found branch of rethrowFailure uses the same order because it sends the
// same message id.
void KOVMSCSRequestReport::invalidKey(const char* method) const
{
    const KOVResourceKey requested = key();
    const UnicodeString text = UnicodeString(u"Invalid resource key: ") + requested.toString();
    logger().fine(className, method, text);
    logger().fine(className, method, requested.toString());
    throw KOVNativeException(className, method, fileName, __LINE__, text, 4012, KOVMSCSErrors::NATIVE_MESSAGE_PACKAGE,
                             KOVMSCSErrors::NATIVE_MESSAGE_CLASS, u"KOVY0011E",
                             {requested.getResourceName(), requested.getResourceClass(), requested.getDomainName(),
                              requested.getNodeName()});
}

// Must run inside a catch handler, as guarded does: the bare throw raises the current exception
// again to sort it by type, and with none in flight it would end the process. The not-found
// handler stands first so that the broader handlers below do not take its case. An exception of a
// type not listed here passes through unchanged.
void KOVMSCSRequestReport::rethrowFailure(const char* method, const char* notFoundText,
                                          const char16_t* messageId) const
{
    try {
        throw;
    } catch (const KOVMSCSObjectNotFoundException& e) {
        logger().exception(className, method, e);
        const UnicodeString text = UnicodeString(notFoundText, -1, US_INV) + key().toString();
        logger().finest(className, method, text);
        throw KOVNativeException(className, method, fileName, __LINE__, text, 4012,
                                 KOVMSCSErrors::NATIVE_MESSAGE_PACKAGE, KOVMSCSErrors::NATIVE_MESSAGE_CLASS,
                                 u"KOVY0011E",
                                 {request.getResourceName(), request.getResourceClass(), request.getDomainName(),
                                  request.getNodeName()});
    } catch (KOVMSCSException& e) {
        logger().exception(className, method, e);
        const UnicodeString detail = e.getFailedMSCSFunction() + u", " +
                                     KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(
                                         static_cast<DWORD>(e.getErrorCode()));
        logger().finest(className, method, detail);
        // The handler holds a non-const reference, so these setters change the exception in flight
        // and the bare throw passes on that same object with its type and error code intact.
        e.setKOVMessagePackage(KOVMSCSErrors::MSCS_MESSAGE_PACKAGE);
        e.setKOVMessageClass(KOVMSCSErrors::MSCS_MESSAGE_CLASS);
        e.setKOVMessageId(messageId);
        e.setKOVMessageFillIns(fillIns(detail));
        throw;
    } catch (KOVNativeException& e) {
        logger().exception(className, method, e);
        e.setKOVMessagePackage(KOVMSCSErrors::MSCS_MESSAGE_PACKAGE);
        e.setKOVMessageClass(KOVMSCSErrors::MSCS_MESSAGE_CLASS);
        e.setKOVMessageId(messageId);
        // There is no Windows error text here, but the empty string keeps the fill-in count at
        // four.
        e.setKOVMessageFillIns(fillIns(UnicodeString()));
        throw;
    }
}

void KOVMSCSRequestReport::checkStateChange(const char* method, DWORD result, const char* function,
                                            const char16_t* messageId) const
{
    // Results 0 and 997 return quietly. Result 5, access denied, would be logged and thrown with
    // its Windows text as the last fill-in.
    if (changeAccepted(result)) {
        return;
    }
    const UnicodeString functionName = UnicodeString(function, -1, US_INV) + u"()";
    const UnicodeString text = KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(result);
    logger().fine(className, method, functionName + u" failed.");
    logger().fine(className, method, text);
    throw KOVMSCSException(className, method, fileName, __LINE__, result, functionName, text, 4012,
                           KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, messageId,
                           fillIns(text));
}

void KOVMSCSRequestReport::refused(const char* method, const char* trace, const char16_t* messageId,
                                   const std::list<UnicodeString>& fillIns) const
{
    throw KOVNativeException(className, method, fileName, __LINE__, UnicodeString(trace, -1, US_INV), 4012,
                             KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, messageId,
                             fillIns);
}

void KOVMSCSRequestReport::accepted(const char* method, const char16_t* messageId) const
{
    logger().info(className, method, KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, messageId,
                  {request.getResourceName(), request.getUserID(), request.getComment()});
}

std::list<UnicodeString> KOVMSCSRequestReport::fillIns(const UnicodeString& detail) const
{
    return {request.getResourceName(), request.getUserID(), request.getComment(), detail};
}
