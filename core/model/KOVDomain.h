/*
 * Gathers what is reported about a domain into one value object that owns its parts: texts, a
 * flag, calendars, a policy and a property list. Setters take their argument by reference and
 * getters hand back copies, so a caller changes a nested part by fetching it, altering the copy
 * and setting it again. The nested records are model objects too, and each has an initialized flag
 * of its own beside the domain's.
 */
#ifndef KOVDOMAIN_H
#define KOVDOMAIN_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVCalendar.h"
#include "KOVPolicyInfo.h"
#include "KOVPropertyList.h"

// A forward declaration is enough, since the form is only named as a reference parameter here;
// users of this header do not depend on its definition.
class KOVPropertyForm;

// The automation domain that the adapter reports: its state, the adapter and the
// automation product, the adapter's capability document, the policy in force.
class KOVCORE_API KOVDomain : public KOVObject {
public:
    KOVDomain();
    // Explicit, so that a bare string is not turned into a domain where one is expected, as in
    // KOVDomainEvent::setDomain().
    explicit KOVDomain(const icu::UnicodeString& domainName);
    KOVDomain(const KOVDomain& other);
    // Memberwise, so the initialized flag travels too: assigning a domain that holds no value
    // leaves the target without one.
    KOVDomain& operator=(const KOVDomain& other) = default;

    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getDomainState() const;
    icu::UnicodeString getDomainType() const;
    icu::UnicodeString getAdapterProductName() const;
    icu::UnicodeString getAdapterVersion() const;
    icu::UnicodeString getAdapterLocation() const;
    icu::UnicodeString getAutomationProductName() const;
    icu::UnicodeString getAutomationVersion() const;
    icu::UnicodeString getAutomationLocation() const;
    icu::UnicodeString getAdapterCapabilityXML() const;
    icu::UnicodeString getCommunicationState() const;
    bool getLogAttentionRequired() const;
    // The copy constructor of KOVCalendar makes the returned calendar count as initialized, so
    // this result cannot tell whether the stored time was marked as holding no value.
    KOVCalendar getAdapterStartupTime() const;
    KOVCalendar getAutomationStartupTime() const;
    KOVPolicyInfo getPolicyInfo() const;
    KOVPropertyList getProperties() const;

    void setDomainName(const icu::UnicodeString& domainName);
    void setDomainState(const icu::UnicodeString& domainState);
    void setDomainType(const icu::UnicodeString& domainType);
    void setAdapterProductName(const icu::UnicodeString& adapterProductName);
    void setAdapterVersion(const icu::UnicodeString& adapterVersion);
    void setAdapterLocation(const icu::UnicodeString& adapterLocation);
    void setAutomationProductName(const icu::UnicodeString& automationProductName);
    void setAutomationVersion(const icu::UnicodeString& automationVersion);
    void setAutomationLocation(const icu::UnicodeString& automationLocation);
    void setAdapterCapabilityXML(const icu::UnicodeString& adapterCapabilityXML);
    void setCommunicationState(const icu::UnicodeString& communicationState);
    void setLogAttentionRequired(const bool& logAttentionRequired);
    void setAdapterStartupTime(const KOVCalendar& adapterStartupTime);
    void setAutomationStartupTime(const KOVCalendar& automationStartupTime);
    void setPolicyInfo(const KOVPolicyInfo& policyInfo);
    void setProperties(const KOVPropertyList& properties);

    // KOVObject does not declare the type queries, so they can be called only where the static
    // type is known to be KOVDomain.
    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVDomain& lhs, const KOVDomain& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    // This and logAttentionRequired are plain scalars without initializers, so each constructor
    // has to give them a value.
    std::int32_t type;
    icu::UnicodeString domainName;
    icu::UnicodeString domainState;
    icu::UnicodeString domainType;
    icu::UnicodeString adapterProductName;
    icu::UnicodeString adapterVersion;
    icu::UnicodeString adapterLocation;
    icu::UnicodeString automationProductName;
    icu::UnicodeString automationVersion;
    icu::UnicodeString automationLocation;
    icu::UnicodeString adapterCapabilityXML;
    icu::UnicodeString communicationState;
    bool logAttentionRequired;
    // Default construction of a calendar takes the current time, not zero; a time that is not
    // known has to be marked with setNotInitialized().
    KOVCalendar adapterStartupTime;
    KOVCalendar automationStartupTime;
    KOVPolicyInfo policyInfo;
    KOVPropertyList properties;
};

KOVCORE_API bool operator==(const KOVDomain& lhs, const KOVDomain& rhs);
KOVCORE_API bool operator!=(const KOVDomain& lhs, const KOVDomain& rhs);

#endif
