/*
 * Defines the shared ICU strings that the model uses as names, texts and default values. Including
 * the header first matters: a namespace-scope const has internal linkage unless an earlier extern
 * declaration says otherwise, so without it these definitions would not be visible to other
 * sources. The objects are constructed at run time in the order written, and their order against
 * statics in other sources is not fixed, so a static object elsewhere must not read them in its
 * constructor.
 */
#include "KOVCommonConstants.h"

using icu::UnicodeString;

namespace KOVCommonConstants {

const UnicodeString TYPE_RESOURCE(u"typeResource");
const UnicodeString TYPE_DOMAIN(u"typeDomain");
// UnicodeString comparison is case-sensitive: typeRequest here and TypeRequest in
// REQUEST_TYPE_REQUEST are different values.
const UnicodeString TYPE_REQUEST(u"typeRequest");
const UnicodeString FILTER_RELATION_NAME(u"filterRelationName");
const UnicodeString FILTER_RELATION_TYPE(u"filterRelationType");
const UnicodeString FILTER_RELATION_DIRECTION(u"filterRelationDirection");
const UnicodeString FILTER_VALUE_DIRECTION_FORWARD(u"filterValueDirectionForward");
const UnicodeString FILTER_VALUE_DIRECTION_BACKWARD(u"filterValueDirectionBackward");
const UnicodeString FILTER_RESOURCE_NAME(u"filterResourceName");
const UnicodeString FILTER_RESOURCE_CLASS(u"filterResourceClass");
const UnicodeString FILTER_RESOURCE_NODE(u"filterResourceNode");
const UnicodeString FILTER_RESOURCE_TYPE(u"filterResourceType");
const UnicodeString FILTER_RESOURCE_COMPOUND_STATE(u"filterResourceCompoundState");
const UnicodeString FILTER_RESOURCE_DESIRED_STATE(u"filterResourceDesiredState");
const UnicodeString FILTER_RESOURCE_OBSERVED_STATE(u"filterResourceObservedState");
const UnicodeString FILTER_RESOURCE_OPERATIONAL_STATE(u"filterResourceOperationalState");
const UnicodeString FILTER_CRITERIA_TOP_LEVEL_RESOURCE(u"filterCriteriaTopLevelResource");
const UnicodeString FILTER_CRITERIA_RESOURCE_REQUEST_LIST(u"filterCriteriaResourceRequestList");
const UnicodeString OPERATION_EQUAL(u"=");
// Contains XML markup characters, so this value has to be escaped wherever it is written into a
// document.
const UnicodeString OPERATION_NOT_EQUAL(u"<>");
const UnicodeString RELATION_COLLOCATED(u"Collocated");
const UnicodeString RELATION_ANTI_COLLOCATED(u"AntiCollocated");
const UnicodeString RELATION_STARTS_AFTER(u"StartsAfter");
const UnicodeString RELATION_STOPS_AFTER(u"StopsAfter");
const UnicodeString RELATION_FORCE_DOWN(u"ForceDown");
const UnicodeString RELATION_HAS_MEMBER(u"HasMember");
const UnicodeString RELATION_HOSTED_BY(u"HostedBy");
const UnicodeString RELATION_TYPE_GROUP_MEMBERSHIP(u"typeGroupMembership");
const UnicodeString RELATION_TYPE_RESOURCE_TO_RESOURCE(u"typeResourceToResource");
const UnicodeString RELATION_TYPE_HOSTING_NODE(u"typeHostingNode");
// A narrow literal with a null codepage is decoded by ICU with the platform's default codepage,
// unlike the UTF-16 literals around it; the cast picks the overload taking a codepage name.
const UnicodeString REASON_RELATION_ADDED("relationAdded", static_cast<const char*>(nullptr));
const UnicodeString REASON_RELATION_DELETED("relationDeleted", static_cast<const char*>(nullptr));
const UnicodeString REQUEST_ONLINE(u"Online");
const UnicodeString REQUEST_OFFLINE(u"Offline");
const UnicodeString REQUEST_EXCLUDE_NODE(u"ExcludeNode");
const UnicodeString REQUEST_INCLUDE_NODE(u"IncludeNode");
const UnicodeString REQUEST_RESET_FROM_NRE(u"ResetFromNRE");
const UnicodeString REQUEST_CANCEL(u"CancelRequest");
const UnicodeString REQUEST_TYPE_NATIVE(u"TypeNative");
const UnicodeString REQUEST_TYPE_E2E(u"TypeE2E");
const UnicodeString REQUEST_TYPE_NATIVE_BLOCKED(u"TypeNativeBlocked");
const UnicodeString REQUEST_TYPE_REQUEST(u"TypeRequest");
const UnicodeString REQUEST_TYPE_VOTE(u"TypeVote");
const UnicodeString PRIORITY_HIGH(u"High");
const UnicodeString PRIORITY_LOW(u"Low");
const UnicodeString PRIORITY_FORCE(u"Force");
const UnicodeString SOURCE_OPERATOR(u"OPERATOR");
const UnicodeString SOURCE_E2EMGR(u"E2EMGR");
const UnicodeString REASON_REQUEST_ADDED(u"requestAdded");
const UnicodeString REASON_REQUEST_DELETED(u"requestDeleted");
const UnicodeString REASON_RES_ADDED(u"ResAdded");
const UnicodeString REASON_RES_DELETED(u"ResDeleted");
const UnicodeString REASON_RES_MODIFIED(u"ResModified");
const UnicodeString REASON_RES_INITIAL(u"ResInitial");
// The value that reset() gives the string fields of KOVDomain and KOVEvent.
const UnicodeString EMPTY_VALUE(u"");
const UnicodeString NULL_TEXT(u"null");
const UnicodeString EMPTY_TEXT(u"");
const UnicodeString TRUE_TEXT(u"true");
const UnicodeString FALSE_TEXT(u"false");
// A lone line feed, whatever the platform.
const UnicodeString NEWLINE(u"\n");
// No trailing dot, so code that appends a class name has to supply it.
const UnicodeString JAVA_PACKAGE(u"com.norvak.kov.sdk");

}  // namespace KOVCommonConstants
