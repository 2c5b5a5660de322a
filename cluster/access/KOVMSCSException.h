#ifndef KOVMSCSEXCEPTION_H
#define KOVMSCSEXCEPTION_H

#include <list>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVNativeException.h"
#include "windows.h"

// A cluster API call that failed: its Windows error code and the name of the
// cluster function that reported it, beside everything a native exception holds.
// The code is the 32-bit value the cluster reports, whatever the width of long.
class KOVCLUSTER_API KOVMSCSException : public KOVNativeException {
public:
    // The two cluster fields come between the line number and the trace text.
    KOVMSCSException(const char* className, const char* methodName, const char* fileName, int lineNumber,
                     DWORD errorCode, const icu::UnicodeString& failedMSCSFunction,
                     const icu::UnicodeString& trace, int rc, const icu::UnicodeString& messagePackage,
                     const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                     const std::list<icu::UnicodeString>& messageFillIns);
    KOVMSCSException(const KOVMSCSException& other);
    ~KOVMSCSException() override;

    DWORD getErrorCode() const;
    void setErrorCode(DWORD errorCode);
    const icu::UnicodeString getFailedMSCSFunction() const;
    void setFailedMSCSFunction(const icu::UnicodeString& failedMSCSFunction);

    const icu::UnicodeString toUnicodeString() const override;

protected:
    static const icu::UnicodeString createUnicodeStringFromNumber(DWORD number);

    DWORD errorCode;
    icu::UnicodeString failedMSCSFunction;
};

#endif
