/*
 * Gathers what is published about one resource into a single value, which KOVResourceEvent carries
 * when the resource is reported. The four key texts identify it, and matchResourceKey compares
 * them with a KOVResourceKey, while matchFilter tests the resource against filter criteria. Other
 * resources appear only as keys held by value, so no pointer ties the lifetime of one resource to
 * another. Getters return by value, so changes go in through the setters.
 */
#ifndef KOVRESOURCE_H
#define KOVRESOURCE_H

#include <cstdint>
#include <list>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVFilterCriteria.h"
#include "KOVFilterCriteriaList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceKey.h"
#include "KOVPropertyList.h"
#include "KOVRequestList.h"

class KOVPropertyForm;

// A published automation resource: its key, states, descriptive texts, flags,
// properties, pending requests and references to other resources. It decides
// itself whether it passes a filter or a key selection.
class KOVCORE_API KOVResource : public KOVObject {
public:
    KOVResource();
    // Same argument order as the constructor of KOVResourceKey: domain, node, name, class. All
    // four have one type, so swapped arguments compile and yield a resource that names something
    // else.
    KOVResource(const icu::UnicodeString& domainName, const icu::UnicodeString& nodeName,
                const icu::UnicodeString& resourceName, const icu::UnicodeString& resourceClass);
    KOVResource(const KOVResource& other);
    // Publishing hands resources on by value: a move takes the texts and
    // lists over instead of copying them.
    KOVResource(KOVResource&& other) noexcept;
    KOVResource& operator=(const KOVResource& other) = default;
    // Works member by member, and a member without a move of its own is copied: KOVResourceKey
    // declares only copy operations, so both keys are copied while the texts are moved. The source
    // stays valid but its contents are unspecified; set its fields again before reading them.
    KOVResource& operator=(KOVResource&& other) = default;

    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getNodeName() const;
    icu::UnicodeString getResourceName() const;
    icu::UnicodeString getResourceClass() const;
    icu::UnicodeString getObservedState() const;
    icu::UnicodeString getDesiredDefaultState() const;
    icu::UnicodeString getDesiredState() const;
    icu::UnicodeString getCompoundState() const;
    icu::UnicodeString getDescription() const;
    icu::UnicodeString getDisplayString() const;
    icu::UnicodeString getResourceType() const;
    icu::UnicodeString getGroupClass() const;
    icu::UnicodeString getOwner() const;
    icu::UnicodeString getInfoLink() const;
    int getAvailabilityTarget() const;
    bool getIncludedForAutomation() const;
    bool getMergeProperties() const;
    KOVResourceKey getReferencedResourceKey() const;
    // Each call returns a new list. Keep the result in a variable before iterating, because
    // begin() from one call and end() from another belong to different lists and must not be
    // compared.
    std::list<icu::UnicodeString> getOperationalState() const;
    KOVPropertyList getProperties() const;
    KOVRequestList getRequests() const;
    KOVResourceKey getPreferredMember() const;

    void setDomainName(const icu::UnicodeString& domainName);
    void setNodeName(const icu::UnicodeString& nodeName);
    void setResourceName(const icu::UnicodeString& resourceName);
    void setResourceClass(const icu::UnicodeString& resourceClass);
    void setObservedState(const icu::UnicodeString& observedState);
    void setDesiredDefaultState(const icu::UnicodeString& desiredDefaultState);
    void setDesiredState(const icu::UnicodeString& desiredState);
    void setCompoundState(const icu::UnicodeString& compoundState);
    void setDescription(const icu::UnicodeString& description);
    void setDisplayString(const icu::UnicodeString& displayString);
    void setResourceType(const icu::UnicodeString& resourceType);
    void setGroupClass(const icu::UnicodeString& groupClass);
    void setOwner(const icu::UnicodeString& owner);
    void setInfoLink(const icu::UnicodeString& infoLink);
    void setAvailabilityTarget(const int& availabilityTarget);
    void setIncludedForAutomation(const bool& includedForAutomation);
    void setMergeProperties(const bool& mergeProperties);
    void setReferencedResourceKey(const KOVResourceKey& referencedResourceKey);
    void setOperationalState(const std::list<icu::UnicodeString>& operationalState);
    void setProperties(const KOVPropertyList& properties);
    // Replaces the whole list of requests. To add one, take the list from getRequests, extend it
    // and pass it back here.
    void setRequests(const KOVRequestList& requests);
    void setPreferredMember(const KOVResourceKey& preferredMember);

    int getType() const;
    bool isOfType(int type) const;

    // The criteria combine by AND; one of a name this class does not test rejects.
    bool matchFilter(const KOVFilterCriteria& criteria) const;
    bool matchFilter(const KOVFilterCriteriaList& criteriaList) const;
    // Domain, node, class and name equal the key's; the keys combine by OR.
    bool matchResourceKey(const KOVResourceKey& key) const;
    bool matchResourceKeys(const KOVResourceKeyList& keys) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    // Only equality may read the private fields. A field added to the class takes part in the
    // comparison only once the operator's body names it, whereas the defaulted assignments pick it
    // up by themselves.
    friend KOVCORE_API bool operator==(const KOVResource& lhs, const KOVResource& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    std::int32_t type;
    icu::UnicodeString domainName;
    icu::UnicodeString nodeName;
    icu::UnicodeString resourceName;
    icu::UnicodeString resourceClass;
    icu::UnicodeString observedState;
    icu::UnicodeString desiredDefaultState;
    icu::UnicodeString desiredState;
    icu::UnicodeString compoundState;
    icu::UnicodeString description;
    icu::UnicodeString displayString;
    icu::UnicodeString resourceType;
    icu::UnicodeString groupClass;
    icu::UnicodeString owner;
    icu::UnicodeString infoLink;
    // The number and the two flags after it have no initializer, nor has the type code, so each
    // constructor has to give them a value; reading them unset would be undefined.
    int availabilityTarget;
    bool includedForAutomation;
    bool mergeProperties;
    KOVResourceKey referencedResourceKey;
    // Order and duplicates are kept. Comparing two such lists with == depends on order: one
    // holding A, B differs from one holding B, A.
    std::list<icu::UnicodeString> operationalState;
    KOVPropertyList properties;
    KOVRequestList requests;
    KOVResourceKey preferredMember;
};

KOVCORE_API bool operator==(const KOVResource& lhs, const KOVResource& rhs);
KOVCORE_API bool operator!=(const KOVResource& lhs, const KOVResource& rhs);

#endif
