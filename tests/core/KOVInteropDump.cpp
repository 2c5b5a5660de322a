/*
 * Writes an object tree as text, one path=value line for each object, list and leaf. A value
 * overload writes the class name at its path, then hands each member with a longer path to a leaf
 * helper or to another value overload, so nested objects and lists recurse. Helpers and overloads
 * alike end in line(), which appends to the shared string out; the order of the calls is therefore
 * the order of the lines, and moving a call changes the dump. Text goes through quote() first, so
 * a line break inside it can't split a line.
 */
#include "KOVInteropDump.h"

#include <cstdio>

#include "KOVDomainEvent.h"
#include "KOVRelationEvent.h"
#include "KOVRequestEvent.h"
#include "KOVResourceEvent.h"

using icu::UnicodeString;

namespace {

// Paths grow as the recursion descends: under r, the second property of the first request is at
// r.requests[0].properties[1], and its name at r.requests[0].properties[1].name.
std::string member(const std::string& path, const char* name)
{
    return path + "." + name;
}

std::string element(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

// A plain relation is written under the subclass that its type names.
std::string relationClass(const KOVRelation& relation)
{
    // The match is exact and case-sensitive and looks at the type string alone, not at the
    // object's dynamic type. An empty or unknown type falls through to KOVRelation.
    const UnicodeString type = relation.getRelationType();
    if (type == u"typeGroupMembership") {
        return "KOVGroupMembershipRelation";
    }
    if (type == u"typeHostingNode") {
        return "KOVHostingNodeRelation";
    }
    if (type == u"typeResourceToResource") {
        return "KOVResourceToResourceRelation";
    }
    return "KOVRelation";
}

} // namespace

std::string KOVInteropDump::quote(const UnicodeString& text)
{
    std::string quoted = "\"";
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t unit = text.charAt(i);
        if (unit == u'"' || unit == u'\\') {
            quoted += '\\';
            quoted += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit <= 0x7E) {
            quoted += static_cast<char>(unit);
        } else {
            // Backslash, u, four hex digits and the terminator take 7 bytes; a 16-bit unit never
            // needs a fifth digit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            quoted += escaped;
        }
    }
    return quoted + "\"";
}

// Empty members still get their line, with "" as the value, so each key takes five lines.
void KOVInteropDump::value(const std::string& path, const KOVResourceKey& key)
{
    line(path, "KOVResourceKey");
    text(member(path, "domainName"), key.getDomainName());
    text(member(path, "nodeName"), key.getNodeName());
    text(member(path, "resourceName"), key.getResourceName());
    text(member(path, "resourceClass"), key.getResourceClass());
}

void KOVInteropDump::value(const std::string& path, const KOVProperty& property)
{
    line(path, "KOVProperty");
    text(member(path, "name"), property.getName());
    text(member(path, "value"), property.getValue());
}

void KOVInteropDump::value(const std::string& path, const KOVFilterCriteria& criteria)
{
    line(path, "KOVFilterCriteria");
    text(member(path, "name"), criteria.getName());
    text(member(path, "operation"), criteria.getOperation());
    strings(member(path, "values"), criteria.getValues());
}

void KOVInteropDump::value(const std::string& path, const KOVRequest& request)
{
    line(path, "KOVRequest");
    text(member(path, "requestName"), request.getRequestName());
    text(member(path, "requestType"), request.getRequestType());
    text(member(path, "domainName"), request.getDomainName());
    text(member(path, "nodeName"), request.getNodeName());
    text(member(path, "resourceName"), request.getResourceName());
    text(member(path, "resourceClass"), request.getResourceClass());
    text(member(path, "source"), request.getSource());
    text(member(path, "userID"), request.getUserID());
    text(member(path, "priority"), request.getPriority());
    text(member(path, "requestedAction"), request.getRequestedAction());
    text(member(path, "additionalInfo"), request.getAdditionalInfo());
    text(member(path, "comment"), request.getComment());
    flag(member(path, "vote"), request.getVote());
    flag(member(path, "winning"), request.getWinning());
    text(member(path, "creationTime"), request.getCreationTime());
    text(member(path, "expirationTime"), request.getExpirationTime());
    // The getter's return type picks the overload at compile time: a list gets a size line and
    // indexed elements, a single object its class name and members.
    value(member(path, "properties"), request.getProperties());
}

void KOVInteropDump::value(const std::string& path, const KOVResource& resource)
{
    line(path, "KOVResource");
    text(member(path, "domainName"), resource.getDomainName());
    text(member(path, "nodeName"), resource.getNodeName());
    text(member(path, "resourceName"), resource.getResourceName());
    text(member(path, "resourceClass"), resource.getResourceClass());
    text(member(path, "observedState"), resource.getObservedState());
    text(member(path, "desiredDefaultState"), resource.getDesiredDefaultState());
    text(member(path, "desiredState"), resource.getDesiredState());
    text(member(path, "compoundState"), resource.getCompoundState());
    text(member(path, "description"), resource.getDescription());
    text(member(path, "displayString"), resource.getDisplayString());
    text(member(path, "resourceType"), resource.getResourceType());
    text(member(path, "groupClass"), resource.getGroupClass());
    text(member(path, "owner"), resource.getOwner());
    text(member(path, "infoLink"), resource.getInfoLink());
    number(member(path, "availabilityTarget"), resource.getAvailabilityTarget());
    flag(member(path, "includedForAutomation"), resource.getIncludedForAutomation());
    flag(member(path, "mergeProperties"), resource.getMergeProperties());
    value(member(path, "referencedResourceKey"), resource.getReferencedResourceKey());
    strings(member(path, "operationalState"), resource.getOperationalState());
    value(member(path, "properties"), resource.getProperties());
    value(member(path, "requests"), resource.getRequests());
    value(member(path, "preferredMember"), resource.getPreferredMember());
}

void KOVInteropDump::value(const std::string& path, const KOVTest& test)
{
    line(path, "KOVTest");
    text(member(path, "domainName"), test.getDomainName());
    text(member(path, "nodeName"), test.getNodeName());
    text(member(path, "resourceName"), test.getResourceName());
    text(member(path, "resourceClass"), test.getResourceClass());
    value(member(path, "property"), test.getProperty());
    value(member(path, "propertyList"), test.getPropertyList());
    number(member(path, "testint"), test.getTestint());
    flag(member(path, "testbool"), test.getTestbool());
}

// The static type is only the base here, so the label comes from the relation's type string.
// this-> is needed because the parameter hides the member function of the same name.
void KOVInteropDump::value(const std::string& path, const KOVRelation& relation)
{
    this->relation(path, relationClass(relation), relation);
}

// With the subclass known at compile time the label is fixed, whatever getRelationType() returns.
// Without this overload the object would convert to KOVRelation and be labelled by its type
// string.
void KOVInteropDump::value(const std::string& path, const KOVResourceToResourceRelation& relation)
{
    this->relation(path, "KOVResourceToResourceRelation", relation);
}

void KOVInteropDump::value(const std::string& path, const KOVGroupMembershipRelation& relation)
{
    this->relation(path, "KOVGroupMembershipRelation", relation);
}

void KOVInteropDump::value(const std::string& path, const KOVHostingNodeRelation& relation)
{
    this->relation(path, "KOVHostingNodeRelation", relation);
}

void KOVInteropDump::value(const std::string& path, const KOVPolicyInfo& policyInfo)
{
    line(path, "KOVPolicyInfo");
    text(member(path, "automationDomainName"), policyInfo.getAutomationDomainName());
    text(member(path, "filename"), policyInfo.getFilename());
    calendar(member(path, "policyActivationTime"), policyInfo.getPolicyActivationTime());
    text(member(path, "policyAuthor"), policyInfo.getPolicyAuthor());
    text(member(path, "policyDescription"), policyInfo.getPolicyDescription());
    text(member(path, "policyName"), policyInfo.getPolicyName());
    text(member(path, "policyToken"), policyInfo.getPolicyToken());
    text(member(path, "safeVersion"), policyInfo.getSafeVersion());
    strings(member(path, "policyErrors"), policyInfo.getPolicyErrors());
}

void KOVInteropDump::value(const std::string& path, const KOVDomain& domain)
{
    line(path, "KOVDomain");
    text(member(path, "domainName"), domain.getDomainName());
    text(member(path, "domainState"), domain.getDomainState());
    text(member(path, "domainType"), domain.getDomainType());
    text(member(path, "adapterProductName"), domain.getAdapterProductName());
    text(member(path, "adapterVersion"), domain.getAdapterVersion());
    text(member(path, "adapterLocation"), domain.getAdapterLocation());
    text(member(path, "automationProductName"), domain.getAutomationProductName());
    text(member(path, "automationVersion"), domain.getAutomationVersion());
    text(member(path, "automationLocation"), domain.getAutomationLocation());
    text(member(path, "adapterCapabilityXML"), domain.getAdapterCapabilityXML());
    text(member(path, "communicationState"), domain.getCommunicationState());
    flag(member(path, "logAttentionRequired"), domain.getLogAttentionRequired());
    calendar(member(path, "adapterStartupTime"), domain.getAdapterStartupTime());
    calendar(member(path, "automationStartupTime"), domain.getAutomationStartupTime());
    value(member(path, "policyInfo"), domain.getPolicyInfo());
    value(member(path, "properties"), domain.getProperties());
}

// Overload resolution sees only KOVEvent, so the concrete class is found at run time. The first
// cast that succeeds decides; a plain event, or a subclass not named here, gets the common members
// alone. A new event class needs its own branch, or its payload won't appear in the dump.
void KOVInteropDump::value(const std::string& path, const KOVEvent& event)
{
    if (const auto* resourceEvent = dynamic_cast<const KOVResourceEvent*>(&event)) {
        // The domain name's label has a capital D for resource events and a small d in the other
        // branches; making them alike would change the output.
        eventBase(path, "KOVResourceEvent", "DomainName", event);
        value(member(path, "resource"), resourceEvent->getResource());
    } else if (const auto* domainEvent = dynamic_cast<const KOVDomainEvent*>(&event)) {
        eventBase(path, "KOVDomainEvent", "domainName", event);
        value(member(path, "domain"), domainEvent->getDomain());
    } else if (const auto* relationEvent = dynamic_cast<const KOVRelationEvent*>(&event)) {
        eventBase(path, "KOVRelationEvent", "domainName", event);
        value(member(path, "relation"), relationEvent->getRelation());
    } else if (const auto* requestEvent = dynamic_cast<const KOVRequestEvent*>(&event)) {
        eventBase(path, "KOVRequestEvent", "domainName", event);
        value(member(path, "request"), requestEvent->getRequest());
    } else {
        eventBase(path, "KOVEvent", "domainName", event);
    }
}

// this-> reaches the template member, which the parameter named list hides. The class name is
// passed as text because the template doesn't derive it from List.
void KOVInteropDump::value(const std::string& path, const KOVResourceKeyList& list)
{
    this->list(path, "KOVResourceKeyList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVPropertyList& list)
{
    this->list(path, "KOVPropertyList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVFilterCriteriaList& list)
{
    this->list(path, "KOVFilterCriteriaList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVRequestList& list)
{
    this->list(path, "KOVRequestList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVResourceList& list)
{
    this->list(path, "KOVResourceList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVTestList& list)
{
    this->list(path, "KOVTestList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVRelationList& list)
{
    this->list(path, "KOVRelationList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVPolicyInfoList& list)
{
    this->list(path, "KOVPolicyInfoList", list);
}

void KOVInteropDump::value(const std::string& path, const KOVDomainList& list)
{
    this->list(path, "KOVDomainList", list);
}

// The elements are pointers, so list() won't do: it passes the item itself on to value(). Each
// pointer is dereferenced without a test and must not be null; the reference keeps the dynamic
// type for the casts in the event overload.
void KOVInteropDump::value(const std::string& path, const KOVEventList& list)
{
    line(path, "KOVEventList size=" + std::to_string(list.size()));
    std::size_t index = 0;
    for (const KOVEvent* event : list) {
        value(element(path, index++), *event);
    }
}

// Shared body of the four relation overloads, whose output differs only in className. It reads
// through the base class, so a member added to a subclass needs a line elsewhere.
void KOVInteropDump::relation(const std::string& path, const std::string& className, const KOVRelation& relation)
{
    line(path, className);
    text(member(path, "relationName"), relation.getRelationName());
    text(member(path, "relationType"), relation.getRelationType());
    value(member(path, "sourceKey"), relation.getSourceKey());
    value(member(path, "targetKey"), relation.getTargetKey());
    value(member(path, "properties"), relation.getProperties());
}

void KOVInteropDump::eventBase(const std::string& path, const std::string& className,
                               const char* domainNameProperty, const KOVEvent& event)
{
    line(path, className);
    text(member(path, "eventType"), event.getEventType());
    text(member(path, "eventReason"), event.getEventReason());
    text(member(path, domainNameProperty), event.getDomainName());
    text(member(path, "hostName"), event.getHostName());
    number(member(path, "sequenceNumber"), event.getSequenceNumber());
    calendar(member(path, "timeStamp"), event.getTimeStamp());
    strings(member(path, "qevEventReasons"), event.getQevEventReasons());
}

// An empty list gives just its size=0 line. Two properties at p give p=KOVPropertyList size=2,
// then p[0]=KOVProperty, p[0].name and p[0].value, then the same for p[1].
template <class List>
void KOVInteropDump::list(const std::string& path, const std::string& className, const List& list)
{
    line(path, className + " size=" + std::to_string(list.size()));
    std::size_t index = 0;
    for (const auto& item : list) {
        value(element(path, index++), item);
    }
}

// Text is appended and nothing is cleared, so successive dumps through one object accumulate.
// value is written as it comes: free text must pass quote() first, or a line break in it would
// look like a new entry.
void KOVInteropDump::line(const std::string& path, const std::string& value)
{
    out += path + "=" + value + "\n";
}

void KOVInteropDump::text(const std::string& path, const UnicodeString& text)
{
    line(path, quote(text));
}

void KOVInteropDump::number(const std::string& path, int number)
{
    line(path, std::to_string(number));
}

// Written without quotes, so a true flag differs from the text "true".
void KOVInteropDump::flag(const std::string& path, bool flag)
{
    line(path, flag ? "true" : "false");
}

void KOVInteropDump::strings(const std::string& path, const std::list<UnicodeString>& strings)
{
    line(path, "String[] size=" + std::to_string(strings.size()));
    std::size_t index = 0;
    for (const UnicodeString& string : strings) {
        text(element(path, index++), string);
    }
}

void KOVInteropDump::calendar(const std::string& path, const KOVCalendar& calendar)
{
    // An uninitialized calendar becomes a bare null, distinct from the text "null", which would
    // carry quotes. Returning here also keeps toString() from being called on it.
    if (!calendar.isInitialized()) {
        line(path, "null");
        return;
    }
    // The text form ends with the instant in milliseconds.
    std::string text;
    calendar.toString().toUTF8String(text);
    // Keeps what follows the last colon: a text form ending in :1500 gives Calendar 1500. Without
    // a colon, npos + 1 wraps to 0 and the whole text is kept.
    line(path, "Calendar " + text.substr(text.rfind(':') + 1));
}
