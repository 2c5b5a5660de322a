/*
 * Carries the place, trace, return code and message reference of an error and renders them as one
 * diagnostic text. The constructor converts the narrow names at once, so the object keeps its own
 * strings and does not depend on the caller's buffers. The return code and the message parts can
 * be replaced later through setters, whereas the place and the trace have none.
 */
#include "KOVNativeException.h"

#include <string>

using icu::UnicodeString;

namespace {

// Narrow names come from the compiler and from callers, in the local code page
// (ICU's default converter); a missing one reads "n/a".
UnicodeString fromNarrow(const char* text)
{
    return text == nullptr ? UnicodeString(u"n/a") : UnicodeString(text, static_cast<const char*>(nullptr));
}

// Returns a reference to the argument or to the static placeholder, so the result must not be kept
// longer than the argument lives.
const UnicodeString& orNone(const UnicodeString& text)
{
    static const UnicodeString none(u"<none>");
    return text.isEmpty() ? none : text;
}

} // namespace

KOVNativeException::KOVNativeException(const char* className, const char* methodName,
                                       const char* fileName, int lineNumber,
                                       const UnicodeString& trace, int rc,
                                       const UnicodeString& messagePackage,
                                       const UnicodeString& messageClass,
                                       const UnicodeString& messageId,
                                       const std::list<UnicodeString>& messageFillIns)
    : std::exception(), className(fromNarrow(className)), methodName(fromNarrow(methodName)),
      fileName(fromNarrow(fileName)), lineNumber(lineNumber), trace(trace), rc(rc),
      messagePackage(messagePackage), messageClass(messageClass), messageId(messageId),
      messageFillIns(messageFillIns)
{
}

KOVNativeException::KOVNativeException(const KOVNativeException& other) = default;

KOVNativeException::~KOVNativeException() = default;

const UnicodeString KOVNativeException::toUnicodeString() const
{
    UnicodeString text(u"KOVNativeException - ");
    text += className + u"::" + methodName + u"() / ";
    text += fileName + u":" + createUnicodeStringFromNumber(lineNumber);
    text += UnicodeString(u": trace=") + orNone(trace);
    text += UnicodeString(u"/ rc=") + createUnicodeStringFromNumber(rc);
    text += u"/ message=";
    if (messagePackage.isEmpty() && messageClass.isEmpty() && messageId.isEmpty()) {
        text += u"<none>";
        return text;
    }
    text += orNone(messagePackage) + u"." + orNone(messageClass) + u"." + orNone(messageId) + u":";
    if (messageFillIns.empty()) {
        text += u" <none>";
        return text;
    }
    // Starts empty and turns into ", " after the first fill-in, so "a" and "b" come out as "a, b"
    // with no comma at either end.
    const char16_t* separator = u"";
    for (const UnicodeString& fillIn : messageFillIns) {
        text += separator;
        text += fillIn;
        separator = u", ";
    }
    return text;
}

const UnicodeString KOVNativeException::getMethodName() const { return methodName; }
const UnicodeString KOVNativeException::getFileName() const { return fileName; }
int KOVNativeException::getLineNumber() const { return lineNumber; }
const UnicodeString KOVNativeException::getTrace() const { return trace; }
int KOVNativeException::getRC() const { return rc; }
const UnicodeString KOVNativeException::getKOVMessagePackage() const { return messagePackage; }
const UnicodeString KOVNativeException::getKOVMessageClass() const { return messageClass; }
const UnicodeString KOVNativeException::getKOVMessageId() const { return messageId; }
const std::list<UnicodeString> KOVNativeException::getKOVMessageFillIns() const { return messageFillIns; }

void KOVNativeException::setRC(int newRC) { rc = newRC; }
void KOVNativeException::setKOVMessagePackage(const UnicodeString& package) { messagePackage = package; }
void KOVNativeException::setKOVMessageClass(const UnicodeString& catalogue) { messageClass = catalogue; }
void KOVNativeException::setKOVMessageId(const UnicodeString& id) { messageId = id; }
void KOVNativeException::setKOVMessageFillIns(const std::list<UnicodeString>& fillIns) { messageFillIns = fillIns; }

// Plain decimal digits without grouping, with a leading minus sign for negative numbers.
const UnicodeString KOVNativeException::createUnicodeStringFromNumber(int number)
{
    return UnicodeString(std::to_string(number).c_str(), "");
}
