/*
 * Describes a policy as a self-contained value: texts, the activation time and a list of error
 * texts, held by value. KOVDomain embeds one, so copying or assigning a domain copies all of this
 * as well. A policy that holds no value is told by the flag inherited from KOVObject, not by empty
 * texts.
 */
#ifndef KOVPOLICYINFO_H
#define KOVPOLICYINFO_H

#include <cstdint>
#include <list>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVCalendar.h"

class KOVPropertyForm;

// The automation policy that is active in a domain.
class KOVCORE_API KOVPolicyInfo : public KOVObject {
public:
    KOVPolicyInfo();
    KOVPolicyInfo(const KOVPolicyInfo& other);
    // Copies the type code and the initialized flag with the rest, so an uninitialized source
    // makes the target uninitialized.
    KOVPolicyInfo& operator=(const KOVPolicyInfo& other) = default;

    icu::UnicodeString getAutomationDomainName() const;
    icu::UnicodeString getFilename() const;
    KOVCalendar getPolicyActivationTime() const;
    icu::UnicodeString getPolicyAuthor() const;
    icu::UnicodeString getPolicyDescription() const;
    icu::UnicodeString getPolicyName() const;
    icu::UnicodeString getPolicyToken() const;
    icu::UnicodeString getSafeVersion() const;
    // Returns a copy of the whole list; adding to it does not change the policy until it is passed
    // to setPolicyErrors().
    std::list<icu::UnicodeString> getPolicyErrors() const;

    void setAutomationDomainName(const icu::UnicodeString& automationDomainName);
    void setFilename(const icu::UnicodeString& filename);
    void setPolicyActivationTime(const KOVCalendar& policyActivationTime);
    void setPolicyAuthor(const icu::UnicodeString& policyAuthor);
    void setPolicyDescription(const icu::UnicodeString& policyDescription);
    void setPolicyName(const icu::UnicodeString& policyName);
    void setPolicyToken(const icu::UnicodeString& policyToken);
    void setSafeVersion(const icu::UnicodeString& safeVersion);
    void setPolicyErrors(const std::list<icu::UnicodeString>& policyErrors);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVPolicyInfo& lhs, const KOVPolicyInfo& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    // Has no initializer, so each constructor must set it.
    std::int32_t type;
    icu::UnicodeString automationDomainName;
    icu::UnicodeString filename;
    // Starts at the current time when default-constructed, so an unknown activation time needs
    // setNotInitialized() to be told from a real one.
    KOVCalendar policyActivationTime;
    icu::UnicodeString policyAuthor;
    icu::UnicodeString policyDescription;
    icu::UnicodeString policyName;
    icu::UnicodeString policyToken;
    icu::UnicodeString safeVersion;
    // A standard list, not a KOVModelList: it has no initialized flag, so having no errors can be
    // shown only by its being empty.
    std::list<icu::UnicodeString> policyErrors;
};

KOVCORE_API bool operator==(const KOVPolicyInfo& lhs, const KOVPolicyInfo& rhs);
KOVCORE_API bool operator!=(const KOVPolicyInfo& lhs, const KOVPolicyInfo& rhs);

#endif
