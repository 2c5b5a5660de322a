#ifndef KOVXMLWRITER_H
#define KOVXMLWRITER_H

#include <list>
#include <vector>

#include <unicode/unistr.h>

class KOVObject;

// Pieces of the bean XML form that the Java side reads with its XMLDecoder.
// Each property writer returns the empty text when the property is left out:
// an empty string, the int -1, an empty string array, an object without value.
// Internal to kovcore.

// "<string>" + the value + "</string>". The value travels in CDATA sections;
// a "]]>" in it splits the section, and a character XML 1.0 cannot carry
// becomes <char code="#hex"/>, which the decoder turns back into it.
icu::UnicodeString writeXMLStringElement(const icu::UnicodeString& value);

icu::UnicodeString writeXMLStringProperty(const icu::UnicodeString& value, const icu::UnicodeString& property);
icu::UnicodeString writeXMLIntProperty(int value, const icu::UnicodeString& property);
icu::UnicodeString writeXMLBooleanProperty(bool value, const icu::UnicodeString& property);
icu::UnicodeString writeXMLObjectProperty(const KOVObject& value, const icu::UnicodeString& property);
icu::UnicodeString writeXMLStringArrayProperty(const std::list<icu::UnicodeString>& value,
                                               const icu::UnicodeString& property);

// The opening line of an object element of a model class of the Java package.
icu::UnicodeString writeXMLObjectStart(const icu::UnicodeString& className);
icu::UnicodeString writeXMLObjectEnd();

// A list object: one "add" call per element.
icu::UnicodeString writeListXML(const icu::UnicodeString& className,
                                const std::vector<const KOVObject*>& elements);

#endif
