/*
 * Builds one object element in a single buffer: the constructor writes its start, the add methods
 * pass that buffer to the writer for their kind of value, and xml() writes the end and hands over
 * the result.
 */
#include "KOVBeanForm.h"

#include "KOVXMLWriter.h"

using icu::UnicodeString;

KOVBeanForm::KOVBeanForm(const UnicodeString& className)
{
    writeXMLObjectStart(buffer.text(), className);
}

void KOVBeanForm::addString(const char16_t* property, const UnicodeString& value)
{
    // The writers take the value before the property name, the reverse of this method's
    // parameters.
    writeXMLStringProperty(buffer.text(), value, property);
}

void KOVBeanForm::addInt(const char16_t* property, int value)
{
    writeXMLIntProperty(buffer.text(), value, property);
}

void KOVBeanForm::addBoolean(const char16_t* property, bool value)
{
    writeXMLBooleanProperty(buffer.text(), value, property);
}

void KOVBeanForm::addObject(const char16_t* property, const KOVObject& value)
{
    writeXMLObjectProperty(buffer.text(), value, property);
}

void KOVBeanForm::addStringArray(const char16_t* property, const std::list<UnicodeString>& value)
{
    writeXMLStringArrayProperty(buffer.text(), value, property);
}

UnicodeString KOVBeanForm::xml()
{
    // The end must be written before the result is taken, or the element would stay open.
    writeXMLObjectEnd(buffer.text());
    return buffer.result();
}
