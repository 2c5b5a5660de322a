/*
 * Fills model objects with predictable texts that join the caller's tag to a suffix for the field,
 * so that swapped fields show up in a comparison. The tag grows on the way down: resource hands a
 * longer tag to properties, which runs property through listOf and so gets texts such as
 * r-property-0-name. The special flag travels the same path until text appends the awkward
 * characters. Calls share no changing state, so equal arguments give equal tagged texts, and two
 * objects need different tags to differ in them.
 */
#include "KOVModelSamples.h"

#include <string>

using icu::UnicodeString;

namespace KOVModelSamples {

namespace {

// Joins tag and index with a hyphen: tag r and index 2 give r-2.
UnicodeString numbered(const UnicodeString& tag, int index)
{
    return tag + u"-" + UnicodeString::fromUTF8(std::to_string(index));
}

// Calls sample for the indexes 0 to count - 1 and adds the results in that order; a count of 0 or
// less gives an empty list. The caller has to name List, since no argument carries it, while
// Element follows from the function pointer. Such a pointer loses default arguments, so special is
// passed on explicitly.
template <class List, class Element>
List listOf(const UnicodeString& tag, int count, bool special, Element (*sample)(const UnicodeString&, bool))
{
    List list;
    for (int i = 0; i < count; ++i) {
        list.add(sample(numbered(tag, i), special));
    }
    return list;
}

} // namespace

UnicodeString specialText()
{
    // Kept as an array so that its size is known: a constructor given only a pointer would stop at
    // the NUL in the middle and lose the rest.
    static const char16_t text[] = u" lt< amp& quot\" apos' gt> cdata-end]]> double]]]]> crlf\r\n lf\n cr\r"
                                   u" tab\t ctl\u0001 nul\0 esc\u001B nonchar\uFFFF astral\U0001F600 end";
    // The length counts char16_t units without the closing terminator, so the character beyond the
    // BMP counts as two. The lone high surrogate is added as a single unit because a universal
    // character name may not denote a surrogate. The bracket that follows is no low surrogate, so
    // it stays unpaired.
    return UnicodeString(text, static_cast<int32_t>(sizeof text / sizeof text[0] - 1)) + UnicodeString(u'\xD800') +
           u"]]>";
}

UnicodeString text(const UnicodeString& tag, bool special)
{
    return special ? tag + specialText() : tag;
}

KOVResourceKey key(const UnicodeString& tag, bool special)
{
    return KOVResourceKey(text(tag + u"-domainName", special), text(tag + u"-nodeName", special),
                          text(tag + u"-resourceName", special), text(tag + u"-resourceClass", special));
}

KOVProperty property(const UnicodeString& tag, bool special)
{
    return KOVProperty(text(tag + u"-name", special), text(tag + u"-value", special));
}

KOVPropertyList properties(const UnicodeString& tag, int count, bool special)
{
    return listOf<KOVPropertyList>(tag, count, special, &property);
}

// The three values cover a plain text, an empty one and one with an asterisk. The empty value
// stays empty even in special mode, and there the asterisk is followed by the special text instead
// of ending the value.
KOVFilterCriteria criteria(const UnicodeString& tag, bool special)
{
    return KOVFilterCriteria(text(tag + u"-name", special), text(tag + u"-operation", special),
                             {text(tag + u"-value-0", special), u"", text(tag + u"-value-2*", special)});
}

KOVRequest request(const UnicodeString& tag, bool special)
{
    // The local object hides the function of the same name from here on, as in the other builders
    // that name their result this way.
    KOVRequest request(text(tag + u"-requestName", special), text(tag + u"-requestType", special),
                       text(tag + u"-domainName", special), text(tag + u"-nodeName", special),
                       text(tag + u"-resourceName", special), text(tag + u"-resourceClass", special),
                       properties(tag + u"-property", 2, special));
    request.setSource(text(tag + u"-source", special));
    request.setUserID(text(tag + u"-userID", special));
    request.setPriority(text(tag + u"-priority", special));
    request.setRequestedAction(text(tag + u"-requestedAction", special));
    request.setAdditionalInfo(text(tag + u"-additionalInfo", special));
    // Holds a line feed and a CR LF even when special is false, so plain samples already have a
    // text of several lines.
    request.setComment(text(tag + u"-comment line 1\nline 2\r\nline 3", special));
    // Vote and winning get opposite values, so confusing the two flags would show.
    request.setVote(true);
    request.setWinning(false);
    request.setCreationTime(text(tag + u"-creationTime", special));
    request.setExpirationTime(text(tag + u"-expirationTime", special));
    return request;
}

KOVResource resource(const UnicodeString& tag, bool special)
{
    KOVResource resource(text(tag + u"-domainName", special), text(tag + u"-nodeName", special),
                         text(tag + u"-resourceName", special), text(tag + u"-resourceClass", special));
    resource.setObservedState(text(tag + u"-observedState", special));
    resource.setDesiredDefaultState(text(tag + u"-desiredDefaultState", special));
    resource.setDesiredState(text(tag + u"-desiredState", special));
    resource.setCompoundState(text(tag + u"-compoundState", special));
    resource.setDescription(text(tag + u"-description\nsecond line", special));
    resource.setDisplayString(text(tag + u"-displayString", special));
    resource.setResourceType(text(tag + u"-resourceType", special));
    resource.setGroupClass(text(tag + u"-groupClass", special));
    resource.setOwner(text(tag + u"-owner", special));
    resource.setInfoLink(text(tag + u"-infoLink", special));
    resource.setIncludedForAutomation(true);
    resource.setMergeProperties(true);
    resource.setReferencedResourceKey(key(tag + u"-referenced", special));
    // Only the first state depends on the tag; the empty one in the middle shows whether an empty
    // element keeps its place in the list.
    resource.setOperationalState({text(tag + u"-operational-0", special), u"", u"Ok"});
    resource.setProperties(properties(tag + u"-property", 3, special));
    // Two levels of lists meet here: tag r leads to texts such as r-request-1-property-0-name.
    resource.setRequests(requestList(tag + u"-request", 2, special));
    resource.setPreferredMember(key(tag + u"-preferred", special));
    return resource;
}

KOVTest test(const UnicodeString& tag, bool special)
{
    KOVTest test;
    test.setDomainName(text(tag + u"-domainName", special));
    test.setNodeName(text(tag + u"-nodeName", special));
    test.setResourceName(text(tag + u"-resourceName", special));
    test.setResourceClass(text(tag + u"-resourceClass", special));
    test.setProperty(property(tag + u"-property", special));
    test.setPropertyList(properties(tag + u"-list", 2, special));
    // Differs from the default of -1, as true below differs from the default false, so a lost
    // field cannot pass unnoticed.
    test.setTestint(-2);
    test.setTestbool(true);
    return test;
}

// Works on a reference so that a subclass object can be filled in place and keep its own type;
// relation uses it for the plain class.
void fillRelation(KOVRelation& relation, const UnicodeString& tag, const UnicodeString& relationType, bool special)
{
    relation.setRelationName(text(tag + u"-relationName", special));
    // Stored exactly as given, with neither tag nor special text, so the caller controls the whole
    // value.
    relation.setRelationType(relationType);
    relation.setSourceKey(key(tag + u"-source", special));
    relation.setTargetKey(key(tag + u"-target", special));
    relation.setProperties(properties(tag + u"-property", 2, special));
}

KOVRelation relation(const UnicodeString& tag, const UnicodeString& relationType, bool special)
{
    KOVRelation relation;
    fillRelation(relation, tag, relationType, special);
    return relation;
}

KOVPolicyInfo policyInfo(const UnicodeString& tag, bool special)
{
    KOVPolicyInfo info;
    info.setAutomationDomainName(text(tag + u"-automationDomainName", special));
    info.setFilename(text(tag + u"-filename", special));
    info.setPolicyActivationTime(KOVCalendar());
    info.setPolicyAuthor(text(tag + u"-policyAuthor", special));
    info.setPolicyDescription(text(tag + u"-policyDescription", special));
    info.setPolicyName(text(tag + u"-policyName", special));
    info.setPolicyToken(text(tag + u"-policyToken", special));
    info.setSafeVersion(text(tag + u"-safeVersion", special));
    info.setPolicyErrors({text(tag + u"-error-0", special), text(tag + u"-error-1", special)});
    return info;
}

KOVDomain domain(const UnicodeString& tag, bool special)
{
    KOVDomain domain(text(tag + u"-domainName", special));
    domain.setDomainState(text(tag + u"-domainState", special));
    domain.setDomainType(text(tag + u"-domainType", special));
    domain.setAdapterProductName(text(tag + u"-adapterProductName", special));
    domain.setAdapterVersion(text(tag + u"-adapterVersion", special));
    domain.setAdapterLocation(text(tag + u"-adapterLocation", special));
    domain.setAutomationProductName(text(tag + u"-automationProductName", special));
    domain.setAutomationVersion(text(tag + u"-automationVersion", special));
    domain.setAutomationLocation(text(tag + u"-automationLocation", special));
    // Has no tag, so it is equal in all domain samples of one mode. Its markup and complete CDATA
    // section put a "]]>" into the text even without special.
    domain.setAdapterCapabilityXML(text(u"<?xml version=\"1.0\"?>\n<tns:Capability><![CDATA[x]]></tns:Capability>",
                                        special));
    domain.setCommunicationState(text(tag + u"-communicationState", special));
    domain.setLogAttentionRequired(true);
    domain.setAdapterStartupTime(KOVCalendar());
    domain.setAutomationStartupTime(KOVCalendar());
    domain.setPolicyInfo(policyInfo(tag + u"-policy", special));
    domain.setProperties(properties(tag + u"-property", 2, special));
    return domain;
}

// Leaves the object that an event subclass carries untouched; the caller sets that separately.
void fillEvent(KOVEvent& event, const UnicodeString& tag, bool special)
{
    event.setEventType(text(tag + u"-eventType", special));
    event.setEventReason(text(tag + u"-eventReason", special));
    event.setDomainName(text(tag + u"-domainName", special));
    event.setHostName(text(tag + u"-hostName", special));
    event.setSequenceNumber(7);
    event.setTimeStamp(KOVCalendar());
    event.setQevEventReasons({text(tag + u"-reason-0", special), text(tag + u"-reason-1", special)});
}

KOVResourceKeyList keyList(const UnicodeString& tag, int count, bool special)
{
    return listOf<KOVResourceKeyList>(tag, count, special, &key);
}

KOVFilterCriteriaList criteriaList(const UnicodeString& tag, int count, bool special)
{
    return listOf<KOVFilterCriteriaList>(tag, count, special, &criteria);
}

KOVRequestList requestList(const UnicodeString& tag, int count, bool special)
{
    return listOf<KOVRequestList>(tag, count, special, &request);
}

// Nested lists multiply: a count of 2 gives 2 resources with 3 properties each, and 4 requests
// with 2 properties each.
KOVResourceList resourceList(const UnicodeString& tag, int count, bool special)
{
    return listOf<KOVResourceList>(tag, count, special, &resource);
}

} // namespace KOVModelSamples
