/*
 * Declares the shared ICU strings, whose values live in one source file so that a changed text
 * needs no recompilation of the code that uses it. Here extern gives each const external linkage,
 * so all users share one object, and the export macro makes it reachable from outside the library.
 * The objects are const, so callers can compare against them or copy them but not change them.
 */
#ifndef KOVCOMMONCONSTANTS_H
#define KOVCOMMONCONSTANTS_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// Event types, filter criterion names, relation and request vocabulary, event
// reasons and the texts of the writers.
namespace KOVCommonConstants {

// The three TYPE_ values start in lower case, as in typeRequest, while the REQUEST_TYPE_ values
// below begin with a capital.
extern KOVCORE_API const icu::UnicodeString TYPE_RESOURCE;
extern KOVCORE_API const icu::UnicodeString TYPE_DOMAIN;
extern KOVCORE_API const icu::UnicodeString TYPE_REQUEST;
extern KOVCORE_API const icu::UnicodeString FILTER_RELATION_NAME;
extern KOVCORE_API const icu::UnicodeString FILTER_RELATION_TYPE;
extern KOVCORE_API const icu::UnicodeString FILTER_RELATION_DIRECTION;
// The two direction entries are values, not criterion names, although they share the FILTER_
// prefix.
extern KOVCORE_API const icu::UnicodeString FILTER_VALUE_DIRECTION_FORWARD;
extern KOVCORE_API const icu::UnicodeString FILTER_VALUE_DIRECTION_BACKWARD;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_NAME;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_CLASS;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_NODE;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_TYPE;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_COMPOUND_STATE;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_DESIRED_STATE;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_OBSERVED_STATE;
extern KOVCORE_API const icu::UnicodeString FILTER_RESOURCE_OPERATIONAL_STATE;
extern KOVCORE_API const icu::UnicodeString FILTER_CRITERIA_TOP_LEVEL_RESOURCE;
extern KOVCORE_API const icu::UnicodeString FILTER_CRITERIA_RESOURCE_REQUEST_LIST;
// Operators as text: = for equal and <> for not equal, so the C++ spellings == and != would match
// neither.
extern KOVCORE_API const icu::UnicodeString OPERATION_EQUAL;
extern KOVCORE_API const icu::UnicodeString OPERATION_NOT_EQUAL;
// The texts carry no prefix or underscores: RELATION_ANTI_COLLOCATED holds AntiCollocated.
extern KOVCORE_API const icu::UnicodeString RELATION_COLLOCATED;
extern KOVCORE_API const icu::UnicodeString RELATION_ANTI_COLLOCATED;
extern KOVCORE_API const icu::UnicodeString RELATION_STARTS_AFTER;
extern KOVCORE_API const icu::UnicodeString RELATION_STOPS_AFTER;
extern KOVCORE_API const icu::UnicodeString RELATION_FORCE_DOWN;
extern KOVCORE_API const icu::UnicodeString RELATION_HAS_MEMBER;
extern KOVCORE_API const icu::UnicodeString RELATION_HOSTED_BY;
// Unlike the relation names above, these start in lower case with type, as in typeHostingNode.
extern KOVCORE_API const icu::UnicodeString RELATION_TYPE_GROUP_MEMBERSHIP;
extern KOVCORE_API const icu::UnicodeString RELATION_TYPE_RESOURCE_TO_RESOURCE;
extern KOVCORE_API const icu::UnicodeString RELATION_TYPE_HOSTING_NODE;
// Reasons for relations and requests spell the subject in lower case, as in relationAdded, while
// the REASON_RES_ values shorten it and start with a capital, as in ResAdded.
extern KOVCORE_API const icu::UnicodeString REASON_RELATION_ADDED;
extern KOVCORE_API const icu::UnicodeString REASON_RELATION_DELETED;
extern KOVCORE_API const icu::UnicodeString REQUEST_ONLINE;
extern KOVCORE_API const icu::UnicodeString REQUEST_OFFLINE;
extern KOVCORE_API const icu::UnicodeString REQUEST_EXCLUDE_NODE;
extern KOVCORE_API const icu::UnicodeString REQUEST_INCLUDE_NODE;
extern KOVCORE_API const icu::UnicodeString REQUEST_RESET_FROM_NRE;
extern KOVCORE_API const icu::UnicodeString REQUEST_CANCEL;
extern KOVCORE_API const icu::UnicodeString REQUEST_TYPE_NATIVE;
extern KOVCORE_API const icu::UnicodeString REQUEST_TYPE_E2E;
extern KOVCORE_API const icu::UnicodeString REQUEST_TYPE_NATIVE_BLOCKED;
extern KOVCORE_API const icu::UnicodeString REQUEST_TYPE_REQUEST;
extern KOVCORE_API const icu::UnicodeString REQUEST_TYPE_VOTE;
extern KOVCORE_API const icu::UnicodeString PRIORITY_HIGH;
extern KOVCORE_API const icu::UnicodeString PRIORITY_LOW;
extern KOVCORE_API const icu::UnicodeString PRIORITY_FORCE;
extern KOVCORE_API const icu::UnicodeString SOURCE_OPERATOR;
extern KOVCORE_API const icu::UnicodeString SOURCE_E2EMGR;
extern KOVCORE_API const icu::UnicodeString REASON_REQUEST_ADDED;
extern KOVCORE_API const icu::UnicodeString REASON_REQUEST_DELETED;
extern KOVCORE_API const icu::UnicodeString REASON_RES_ADDED;
extern KOVCORE_API const icu::UnicodeString REASON_RES_DELETED;
extern KOVCORE_API const icu::UnicodeString REASON_RES_MODIFIED;
extern KOVCORE_API const icu::UnicodeString REASON_RES_INITIAL;
// Copied into string fields by the reset() of KOVDomain and KOVEvent, so a field that was never
// set compares equal to it.
extern KOVCORE_API const icu::UnicodeString EMPTY_VALUE;
extern KOVCORE_API const icu::UnicodeString NULL_TEXT;
extern KOVCORE_API const icu::UnicodeString EMPTY_TEXT;
// Lower-case words, matching the XML Schema spelling of booleans.
extern KOVCORE_API const icu::UnicodeString TRUE_TEXT;
extern KOVCORE_API const icu::UnicodeString FALSE_TEXT;
extern KOVCORE_API const icu::UnicodeString NEWLINE;
extern KOVCORE_API const icu::UnicodeString JAVA_PACKAGE;

}  // namespace KOVCommonConstants

#endif
