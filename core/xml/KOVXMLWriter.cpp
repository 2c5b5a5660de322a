#include "KOVXMLWriter.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include <unicode/utf16.h>

#include "KOVCommonConstants.h"
#include "KOVObject.h"
#include "KOVTextWriter.h"
#include "KOVXMLElementBuffer.h"

using icu::UnicodeString;
using KOVCommonConstants::NEWLINE;

namespace {

const UnicodeString CDATA_END(u"]]>");

// Appends a literal without making a UnicodeString of it first, which would
// measure it and, beyond a few dozen characters, allocate.
template <std::size_t N>
void put(UnicodeString& xml, const char16_t (&literal)[N])
{
    xml.append(literal, static_cast<int32_t>(N - 1));
}

// The characters of XML 1.0's Char production that a CDATA section carries
// unchanged. A carriage return is one of them, but the reader's line-end
// handling would turn it into a line feed, so it travels as a reference.
bool isCDATACharacter(UChar32 c)
{
    return c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// value[start, limit) as one CDATA section, or more where it holds "]]>",
// which would end the section: close it after "]]" and open a new one for ">".
void writeCDATASection(UnicodeString& xml, const UnicodeString& value, int32_t start, int32_t limit)
{
    put(xml, u"<![CDATA[");
    for (int32_t end = value.indexOf(CDATA_END, start, limit - start); end >= 0;
         end = value.indexOf(CDATA_END, start, limit - start)) {
        xml.append(value, start, end + 2 - start);
        put(xml, u"]]><![CDATA[");
        start = end + 2;
    }
    xml.append(value, start, limit - start);
    xml += CDATA_END;
}

// The form the JDK's XMLEncoder writes: a carriage return as a character
// reference, a character XML cannot hold as a char element in lower-case
// hexadecimal without leading zeros.
void writeCharacterElement(UnicodeString& xml, UChar32 c)
{
    if (c == 0xD) {
        put(xml, u"&#13;");
        return;
    }
    char digits[8];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, c, 16);
    put(xml, u"<char code=\"#");
    xml += UnicodeString(digits, static_cast<int32_t>(end.ptr - digits), US_INV);
    put(xml, u"\"/>");
}

void writePropertyStart(UnicodeString& xml, const char16_t* property)
{
    put(xml, u"<void property=\"");
    xml.append(property, -1);
    put(xml, u"\">");
    xml += NEWLINE;
}

void writeVoidEnd(UnicodeString& xml)
{
    put(xml, u"</void>");
    xml += NEWLINE;
}

void writeArrayElement(UnicodeString& xml, int index, const UnicodeString& value)
{
    put(xml, u"<void index=\"");
    xml += createUnicodeStringFromInt(index);
    put(xml, u"\">");
    xml += NEWLINE;
    writeXMLStringElement(xml, value);
    xml += NEWLINE;
    writeVoidEnd(xml);
}

// ICU enlarges a full text by a quarter only, copying it (and faulting in
// the new block) each time, so a list of a hundred thousand elements would be
// copied a dozen times over. Before each element of a list, the text gets
// room for the rest of the list at the average size of the elements written
// so far, and an eighth of the text more; when it must grow, its room grows
// by at least half, so a forecast that keeps rising (as the eighth does) is
// not paid for at every element. Room
// that stays unused is never touched, so costs no memory. A failed
// allocation leaves the text bogus, as a failed append does.
void keepRoomAhead(UnicodeString& xml, int32_t listStart, std::size_t written, std::size_t count)
{
    const int64_t length = xml.length();
    const int64_t average = written == 0 ? 0 : (length - listStart) / static_cast<int64_t>(written);
    const int64_t forecast = length + average * static_cast<int64_t>(count - written) + length / 8;
    if (forecast <= xml.getCapacity()) {
        return;
    }
    const int64_t capacity = std::min<int64_t>(std::max(forecast, int64_t{xml.getCapacity()} * 3 / 2), INT32_MAX);
    if (xml.getBuffer(static_cast<int32_t>(capacity)) != nullptr) {
        xml.releaseBuffer(static_cast<int32_t>(length));
    }
}

} // namespace

void writeXMLStringElement(UnicodeString& xml, const UnicodeString& value)
{
    put(xml, u"<string>");
    int32_t runStart = 0;  // where the characters for the next CDATA section begin
    bool written = false;
    // Read straight from the buffer: a call into ICU per character would cost
    // more than the check.
    const UChar* const chars = value.getBuffer();
    const int32_t length = value.length();
    for (int32_t i = 0; i < length;) {
        int32_t next = i;
        UChar32 c;
        U16_NEXT(chars, next, length, c);
        if (!isCDATACharacter(c)) {
            if (i > runStart) {
                writeCDATASection(xml, value, runStart, i);
            }
            writeCharacterElement(xml, c);
            written = true;
            runStart = next;
        }
        i = next;
    }
    if (runStart < length || !written) {
        writeCDATASection(xml, value, runStart, length);
    }
    put(xml, u"</string>");
}

void writeXMLStringProperty(UnicodeString& xml, const UnicodeString& value, const char16_t* property)
{
    if (value.isEmpty()) {
        return;
    }
    writePropertyStart(xml, property);
    writeXMLStringElement(xml, value);
    xml += NEWLINE;
    writeVoidEnd(xml);
}

void writeXMLIntProperty(UnicodeString& xml, int value, const char16_t* property)
{
    if (value == -1) {
        return;
    }
    writePropertyStart(xml, property);
    put(xml, u"<int>");
    xml += createUnicodeStringFromInt(value);
    put(xml, u"</int>");
    xml += NEWLINE;
    writeVoidEnd(xml);
}

void writeXMLBooleanProperty(UnicodeString& xml, bool value, const char16_t* property)
{
    writePropertyStart(xml, property);
    put(xml, u"<boolean>");
    xml += createUnicodeStringFromBool(value);
    put(xml, u"</boolean>");
    xml += NEWLINE;
    writeVoidEnd(xml);
}

void writeXMLObjectProperty(UnicodeString& xml, const KOVObject& value, const char16_t* property)
{
    if (!value.isInitialized()) {
        return;
    }
    writePropertyStart(xml, property);
    KOVXMLElementBuffer::appendElement(xml, value);
    xml += NEWLINE;
    writeVoidEnd(xml);
}

void writeXMLStringArrayProperty(UnicodeString& xml, const std::list<UnicodeString>& value, const char16_t* property)
{
    if (value.empty()) {
        return;
    }
    writePropertyStart(xml, property);
    put(xml, u"<array class=\"java.lang.String\" length=\"");
    xml += createUnicodeStringFromInt(static_cast<int>(value.size()));
    put(xml, u"\">");
    xml += NEWLINE;
    int index = 0;
    for (const UnicodeString& element : value) {
        writeArrayElement(xml, index++, element);
    }
    put(xml, u"</array>");
    xml += NEWLINE;
    writeVoidEnd(xml);
}

void writeXMLObjectStart(UnicodeString& xml, const UnicodeString& className)
{
    put(xml, u"<object class=\"");
    xml += KOVCommonConstants::JAVA_PACKAGE;
    put(xml, u".");
    xml += className;
    put(xml, u"\">");
    xml += NEWLINE;
}

void writeXMLObjectEnd(UnicodeString& xml)
{
    put(xml, u"</object>");
}

UnicodeString writeListXML(const UnicodeString& className, const std::vector<const KOVObject*>& elements)
{
    KOVXMLElementBuffer buffer;
    UnicodeString& xml = buffer.text();
    writeXMLObjectStart(xml, className);
    const int32_t listStart = xml.length();
    for (std::size_t written = 0; written < elements.size(); ++written) {
        const KOVObject* element = elements[written];
        keepRoomAhead(xml, listStart, written, elements.size());
        put(xml, u"<void method=\"add\">");
        xml += NEWLINE;
        KOVXMLElementBuffer::appendElement(xml, *element);
        xml += NEWLINE;
        writeVoidEnd(xml);
    }
    writeXMLObjectEnd(xml);
    return buffer.result();
}
