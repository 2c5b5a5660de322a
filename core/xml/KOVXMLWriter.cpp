#include "KOVXMLWriter.h"

#include <charconv>

#include "KOVCommonConstants.h"
#include "KOVObject.h"
#include "KOVTextWriter.h"

using icu::UnicodeString;
using KOVCommonConstants::NEWLINE;

namespace {

// The characters of XML 1.0's Char production that a CDATA section carries
// unchanged. A carriage return is one of them, but the reader's line-end
// handling would turn it into a line feed, so it travels as a reference.
bool isCDATACharacter(UChar32 c)
{
    return c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

UnicodeString cdataSection(UnicodeString text)
{
    // "]]>" would end the section: close it after "]]" and open a new one for ">".
    text.findAndReplace(u"]]>", u"]]]]><![CDATA[>");
    return UnicodeString(u"<![CDATA[") + text + u"]]>";
}

// The form the JDK's XMLEncoder writes: a carriage return as a character
// reference, a character XML cannot hold as a char element in lower-case
// hexadecimal without leading zeros.
UnicodeString characterElement(UChar32 c)
{
    if (c == 0xD) {
        return UnicodeString(u"&#13;");
    }
    char digits[8];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, c, 16);
    return UnicodeString(u"<char code=\"#") +
           UnicodeString(digits, static_cast<int32_t>(end.ptr - digits), US_INV) + u"\"/>";
}

UnicodeString propertyStart(const UnicodeString& property)
{
    return UnicodeString(u"<void property=\"") + property + u"\">" + NEWLINE;
}

UnicodeString voidEnd()
{
    return UnicodeString(u"</void>") + NEWLINE;
}

UnicodeString arrayElement(int index, const UnicodeString& value)
{
    return UnicodeString(u"<void index=\"") + createUnicodeStringFromInt(index) + u"\">" + NEWLINE +
           writeXMLStringElement(value) + NEWLINE + voidEnd();
}

} // namespace

UnicodeString writeXMLStringElement(const UnicodeString& value)
{
    UnicodeString content;
    UnicodeString pending;  // characters that go into the next CDATA section
    for (int32_t i = 0; i < value.length(); i = value.moveIndex32(i, 1)) {
        const UChar32 c = value.char32At(i);
        if (isCDATACharacter(c)) {
            pending.append(c);
            continue;
        }
        if (!pending.isEmpty()) {
            content += cdataSection(pending);
            pending.remove();
        }
        content += characterElement(c);
    }
    if (!pending.isEmpty() || content.isEmpty()) {
        content += cdataSection(pending);
    }
    return UnicodeString(u"<string>") + content + u"</string>";
}

UnicodeString writeXMLStringProperty(const UnicodeString& value, const UnicodeString& property)
{
    if (value.isEmpty()) {
        return KOVCommonConstants::EMPTY_TEXT;
    }
    return propertyStart(property) + writeXMLStringElement(value) + NEWLINE + voidEnd();
}

UnicodeString writeXMLIntProperty(int value, const UnicodeString& property)
{
    if (value == -1) {
        return KOVCommonConstants::EMPTY_TEXT;
    }
    return propertyStart(property) + u"<int>" + createUnicodeStringFromInt(value) + u"</int>" + NEWLINE +
           voidEnd();
}

UnicodeString writeXMLBooleanProperty(bool value, const UnicodeString& property)
{
    return propertyStart(property) + u"<boolean>" + createUnicodeStringFromBool(value) + u"</boolean>" +
           NEWLINE + voidEnd();
}

UnicodeString writeXMLObjectProperty(const KOVObject& value, const UnicodeString& property)
{
    if (!value.isInitialized()) {
        return KOVCommonConstants::EMPTY_TEXT;
    }
    return propertyStart(property) + value.toXML() + NEWLINE + voidEnd();
}

UnicodeString writeXMLStringArrayProperty(const std::list<UnicodeString>& value, const UnicodeString& property)
{
    if (value.empty()) {
        return KOVCommonConstants::EMPTY_TEXT;
    }
    UnicodeString xml = propertyStart(property) + u"<array class=\"java.lang.String\" length=\"" +
                        createUnicodeStringFromInt(static_cast<int>(value.size())) + u"\">" + NEWLINE;
    int index = 0;
    for (const UnicodeString& element : value) {
        xml += arrayElement(index++, element);
    }
    return xml + u"</array>" + NEWLINE + voidEnd();
}

UnicodeString writeXMLObjectStart(const UnicodeString& className)
{
    return UnicodeString(u"<object class=\"") + KOVCommonConstants::JAVA_PACKAGE + u"." + className + u"\">" +
           NEWLINE;
}

UnicodeString writeXMLObjectEnd()
{
    return UnicodeString(u"</object>");
}

UnicodeString writeListXML(const UnicodeString& className, const std::vector<const KOVObject*>& elements)
{
    UnicodeString xml = writeXMLObjectStart(className);
    for (const KOVObject* element : elements) {
        xml += UnicodeString(u"<void method=\"add\">") + NEWLINE + element->toXML() + NEWLINE + voidEnd();
    }
    return xml + writeXMLObjectEnd();
}
