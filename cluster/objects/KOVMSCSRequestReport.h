#ifndef KOVMSCSREQUESTREPORT_H
#define KOVMSCSREQUESTREPORT_H

#include <list>

#include <unicode/unistr.h>

#include "KOVRequest.h"
#include "KOVResourceKey.h"
#include "windows.h"

// How the wrappers that carry out requests report them: the refusals and
// failures as exceptions with the request's fill-ins, success as an
// information message. One report serves one request on one wrapper class.
// Internal to the library.
class KOVMSCSRequestReport {
public:
    KOVMSCSRequestReport(const char* className, const char* fileName, const KOVRequest& request);

    // The key that the request names.
    KOVResourceKey key() const;

    // KOVY0011E: no wrapper of this class serves the request's key.
    [[noreturn]] void invalidKey(const char* method) const;

    // Runs a step that reaches the cluster. Its failure is reported with the
    // message id, and an object that is not there as KOVY0011E with the
    // not-found text; each is thrown on with its own type.
    template <class Step>
    auto guarded(const char* method, const char* notFoundText, const char16_t* messageId, Step step) const
    {
        try {
            return step();
        } catch (...) {
            rethrowFailure(method, notFoundText, messageId);
        }
    }

    // A state change that the cluster neither made (0) nor started (997)
    // fails with the message id and the Windows text of the result.
    void checkStateChange(const char* method, DWORD result, const char* function,
                          const char16_t* messageId) const;

    // The request was refused before the cluster was asked; the caller has
    // traced why.
    [[noreturn]] void refused(const char* method, const char* trace, const char16_t* messageId,
                              const std::list<icu::UnicodeString>& fillIns) const;

    // The information message that the cluster took the request.
    void accepted(const char* method, const char16_t* messageId) const;

private:
    [[noreturn]] void rethrowFailure(const char* method, const char* notFoundText, const char16_t* messageId) const;
    std::list<icu::UnicodeString> fillIns(const icu::UnicodeString& detail) const;

    const char* className;
    const char* fileName;
    const KOVRequest& request;
};

#endif
