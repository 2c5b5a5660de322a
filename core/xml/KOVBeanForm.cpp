#include "KOVBeanForm.h"

#include "KOVXMLWriter.h"

using icu::UnicodeString;

KOVBeanForm::KOVBeanForm(const UnicodeString& className) : element(writeXMLObjectStart(className))
{
}

void KOVBeanForm::addString(const char16_t* property, const UnicodeString& value)
{
    element += writeXMLStringProperty(value, property);
}

void KOVBeanForm::addInt(const char16_t* property, int value)
{
    element += writeXMLIntProperty(value, property);
}

void KOVBeanForm::addBoolean(const char16_t* property, bool value)
{
    element += writeXMLBooleanProperty(value, property);
}

void KOVBeanForm::addObject(const char16_t* property, const KOVObject& value)
{
    element += writeXMLObjectProperty(value, property);
}

void KOVBeanForm::addStringArray(const char16_t* property, const std::list<UnicodeString>& value)
{
    element += writeXMLStringArrayProperty(value, property);
}

UnicodeString KOVBeanForm::xml() const
{
    return element + writeXMLObjectEnd();
}
