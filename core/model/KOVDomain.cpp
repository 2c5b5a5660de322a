/*
 * Holds the record of one automation domain and turns it into text or XML. The default and the
 * name constructor run reset() to bring the fields to a defined start, whereas the copy
 * constructor fills them by assignment and then restores the object's own state. toString() and
 * toXML() pass different forms to the same writeProperties(), so both hand over the same
 * properties in the same order. A new field therefore has to be added to reset(),
 * writeProperties() and operator==; the defaulted assignment, and with it copying, picks it up by
 * itself.
 */
#include "KOVDomain.h"

#include "KOVBeanForm.h"
#include "KOVCalendarEquality.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

// Tells a domain from other model types through getType() and isOfType(); KOVEvent uses 9 and
// KOVDomainEvent 12, so the codes must stay distinct.
constexpr std::int32_t TYPE_CODE = 8;

} // namespace

KOVDomain::KOVDomain() : KOVObject(), type(TYPE_CODE)
{
    // logAttentionRequired has no initializer of its own, so without this call it would be
    // indeterminate.
    reset();
}

KOVDomain::KOVDomain(const UnicodeString& domainName)
    : KOVObject(), type(TYPE_CODE)
{
    reset();
    // Has to follow reset(), which would overwrite the name with EMPTY_VALUE; this-> is needed
    // because the parameter hides the field.
    this->domainName = domainName;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVDomain::KOVDomain(const KOVDomain& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // The assignment above also copied the base part, including a mark that the source holds no
    // value; a fresh KOVObject replaces it. Copying an unset domain thus gives a set one, while
    // its nested members keep their marks.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

// Returns a copy, like the other getters, so a change to the result has to go back through the
// setter.
UnicodeString KOVDomain::getDomainName() const
{
    return domainName;
}

UnicodeString KOVDomain::getDomainState() const
{
    return domainState;
}

UnicodeString KOVDomain::getDomainType() const
{
    return domainType;
}

UnicodeString KOVDomain::getAdapterProductName() const
{
    return adapterProductName;
}

UnicodeString KOVDomain::getAdapterVersion() const
{
    return adapterVersion;
}

UnicodeString KOVDomain::getAdapterLocation() const
{
    return adapterLocation;
}

UnicodeString KOVDomain::getAutomationProductName() const
{
    return automationProductName;
}

UnicodeString KOVDomain::getAutomationVersion() const
{
    return automationVersion;
}

UnicodeString KOVDomain::getAutomationLocation() const
{
    return automationLocation;
}

UnicodeString KOVDomain::getAdapterCapabilityXML() const
{
    return adapterCapabilityXML;
}

UnicodeString KOVDomain::getCommunicationState() const
{
    return communicationState;
}

bool KOVDomain::getLogAttentionRequired() const
{
    return logAttentionRequired;
}

KOVCalendar KOVDomain::getAdapterStartupTime() const
{
    return adapterStartupTime;
}

KOVCalendar KOVDomain::getAutomationStartupTime() const
{
    return automationStartupTime;
}

KOVPolicyInfo KOVDomain::getPolicyInfo() const
{
    return policyInfo;
}

KOVPropertyList KOVDomain::getProperties() const
{
    return properties;
}

void KOVDomain::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVDomain::setDomainState(const UnicodeString& domainState)
{
    this->domainState = domainState;
}

void KOVDomain::setDomainType(const UnicodeString& domainType)
{
    this->domainType = domainType;
}

void KOVDomain::setAdapterProductName(const UnicodeString& adapterProductName)
{
    this->adapterProductName = adapterProductName;
}

void KOVDomain::setAdapterVersion(const UnicodeString& adapterVersion)
{
    this->adapterVersion = adapterVersion;
}

void KOVDomain::setAdapterLocation(const UnicodeString& adapterLocation)
{
    this->adapterLocation = adapterLocation;
}

void KOVDomain::setAutomationProductName(const UnicodeString& automationProductName)
{
    this->automationProductName = automationProductName;
}

void KOVDomain::setAutomationVersion(const UnicodeString& automationVersion)
{
    this->automationVersion = automationVersion;
}

void KOVDomain::setAutomationLocation(const UnicodeString& automationLocation)
{
    this->automationLocation = automationLocation;
}

void KOVDomain::setAdapterCapabilityXML(const UnicodeString& adapterCapabilityXML)
{
    this->adapterCapabilityXML = adapterCapabilityXML;
}

void KOVDomain::setCommunicationState(const UnicodeString& communicationState)
{
    this->communicationState = communicationState;
}

void KOVDomain::setLogAttentionRequired(const bool& logAttentionRequired)
{
    this->logAttentionRequired = logAttentionRequired;
}

// Assignment takes the argument's mark along with its value, so passing an initialized calendar
// ends the unset state left by reset().
void KOVDomain::setAdapterStartupTime(const KOVCalendar& adapterStartupTime)
{
    this->adapterStartupTime = adapterStartupTime;
}

void KOVDomain::setAutomationStartupTime(const KOVCalendar& automationStartupTime)
{
    this->automationStartupTime = automationStartupTime;
}

void KOVDomain::setPolicyInfo(const KOVPolicyInfo& policyInfo)
{
    this->policyInfo = policyInfo;
}

void KOVDomain::setProperties(const KOVPropertyList& properties)
{
    this->properties = properties;
}

int KOVDomain::getType() const
{
    return type;
}

// Exact match on the code: isOfType(8) is true and any other number gives false, with no regard to
// base classes.
bool KOVDomain::isOfType(int type) const
{
    return this->type == type;
}

UnicodeString KOVDomain::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVDomain::toXML() const
{
    // Only the XML form is given a class name; the text form is built without one.
    KOVBeanForm form(u"KOVDomain");
    writeProperties(form);
    return form.xml();
}

// Leaves type alone, as the constructors set it in their initializer lists before calling this.
void KOVDomain::reset()
{
    domainName = EMPTY_VALUE;
    domainState = EMPTY_VALUE;
    domainType = EMPTY_VALUE;
    adapterProductName = EMPTY_VALUE;
    adapterVersion = EMPTY_VALUE;
    adapterLocation = EMPTY_VALUE;
    automationProductName = EMPTY_VALUE;
    automationVersion = EMPTY_VALUE;
    automationLocation = EMPTY_VALUE;
    adapterCapabilityXML = EMPTY_VALUE;
    communicationState = EMPTY_VALUE;
    logAttentionRequired = false;
    adapterStartupTime = KOVCalendar();
    // Marked after the assignment, because assignment brings the new calendar's own mark and would
    // undo an earlier one. The other three nested members follow the same order.
    setNotInitialized(adapterStartupTime);
    automationStartupTime = KOVCalendar();
    setNotInitialized(automationStartupTime);
    policyInfo = KOVPolicyInfo();
    setNotInitialized(policyInfo);
    properties = KOVPropertyList();
    setNotInitialized(properties);
}

// Property names are literals, so renaming a field leaves the output unchanged. The type code is
// not written.
void KOVDomain::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"domainName", domainName);
    form.addString(u"domainState", domainState);
    form.addString(u"domainType", domainType);
    form.addString(u"adapterProductName", adapterProductName);
    form.addString(u"adapterVersion", adapterVersion);
    form.addString(u"adapterLocation", adapterLocation);
    form.addString(u"automationProductName", automationProductName);
    form.addString(u"automationVersion", automationVersion);
    form.addString(u"automationLocation", automationLocation);
    form.addString(u"adapterCapabilityXML", adapterCapabilityXML);
    form.addString(u"communicationState", communicationState);
    form.addBoolean(u"logAttentionRequired", logAttentionRequired);
    form.addObject(u"adapterStartupTime", adapterStartupTime);
    form.addObject(u"automationStartupTime", automationStartupTime);
    form.addObject(u"policyInfo", policyInfo);
    form.addObject(u"properties", properties);
}

// Compares the sixteen data fields and stops at the first difference. Neither type nor the
// domain's own unset mark is compared, so an unset domain equals a set one with the same fields.
bool operator==(const KOVDomain& lhs, const KOVDomain& rhs)
{
    return lhs.domainName == rhs.domainName && lhs.domainState == rhs.domainState &&
           lhs.domainType == rhs.domainType && lhs.adapterProductName == rhs.adapterProductName &&
           lhs.adapterVersion == rhs.adapterVersion && lhs.adapterLocation == rhs.adapterLocation &&
           lhs.automationProductName == rhs.automationProductName &&
           lhs.automationVersion == rhs.automationVersion &&
           lhs.automationLocation == rhs.automationLocation &&
           lhs.adapterCapabilityXML == rhs.adapterCapabilityXML &&
           lhs.communicationState == rhs.communicationState &&
           lhs.logAttentionRequired == rhs.logAttentionRequired &&
           lhs.adapterStartupTime == rhs.adapterStartupTime &&
           lhs.automationStartupTime == rhs.automationStartupTime && lhs.policyInfo == rhs.policyInfo &&
           lhs.properties == rhs.properties;
}

bool operator!=(const KOVDomain& lhs, const KOVDomain& rhs)
{
    return !(lhs == rhs);
}
