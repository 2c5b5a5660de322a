/*
 * Declares an exception that also serves as a base for more specific ones. toUnicodeString is
 * virtual, so a handler that catches by reference gets the text of the actual class, while
 * catching by value would cut a derived object down to this one. what() is not overridden, so the
 * details are reached through toUnicodeString and the getters.
 */
#ifndef KOVNATIVEEXCEPTION_H
#define KOVNATIVEEXCEPTION_H

#include <exception>
#include <list>

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// The exception of all native code: where it happened, a diagnostic trace,
// the return code for the Java side and the message that the Java side shows.
class KOVCORE_API KOVNativeException : public std::exception {
public:
    // className, methodName and fileName may be null; each then reads "n/a".
    KOVNativeException(const char* className, const char* methodName, const char* fileName,
                       int lineNumber, const icu::UnicodeString& trace, int rc,
                       const icu::UnicodeString& messagePackage,
                       const icu::UnicodeString& messageClass,
                       const icu::UnicodeString& messageId,
                       const std::list<icu::UnicodeString>& messageFillIns);
    KOVNativeException(const KOVNativeException& other);
    ~KOVNativeException() override;

    virtual const icu::UnicodeString toUnicodeString() const;

    const icu::UnicodeString getMethodName() const;
    const icu::UnicodeString getFileName() const;
    int getLineNumber() const;
    const icu::UnicodeString getTrace() const;
    int getRC() const;
    const icu::UnicodeString getKOVMessagePackage() const;
    const icu::UnicodeString getKOVMessageClass() const;
    const icu::UnicodeString getKOVMessageId() const;
    const std::list<icu::UnicodeString> getKOVMessageFillIns() const;

    void setRC(int rc);
    void setKOVMessagePackage(const icu::UnicodeString& messagePackage);
    void setKOVMessageClass(const icu::UnicodeString& messageClass);
    void setKOVMessageId(const icu::UnicodeString& messageId);
    void setKOVMessageFillIns(const std::list<icu::UnicodeString>& messageFillIns);

protected:
    // Static, hence not virtual: a derived class that declares the same name hides it, but calls
    // made in this class still use this one.
    static const icu::UnicodeString createUnicodeStringFromNumber(int number);

    // Has no getter here; toUnicodeString writes it in front of the method name.
    icu::UnicodeString className;
    icu::UnicodeString methodName;
    icu::UnicodeString fileName;
    int lineNumber;
    icu::UnicodeString trace;
    int rc;
    icu::UnicodeString messagePackage;
    icu::UnicodeString messageClass;
    icu::UnicodeString messageId;
    std::list<icu::UnicodeString> messageFillIns;
};

#endif
