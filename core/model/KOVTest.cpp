/*
 * Implements a value object that holds one field of each kind the forms can write here: text,
 * nested object, nested list, integer and boolean. The constructor resets all of them, setters
 * replace them one at a time, and both printing methods pass them through writeProperties to a
 * form that renders the result.
 */
#include "KOVTest.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

// Returned by getType and matched by isOfType; it has to differ from the codes of other classes,
// such as 2 for KOVResourceKey.
constexpr std::int32_t TYPE_CODE = 3;

} // namespace

KOVTest::KOVTest() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVTest::KOVTest(const KOVTest& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Replaces the outer object's base part only, so property and propertyList keep the state they
    // were copied with. It has to come after the assignment, which would otherwise bring the
    // source's state back.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVTest::getDomainName() const
{
    return domainName;
}

UnicodeString KOVTest::getNodeName() const
{
    return nodeName;
}

UnicodeString KOVTest::getResourceName() const
{
    return resourceName;
}

UnicodeString KOVTest::getResourceClass() const
{
    return resourceClass;
}

KOVProperty KOVTest::getProperty() const
{
    return property;
}

KOVPropertyList KOVTest::getPropertyList() const
{
    return propertyList;
}

int KOVTest::getTestint() const
{
    return testint;
}

bool KOVTest::getTestbool() const
{
    return testbool;
}

void KOVTest::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVTest::setNodeName(const UnicodeString& nodeName)
{
    this->nodeName = nodeName;
}

void KOVTest::setResourceName(const UnicodeString& resourceName)
{
    this->resourceName = resourceName;
}

void KOVTest::setResourceClass(const UnicodeString& resourceClass)
{
    this->resourceClass = resourceClass;
}

void KOVTest::setProperty(const KOVProperty& property)
{
    this->property = property;
}

void KOVTest::setPropertyList(const KOVPropertyList& propertyList)
{
    this->propertyList = propertyList;
}

void KOVTest::setTestint(const int& testint)
{
    this->testint = testint;
}

void KOVTest::setTestbool(const bool& testbool)
{
    this->testbool = testbool;
}

int KOVTest::getType() const
{
    return type;
}

bool KOVTest::isOfType(int type) const
{
    // this-> is needed because the parameter hides the member.
    return this->type == type;
}

UnicodeString KOVTest::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVTest::toXML() const
{
    KOVBeanForm form(u"KOVTest");
    writeProperties(form);
    return form.xml();
}

void KOVTest::reset()
{
    domainName = EMPTY_VALUE;
    nodeName = EMPTY_VALUE;
    resourceName = EMPTY_VALUE;
    resourceClass = EMPTY_VALUE;
    // First a fresh value, then the mark: the assignment replaces the member as a whole, so a mark
    // set earlier could be lost. The list below follows the same order.
    property = KOVProperty();
    setNotInitialized(property);
    propertyList = KOVPropertyList();
    setNotInitialized(propertyList);
    // An untouched object reports -1, which keeps it apart from one set to 0.
    testint = -1;
    testbool = false;
}

// The add call must suit the field's kind. The order here is the order in which either form
// receives the fields.
void KOVTest::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"domainName", domainName);
    form.addString(u"nodeName", nodeName);
    form.addString(u"resourceName", resourceName);
    form.addString(u"resourceClass", resourceClass);
    form.addObject(u"property", property);
    form.addObject(u"propertyList", propertyList);
    form.addInt(u"testint", testint);
    form.addBoolean(u"testbool", testbool);
}

bool operator==(const KOVTest& lhs, const KOVTest& rhs)
{
    // Nested members are compared by their own operators. The type code is left out, so a field
    // added to the class counts only once it is listed here.
    return lhs.domainName == rhs.domainName && lhs.nodeName == rhs.nodeName &&
           lhs.resourceName == rhs.resourceName && lhs.resourceClass == rhs.resourceClass &&
           lhs.property == rhs.property && lhs.propertyList == rhs.propertyList &&
           lhs.testint == rhs.testint && lhs.testbool == rhs.testbool;
}

bool operator!=(const KOVTest& lhs, const KOVTest& rhs)
{
    return !(lhs == rhs);
}
