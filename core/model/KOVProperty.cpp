/*
 * Holds a name and value pair that starts out at EMPTY_VALUE and can be written as text or as bean
 * XML. Both outputs run through writeProperties, which feeds the two fields to whichever form the
 * caller made. Equality looks at name and value, not at the type code or the KOVObject part.
 */
#include "KOVProperty.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 7;

} // namespace

KOVProperty::KOVProperty() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

KOVProperty::KOVProperty(const UnicodeString& name, const UnicodeString& value)
    : KOVObject(), type(TYPE_CODE)
{
    reset();
    this->name = name;
    this->value = value;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVProperty::KOVProperty(const KOVProperty& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Must follow the assignment above, which also copies the source's KOVObject part; a fresh one
    // replaces it here.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVProperty::getName() const
{
    return name;
}

UnicodeString KOVProperty::getValue() const
{
    return value;
}

void KOVProperty::setName(const UnicodeString& name)
{
    // The parameter hides the field, so this-> is needed to reach it.
    this->name = name;
}

void KOVProperty::setValue(const UnicodeString& value)
{
    this->value = value;
}

int KOVProperty::getType() const
{
    return type;
}

bool KOVProperty::isOfType(int type) const
{
    return this->type == type;
}

UnicodeString KOVProperty::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVProperty::toXML() const
{
    KOVBeanForm form(u"KOVProperty");
    writeProperties(form);
    return form.xml();
}

void KOVProperty::reset()
{
    name = EMPTY_VALUE;
    value = EMPTY_VALUE;
}

// Shared by toString and toXML, so a field added here goes to both.
void KOVProperty::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"name", name);
    form.addString(u"value", value);
}

bool operator==(const KOVProperty& lhs, const KOVProperty& rhs)
{
    return lhs.name == rhs.name && lhs.value == rhs.value;
}

bool operator!=(const KOVProperty& lhs, const KOVProperty& rhs)
{
    return !(lhs == rhs);
}
