#ifndef KOVMSCSEXCEPTION_H
#define KOVMSCSEXCEPTION_H

#include <list>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVNativeException.h"

// A cluster API call that failed: its Windows error code and the name of the
// cluster function that reported it, beside everything a native exception holds.
class KOVCLUSTER_API KOVMSCSException : public KOVNativeException {
public:
    // The two cluster fields come between the line number and the trace text.
    KOVMSCSException(const char* className, const char* methodName, const char* fileName, int lineNumber,
                     unsigned long errorCode, const icu::UnicodeString& failedMSCSFunction,
                     const icu::UnicodeString& trace, int rc, const icu::UnicodeString& messagePackage,
                     const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                     const std::list<icu::UnicodeString>& messageFillIns);
    KOVMSCSException(const KOVMSCSException& other);
    ~KOVMSCSException() override;

    unsigned long getErrorCode() const;
    void setErrorCode(unsigned long errorCode);
    const icu::UnicodeString getFailedMSCSFunction() const;
    void setFailedMSCSFunction(const icu::UnicodeString& failedMSCSFunction);

    const icu::UnicodeString toUnicodeString() const override;

protected:
    static const icu::UnicodeString createUnicodeStringFromNumber(unsigned long number);

    unsigned long errorCode;
    icu::UnicodeString failedMSCSFunction;
};

#endif
