/*
 * Builds, compares and prints a key made of four texts. Every constructor fixes the type code, and
 * the texts start from EMPTY_VALUE or from a source key. Text and XML output both run through
 * writeProperties, so they show the same fields in the same order.
 */
#include "KOVResourceKey.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

// isOfType tells classes apart by this number, so it must stay distinct: KOVTest uses 3,
// KOVResourceEvent 11 and KOVResourceToResourceRelation 15.
constexpr std::int32_t TYPE_CODE = 2;

} // namespace

KOVResourceKey::KOVResourceKey() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

KOVResourceKey::KOVResourceKey(const UnicodeString& domainName, const UnicodeString& nodeName,
                               const UnicodeString& resourceName, const UnicodeString& resourceClass)
    : KOVObject(), type(TYPE_CODE)
{
    // All four texts are overwritten below; the reset matters for a field added later that has no
    // parameter.
    reset();
    this->domainName = domainName;
    this->nodeName = nodeName;
    this->resourceName = resourceName;
    this->resourceClass = resourceClass;
}

// Every field as the source holds it; the copy itself holds a value and is a key.
KOVResourceKey::KOVResourceKey(const KOVResourceKey& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Must follow the assignment above, which also copied the source's base part; a fresh
    // KOVObject replaces a mark for holding no value.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVResourceKey::getDomainName() const
{
    return domainName;
}

UnicodeString KOVResourceKey::getNodeName() const
{
    return nodeName;
}

UnicodeString KOVResourceKey::getResourceName() const
{
    return resourceName;
}

UnicodeString KOVResourceKey::getResourceClass() const
{
    return resourceClass;
}

void KOVResourceKey::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVResourceKey::setNodeName(const UnicodeString& nodeName)
{
    this->nodeName = nodeName;
}

void KOVResourceKey::setResourceName(const UnicodeString& resourceName)
{
    this->resourceName = resourceName;
}

void KOVResourceKey::setResourceClass(const UnicodeString& resourceClass)
{
    this->resourceClass = resourceClass;
}

int KOVResourceKey::getType() const
{
    return type;
}

bool KOVResourceKey::isOfType(int type) const
{
    // Without this-> the parameter would be compared with itself and every code would match.
    return this->type == type;
}

UnicodeString KOVResourceKey::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVResourceKey::toXML() const
{
    KOVBeanForm form(u"KOVResourceKey");
    writeProperties(form);
    return form.xml();
}

void KOVResourceKey::reset()
{
    domainName = EMPTY_VALUE;
    nodeName = EMPTY_VALUE;
    resourceName = EMPTY_VALUE;
    resourceClass = EMPTY_VALUE;
}

void KOVResourceKey::writeProperties(KOVPropertyForm& form) const
{
    // A new field belongs here, in reset and in operator==.
    form.addString(u"domainName", domainName);
    form.addString(u"nodeName", nodeName);
    form.addString(u"resourceName", resourceName);
    form.addString(u"resourceClass", resourceClass);
}

bool operator==(const KOVResourceKey& lhs, const KOVResourceKey& rhs)
{
    // Compares code units, so "DB" and "db" name different resources. Type and base state do not
    // count.
    return lhs.domainName == rhs.domainName && lhs.nodeName == rhs.nodeName &&
           lhs.resourceName == rhs.resourceName && lhs.resourceClass == rhs.resourceClass;
}

bool operator!=(const KOVResourceKey& lhs, const KOVResourceKey& rhs)
{
    return !(lhs == rhs);
}
