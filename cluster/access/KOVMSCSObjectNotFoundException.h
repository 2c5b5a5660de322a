#ifndef KOVMSCSOBJECTNOTFOUNDEXCEPTION_H
#define KOVMSCSOBJECTNOTFOUNDEXCEPTION_H

#include "KOVMSCSException.h"

// A cluster call that addressed an object which does not exist or has gone
// away; readers catch it to skip such an object.
class KOVCLUSTER_API KOVMSCSObjectNotFoundException : public KOVMSCSException {
public:
    KOVMSCSObjectNotFoundException(const char* className, const char* methodName, const char* fileName,
                                   int lineNumber, DWORD errorCode,
                                   const icu::UnicodeString& failedMSCSFunction, const icu::UnicodeString& trace,
                                   int rc, const icu::UnicodeString& messagePackage,
                                   const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                                   const std::list<icu::UnicodeString>& messageFillIns);
    KOVMSCSObjectNotFoundException(const KOVMSCSObjectNotFoundException& other);
    ~KOVMSCSObjectNotFoundException() override;

    const icu::UnicodeString toUnicodeString() const override;
};

#endif
