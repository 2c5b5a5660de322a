/*
 * Holds the data of a policy in fields with getters and setters, and renders them as text or bean
 * XML. A new object starts from reset(), which marks the activation time as holding no value.
 * toString and toXML each create a form, let writeProperties fill it and return the result, so a
 * field added there reaches both. A new field also needs its place in reset() and operator==,
 * while copying picks it up through the defaulted assignment.
 */
#include "KOVPolicyInfo.h"

#include "KOVBeanForm.h"
#include "KOVCalendarEquality.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 10;

} // namespace

KOVPolicyInfo::KOVPolicyInfo() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVPolicyInfo::KOVPolicyInfo(const KOVPolicyInfo& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Replaces the flag that the assignment has just taken from the source, so a copy of an
    // uninitialized policy counts as initialized.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVPolicyInfo::getAutomationDomainName() const
{
    return automationDomainName;
}

UnicodeString KOVPolicyInfo::getFilename() const
{
    return filename;
}

KOVCalendar KOVPolicyInfo::getPolicyActivationTime() const
{
    return policyActivationTime;
}

UnicodeString KOVPolicyInfo::getPolicyAuthor() const
{
    return policyAuthor;
}

UnicodeString KOVPolicyInfo::getPolicyDescription() const
{
    return policyDescription;
}

UnicodeString KOVPolicyInfo::getPolicyName() const
{
    return policyName;
}

UnicodeString KOVPolicyInfo::getPolicyToken() const
{
    return policyToken;
}

UnicodeString KOVPolicyInfo::getSafeVersion() const
{
    return safeVersion;
}

// Returns a copy, so changes to it do not reach this object; a changed list has to go back through
// setPolicyErrors.
std::list<UnicodeString> KOVPolicyInfo::getPolicyErrors() const
{
    return policyErrors;
}

void KOVPolicyInfo::setAutomationDomainName(const UnicodeString& automationDomainName)
{
    this->automationDomainName = automationDomainName;
}

void KOVPolicyInfo::setFilename(const UnicodeString& filename)
{
    this->filename = filename;
}

void KOVPolicyInfo::setPolicyActivationTime(const KOVCalendar& policyActivationTime)
{
    this->policyActivationTime = policyActivationTime;
}

void KOVPolicyInfo::setPolicyAuthor(const UnicodeString& policyAuthor)
{
    this->policyAuthor = policyAuthor;
}

void KOVPolicyInfo::setPolicyDescription(const UnicodeString& policyDescription)
{
    this->policyDescription = policyDescription;
}

void KOVPolicyInfo::setPolicyName(const UnicodeString& policyName)
{
    this->policyName = policyName;
}

void KOVPolicyInfo::setPolicyToken(const UnicodeString& policyToken)
{
    this->policyToken = policyToken;
}

void KOVPolicyInfo::setSafeVersion(const UnicodeString& safeVersion)
{
    this->safeVersion = safeVersion;
}

void KOVPolicyInfo::setPolicyErrors(const std::list<UnicodeString>& policyErrors)
{
    this->policyErrors = policyErrors;
}

int KOVPolicyInfo::getType() const
{
    return type;
}

bool KOVPolicyInfo::isOfType(int type) const
{
    // The parameter hides the field: without this-> it would be compared with itself and every
    // type would be accepted.
    return this->type == type;
}

UnicodeString KOVPolicyInfo::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVPolicyInfo::toXML() const
{
    KOVBeanForm form(u"KOVPolicyInfo");
    writeProperties(form);
    return form.xml();
}

void KOVPolicyInfo::reset()
{
    automationDomainName = EMPTY_VALUE;
    filename = EMPTY_VALUE;
    policyActivationTime = KOVCalendar();
    // Has to come after the assignment, which would otherwise replace the mark with the flag of
    // the new calendar. Until a time is set, the text form shows "null" and the bean XML form
    // leaves the property out.
    setNotInitialized(policyActivationTime);
    policyAuthor = EMPTY_VALUE;
    policyDescription = EMPTY_VALUE;
    policyName = EMPTY_VALUE;
    policyToken = EMPTY_VALUE;
    safeVersion = EMPTY_VALUE;
    policyErrors.clear();
}

void KOVPolicyInfo::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"automationDomainName", automationDomainName);
    form.addString(u"filename", filename);
    // The one property that is a model object with a flag of its own, so it goes through addObject
    // and not addString.
    form.addObject(u"policyActivationTime", policyActivationTime);
    form.addString(u"policyAuthor", policyAuthor);
    form.addString(u"policyDescription", policyDescription);
    form.addString(u"policyName", policyName);
    form.addString(u"policyToken", policyToken);
    form.addString(u"safeVersion", safeVersion);
    form.addStringArray(u"policyErrors", policyErrors);
}

// Compares the nine data fields only. The type and the policy's own initialized flag are left out,
// so two policies can be equal although one is marked as holding no value. The errors must agree
// in order as well as in content.
bool operator==(const KOVPolicyInfo& lhs, const KOVPolicyInfo& rhs)
{
    return lhs.automationDomainName == rhs.automationDomainName && lhs.filename == rhs.filename &&
           lhs.policyActivationTime == rhs.policyActivationTime && lhs.policyAuthor == rhs.policyAuthor &&
           lhs.policyDescription == rhs.policyDescription && lhs.policyName == rhs.policyName &&
           lhs.policyToken == rhs.policyToken && lhs.safeVersion == rhs.safeVersion &&
           lhs.policyErrors == rhs.policyErrors;
}

bool operator!=(const KOVPolicyInfo& lhs, const KOVPolicyInfo& rhs)
{
    return !(lhs == rhs);
}
