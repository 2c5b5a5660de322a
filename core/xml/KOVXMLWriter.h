#ifndef KOVXMLWRITER_H
#define KOVXMLWRITER_H

#include <list>
#include <vector>

#include <unicode/unistr.h>

class KOVObject;

// Pieces of the bean XML form that the Java side reads with its XMLDecoder,
// each appended to the text being written. Each property writer appends
// nothing when the property is left out: an empty string, the int -1, an
// empty string array, an object without value. Internal to kovcore.

// "<string>" + the value + "</string>". The value travels in CDATA sections;
// a "]]>" in it splits the section, and a character XML 1.0 cannot carry
// becomes <char code="#hex"/>, which the decoder turns back into it.
void writeXMLStringElement(icu::UnicodeString& xml, const icu::UnicodeString& value);

void writeXMLStringProperty(icu::UnicodeString& xml, const icu::UnicodeString& value, const char16_t* property);
void writeXMLIntProperty(icu::UnicodeString& xml, int value, const char16_t* property);
void writeXMLBooleanProperty(icu::UnicodeString& xml, bool value, const char16_t* property);
void writeXMLObjectProperty(icu::UnicodeString& xml, const KOVObject& value, const char16_t* property);
void writeXMLStringArrayProperty(icu::UnicodeString& xml, const std::list<icu::UnicodeString>& value,
                                 const char16_t* property);

// The opening line of an object element of a model class of the Java package.
void writeXMLObjectStart(icu::UnicodeString& xml, const icu::UnicodeString& className);
void writeXMLObjectEnd(icu::UnicodeString& xml);

// A list object: one "add" call per element. Returns what toXML returns.
icu::UnicodeString writeListXML(const icu::UnicodeString& className,
                                const std::vector<const KOVObject*>& elements);

#endif
