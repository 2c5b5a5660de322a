#ifndef KOVMSCSERRORS_H
#define KOVMSCSERRORS_H

#include <cstdint>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVNativeException.h"
#include "windows.h"

// The failures that the cluster access layer raises, each filled in one way
// wherever it is raised: a failed cluster call, a refused argument, a buffer
// that could not be allocated, and a text conversion that failed.
class KOVCLUSTER_API KOVMSCSErrors {
public:
    // A failed cluster function (its name without the parentheses): KOVZ0003E
    // with the system's text for the code as trace text and only fill-in.
    // With notFound the KOVMSCSObjectNotFoundException is thrown instead.
    [[noreturn]] static void throwClusterFailure(const char* className, const char* methodName,
                                                 const char* fileName, int lineNumber, DWORD code,
                                                 const char* function, int rc, bool notFound);
    // A native exception of the bridge's catalogue with the trace text as its
    // only fill-in.
    [[noreturn]] static void throwNativeFailure(const char* className, const char* methodName,
                                                const char* fileName, int lineNumber,
                                                const icu::UnicodeString& trace, int rc,
                                                const char16_t* messageId);
    // A refused argument: KOVY0008E with the check text as trace and fill-in.
    [[noreturn]] static void throwArgumentError(const char* className, const char* methodName,
                                                const char* fileName, int lineNumber,
                                                const icu::UnicodeString& check);
    // A buffer of that many bytes could not be allocated: KOVY0010E.
    [[noreturn]] static void throwOutOfMemory(const char* className, const char* methodName,
                                              const char* fileName, int lineNumber, uint64_t bytes, int rc);
    // Gives a caught exception the message of a failed conversion: its own
    // trace text as the only fill-in, the return code and the message id of
    // the bridge's catalogue. The caller throws it on with its own type.
    static void completeConversionFailure(KOVNativeException& e, int rc, const char16_t* messageId);

    static const char16_t* const MSCS_MESSAGE_PACKAGE;    // "com.norvak.kov.mscs.nls"
    static const char16_t* const MSCS_MESSAGE_CLASS;      // "KOVMSCSMessages"
    static const char16_t* const NATIVE_MESSAGE_PACKAGE;  // "com.norvak.kov.natplugin.nls"
    static const char16_t* const NATIVE_MESSAGE_CLASS;    // "KOVNativeMessages"
};

#endif
