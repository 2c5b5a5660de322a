/*
 * Holds the names, states, keys and lists that describe one resource, and answers whether it fits
 * a filter or a key. Filters and keys follow different rules: matchFilter goes through the
 * matchers of the criteria, by criterion name, while matchResourceKey compares all four key parts
 * exactly. The list forms build on the single ones, with every criterion required but one matching
 * key enough. Start values come from reset(), and both output forms are fed by writeProperties.
 */
#include "KOVResource.h"

#include <utility>

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 1;

} // namespace

KOVResource::KOVResource() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

// Fills only the four fields that matchResourceKey compares; the states, nested keys and lists
// stay as reset() leaves them.
KOVResource::KOVResource(const UnicodeString& domainName, const UnicodeString& nodeName,
                         const UnicodeString& resourceName, const UnicodeString& resourceClass)
    : KOVObject(), type(TYPE_CODE)
{
    // Has to run before the assignments, because it sets these four names to EMPTY_VALUE as well.
    reset();
    this->domainName = domainName;
    this->nodeName = nodeName;
    this->resourceName = resourceName;
    this->resourceClass = resourceClass;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVResource::KOVResource(const KOVResource& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // The assignment above also brought the source's KOVObject part; a fresh one makes the copy
    // count as holding a value.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

// Being noexcept, it lets std::vector move resources instead of copying them when it grows. In
// turn, an exception thrown in here would end the program.
KOVResource::KOVResource(KOVResource&& other) noexcept : KOVObject(), type(TYPE_CODE)
{
    *this = std::move(other);
    // As in the copy constructor, the new object holds a value whatever mark the source had.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVResource::getDomainName() const
{
    return domainName;
}

UnicodeString KOVResource::getNodeName() const
{
    return nodeName;
}

UnicodeString KOVResource::getResourceName() const
{
    return resourceName;
}

UnicodeString KOVResource::getResourceClass() const
{
    return resourceClass;
}

UnicodeString KOVResource::getObservedState() const
{
    return observedState;
}

UnicodeString KOVResource::getDesiredDefaultState() const
{
    return desiredDefaultState;
}

UnicodeString KOVResource::getDesiredState() const
{
    return desiredState;
}

UnicodeString KOVResource::getCompoundState() const
{
    return compoundState;
}

UnicodeString KOVResource::getDescription() const
{
    return description;
}

UnicodeString KOVResource::getDisplayString() const
{
    return displayString;
}

UnicodeString KOVResource::getResourceType() const
{
    return resourceType;
}

UnicodeString KOVResource::getGroupClass() const
{
    return groupClass;
}

UnicodeString KOVResource::getOwner() const
{
    return owner;
}

UnicodeString KOVResource::getInfoLink() const
{
    return infoLink;
}

int KOVResource::getAvailabilityTarget() const
{
    return availabilityTarget;
}

bool KOVResource::getIncludedForAutomation() const
{
    return includedForAutomation;
}

bool KOVResource::getMergeProperties() const
{
    return mergeProperties;
}

KOVResourceKey KOVResource::getReferencedResourceKey() const
{
    return referencedResourceKey;
}

// Empty at first; the order of the entries is kept and counts in operator==.
std::list<UnicodeString> KOVResource::getOperationalState() const
{
    return operationalState;
}

KOVPropertyList KOVResource::getProperties() const
{
    return properties;
}

// Returned by value, so changes have to go back through setRequests, which replaces the whole
// list.
KOVRequestList KOVResource::getRequests() const
{
    return requests;
}

KOVResourceKey KOVResource::getPreferredMember() const
{
    return preferredMember;
}

void KOVResource::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVResource::setNodeName(const UnicodeString& nodeName)
{
    this->nodeName = nodeName;
}

void KOVResource::setResourceName(const UnicodeString& resourceName)
{
    this->resourceName = resourceName;
}

void KOVResource::setResourceClass(const UnicodeString& resourceClass)
{
    this->resourceClass = resourceClass;
}

void KOVResource::setObservedState(const UnicodeString& observedState)
{
    this->observedState = observedState;
}

void KOVResource::setDesiredDefaultState(const UnicodeString& desiredDefaultState)
{
    this->desiredDefaultState = desiredDefaultState;
}

void KOVResource::setDesiredState(const UnicodeString& desiredState)
{
    this->desiredState = desiredState;
}

void KOVResource::setCompoundState(const UnicodeString& compoundState)
{
    this->compoundState = compoundState;
}

void KOVResource::setDescription(const UnicodeString& description)
{
    this->description = description;
}

void KOVResource::setDisplayString(const UnicodeString& displayString)
{
    this->displayString = displayString;
}

void KOVResource::setResourceType(const UnicodeString& resourceType)
{
    this->resourceType = resourceType;
}

void KOVResource::setGroupClass(const UnicodeString& groupClass)
{
    this->groupClass = groupClass;
}

void KOVResource::setOwner(const UnicodeString& owner)
{
    this->owner = owner;
}

void KOVResource::setInfoLink(const UnicodeString& infoLink)
{
    this->infoLink = infoLink;
}

// Has no range check: a negative number is stored as given, including -1, the value of a new
// resource.
void KOVResource::setAvailabilityTarget(const int& availabilityTarget)
{
    this->availabilityTarget = availabilityTarget;
}

void KOVResource::setIncludedForAutomation(const bool& includedForAutomation)
{
    this->includedForAutomation = includedForAutomation;
}

void KOVResource::setMergeProperties(const bool& mergeProperties)
{
    this->mergeProperties = mergeProperties;
}

void KOVResource::setReferencedResourceKey(const KOVResourceKey& referencedResourceKey)
{
    this->referencedResourceKey = referencedResourceKey;
}

// Replaces the list as a whole rather than adding to it, so passing an empty list clears the
// states.
void KOVResource::setOperationalState(const std::list<UnicodeString>& operationalState)
{
    this->operationalState = operationalState;
}

void KOVResource::setProperties(const KOVPropertyList& properties)
{
    this->properties = properties;
}

void KOVResource::setRequests(const KOVRequestList& requests)
{
    this->requests = requests;
}

void KOVResource::setPreferredMember(const KOVResourceKey& preferredMember)
{
    this->preferredMember = preferredMember;
}

int KOVResource::getType() const
{
    return type;
}

bool KOVResource::isOfType(int type) const
{
    return this->type == type;
}

// Tests one criterion. Class, name and node share the multiple-value matcher with wildcards,
// whereas KOVRelation::matchFilter compares the same three without wildcards.
bool KOVResource::matchFilter(const KOVFilterCriteria& criteria) const
{
    using namespace KOVCommonConstants;
    const UnicodeString name = criteria.getName();
    // Accepted without a look at the resource, so in a list the other criteria settle the result.
    if (name == FILTER_CRITERIA_TOP_LEVEL_RESOURCE) {
        return true;
    }
    // Rejects the resource whatever it holds, so a criteria list that contains this name matches
    // no resource here.
    if (name == FILTER_CRITERIA_RESOURCE_REQUEST_LIST) {
        return false;
    }
    if (name == FILTER_RESOURCE_CLASS) {
        return criteria.matchMultipleValuesWithWildcard(resourceClass);
    }
    if (name == FILTER_RESOURCE_NAME) {
        return criteria.matchMultipleValuesWithWildcard(resourceName);
    }
    if (name == FILTER_RESOURCE_NODE) {
        return criteria.matchMultipleValuesWithWildcard(nodeName);
    }
    // The type goes through the single-value matcher with simple wildcards, not the multiple-value
    // one used for class, name and node.
    if (name == FILTER_RESOURCE_TYPE) {
        return criteria.matchSingleValueWithSimpleWildcard(resourceType);
    }
    // A criterion with another name excludes the resource instead of being ignored, so a new
    // filter name needs its own branch above before any resource can pass it.
    return false;
}

// Every criterion must match, and repeated names all count. With one name criterion for A and a
// second for B, a resource named A passes the first and fails the second, so the result is false;
// in KOVRelation::matchFilter the second would replace the first.
bool KOVResource::matchFilter(const KOVFilterCriteriaList& criteriaList) const
{
    for (const KOVFilterCriteria& criteria : criteriaList) {
        if (!matchFilter(criteria)) {
            return false;
        }
    }
    // Also reached with an empty list, so no criteria means a match.
    return true;
}

// Compares exactly, case included and without wildcards. A key with the right node, class and name
// but another domain does not match, although matchFilter does not look at the domain.
bool KOVResource::matchResourceKey(const KOVResourceKey& key) const
{
    return domainName == key.getDomainName() && nodeName == key.getNodeName() &&
           resourceClass == key.getResourceClass() && resourceName == key.getResourceName();
}

// Stops at the first key that fits. An empty key list gives false, the reverse of an empty
// criteria list in matchFilter.
bool KOVResource::matchResourceKeys(const KOVResourceKeyList& keys) const
{
    for (const KOVResourceKey& key : keys) {
        if (matchResourceKey(key)) {
            return true;
        }
    }
    return false;
}

UnicodeString KOVResource::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVResource::toXML() const
{
    KOVBeanForm form(u"KOVResource");
    writeProperties(form);
    return form.xml();
}

// Sets the data fields only; type and the KOVObject part are left to the constructors.
void KOVResource::reset()
{
    domainName = EMPTY_VALUE;
    nodeName = EMPTY_VALUE;
    resourceName = EMPTY_VALUE;
    resourceClass = EMPTY_VALUE;
    observedState = EMPTY_VALUE;
    desiredDefaultState = EMPTY_VALUE;
    desiredState = EMPTY_VALUE;
    compoundState = EMPTY_VALUE;
    description = EMPTY_VALUE;
    displayString = EMPTY_VALUE;
    resourceType = EMPTY_VALUE;
    groupClass = EMPTY_VALUE;
    owner = EMPTY_VALUE;
    infoLink = EMPTY_VALUE;
    // A new resource reports -1 rather than 0, so a target of 0 can be told from one that was
    // never set.
    availabilityTarget = -1;
    includedForAutomation = false;
    mergeProperties = false;
    referencedResourceKey = KOVResourceKey();
    // Each nested object is marked after its assignment, since the fresh object's state would
    // otherwise replace the mark. The same pairing follows for properties, requests and
    // preferredMember.
    setNotInitialized(referencedResourceKey);
    // A std::list has no not-initialized mark, so states that were never set look the same as an
    // empty list.
    operationalState.clear();
    properties = KOVPropertyList();
    setNotInitialized(properties);
    requests = KOVRequestList();
    setNotInitialized(requests);
    preferredMember = KOVResourceKey();
    setNotInitialized(preferredMember);
}

// Serves both toString and toXML. A new field needs a line here, in reset() and in operator==; if
// it is missing here, both outputs lack it.
void KOVResource::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"domainName", domainName);
    form.addString(u"nodeName", nodeName);
    form.addString(u"resourceName", resourceName);
    form.addString(u"resourceClass", resourceClass);
    form.addString(u"observedState", observedState);
    form.addString(u"desiredDefaultState", desiredDefaultState);
    form.addString(u"desiredState", desiredState);
    form.addString(u"compoundState", compoundState);
    form.addString(u"description", description);
    form.addString(u"displayString", displayString);
    form.addString(u"resourceType", resourceType);
    form.addString(u"groupClass", groupClass);
    form.addString(u"owner", owner);
    form.addString(u"infoLink", infoLink);
    form.addInt(u"availabilityTarget", availabilityTarget);
    form.addBoolean(u"includedForAutomation", includedForAutomation);
    form.addBoolean(u"mergeProperties", mergeProperties);
    // Nested keys and lists are passed on even when marked not initialized; how they appear is up
    // to the form.
    form.addObject(u"referencedResourceKey", referencedResourceKey);
    form.addStringArray(u"operationalState", operationalState);
    form.addObject(u"properties", properties);
    form.addObject(u"requests", requests);
    form.addObject(u"preferredMember", preferredMember);
}

// Compares the data fields, not type or the resource's own KOVObject part. The operational states
// must agree in number and order, so X, Y differs from Y, X. Two resources with the same key but
// different states are unequal; matchResourceKey is the test for identity.
bool operator==(const KOVResource& lhs, const KOVResource& rhs)
{
    return lhs.domainName == rhs.domainName && lhs.nodeName == rhs.nodeName &&
           lhs.resourceName == rhs.resourceName && lhs.resourceClass == rhs.resourceClass &&
           lhs.observedState == rhs.observedState && lhs.desiredDefaultState == rhs.desiredDefaultState &&
           lhs.desiredState == rhs.desiredState && lhs.compoundState == rhs.compoundState &&
           lhs.description == rhs.description && lhs.displayString == rhs.displayString &&
           lhs.resourceType == rhs.resourceType && lhs.groupClass == rhs.groupClass &&
           lhs.owner == rhs.owner && lhs.infoLink == rhs.infoLink &&
           lhs.availabilityTarget == rhs.availabilityTarget &&
           lhs.includedForAutomation == rhs.includedForAutomation &&
           lhs.mergeProperties == rhs.mergeProperties &&
           lhs.referencedResourceKey == rhs.referencedResourceKey &&
           lhs.operationalState == rhs.operationalState && lhs.properties == rhs.properties &&
           lhs.requests == rhs.requests && lhs.preferredMember == rhs.preferredMember;
}

// Negates operator==, so both follow the same set of fields.
bool operator!=(const KOVResource& lhs, const KOVResource& rhs)
{
    return !(lhs == rhs);
}
