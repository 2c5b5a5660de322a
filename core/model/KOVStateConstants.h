/*
 * Declares the shared texts that states, types and event reasons are compared with and set to. The
 * prefix of a name tells which field or question a constant belongs to, and the values are set
 * where the constants are defined. They are text objects and not an enumeration, so they are
 * compared with == and cannot serve as case labels, and the compiler does not stop a constant of
 * one group from being used in the field of another.
 */
#ifndef KOVSTATECONSTANTS_H
#define KOVSTATECONSTANTS_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// The automation vocabulary of states, resource and domain types and domain
// event reasons.
namespace KOVStateConstants {

// Being extern, each constant is one object shared by all users. UnicodeString objects are
// constructed at startup in no fixed order across source files, so the initializer of another
// global must not read them.
extern KOVCORE_API const icu::UnicodeString TYPE_RESOURCE;
extern KOVCORE_API const icu::UnicodeString TYPE_RESOURCE_GROUP;
extern KOVCORE_API const icu::UnicodeString TYPE_RESOURCE_REFERENCE;
extern KOVCORE_API const icu::UnicodeString TYPE_NODE;
// Unknown exists separately for observed, operational and domain state; take the one whose prefix
// fits the field.
extern KOVCORE_API const icu::UnicodeString OBSERVED_UNKNOWN;
extern KOVCORE_API const icu::UnicodeString OBSERVED_ONLINE;
extern KOVCORE_API const icu::UnicodeString OBSERVED_OFFLINE;
extern KOVCORE_API const icu::UnicodeString OBSERVED_STOPPING;
// A constant of its own beside OBSERVED_STOPPING, so code that asks whether a resource is stopping
// has to consider both.
extern KOVCORE_API const icu::UnicodeString OBSERVED_STOPPING_2;
extern KOVCORE_API const icu::UnicodeString OBSERVED_NOT_APPLICABLE;
extern KOVCORE_API const icu::UnicodeString OBSERVED_IN_TEST;
extern KOVCORE_API const icu::UnicodeString OBSERVED_STARTING;
// KOVResource has two texts for desired states, desiredState and desiredDefaultState.
extern KOVCORE_API const icu::UnicodeString DESIRED_ONLINE;
extern KOVCORE_API const icu::UnicodeString DESIRED_OFFLINE;
extern KOVCORE_API const icu::UnicodeString DESIRED_FORCE_DOWN;
extern KOVCORE_API const icu::UnicodeString DESIRED_NO_CHANGE;
extern KOVCORE_API const icu::UnicodeString DESIRED_TEST;
extern KOVCORE_API const icu::UnicodeString DESIRED_RECYCLE;
// KOVResource keeps these in a list, so look for one by searching the list; a check of the first
// element alone can miss it.
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_UNKNOWN;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_OK;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_DEGRADED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_ERROR;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_NON_RECOVERABLE_ERROR;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STARTING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STOPPING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STOPPED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_IN_SERVICE;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_NO_CONTACT;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_LOST_COMMUNICATION;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_ABORTED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_DORMANT;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_SUPPORTING_ENTITY_IN_ERROR;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_SUPPORTING_ENTITY_EXCLUDED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_START_INHIBITED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STOP_INHIBITED;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_START_REQ_NOT_WINNING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STOP_REQ_NOT_WINNING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_START_REQ_PENDING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_STOP_REQ_PENDING;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_INVALID_REFERENCE;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_BROKEN_REFERENCE;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_REFERENCE_IN_ERROR;
extern KOVCORE_API const icu::UnicodeString OPERATIONAL_IN_PROGRESS;
// Held as a single text in KOVResource, so one compound state replaces another and they do not add
// up.
extern KOVCORE_API const icu::UnicodeString COMPOUND_OK;
extern KOVCORE_API const icu::UnicodeString COMPOUND_WARNING;
extern KOVCORE_API const icu::UnicodeString COMPOUND_ERROR;
extern KOVCORE_API const icu::UnicodeString COMPOUND_FATAL;
// Goes with the groupClass text of KOVResource.
extern KOVCORE_API const icu::UnicodeString GROUP_CLASS_COLLECTION;
extern KOVCORE_API const icu::UnicodeString GROUP_CLASS_MOVE;
extern KOVCORE_API const icu::UnicodeString GROUP_CLASS_CHOICE;
extern KOVCORE_API const icu::UnicodeString DOMAIN_TYPE_FLA;
extern KOVCORE_API const icu::UnicodeString DOMAIN_TYPE_E2E;
extern KOVCORE_API const icu::UnicodeString DOMAIN_STATE_ONLINE;
extern KOVCORE_API const icu::UnicodeString DOMAIN_STATE_OFFLINE;
extern KOVCORE_API const icu::UnicodeString DOMAIN_STATE_UNKNOWN;
// These are whole texts, not flags to be combined. A failure on both paths has a constant of its
// own, so an equality test for COMMUNICATION_SYNC_FAILED does not cover the two SYNC_FAILED_AND
// constants.
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_OK;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_ASYNC_TIMEOUT;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_ASYNC_MISSED_EVENT;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_SYNC_FAILED;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_SYNC_FAILED_AND_ASYNC_MISSED_EVENT;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_SYNC_FAILED_AND_ASYNC_TIMEOUT;
extern KOVCORE_API const icu::UnicodeString COMMUNICATION_DOMAIN_HAS_LEFT;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_POLICY_CHANGED;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_STATE_CHANGED;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_COMMUNICATION_STATE_CHANGED;
// Joining has several separate reasons: this one, the adapter's join, the success and the failure.
// Code that waits for the outcome has to test for the latter two.
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_JOIN;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_LEAVE;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_HEARTBEAT;
// Has its counterpart in EVENT_DOMAIN_LOG_ATTENTION_RESET, so code that tracks the condition must
// handle both.
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_LOG_ATTENTION_REQUIRED;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_DELETED;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_ADAPTER_JOIN;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_JOINED_SUCCESSFULLY;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_LEFT_SUCCESSFULLY;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_LOG_ATTENTION_RESET;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_JOIN_FAILED;
extern KOVCORE_API const icu::UnicodeString EVENT_DOMAIN_SECURITY_PROBLEM;
extern KOVCORE_API const icu::UnicodeString EVENT_STARTED_AUTOMATION_MANAGER;
extern KOVCORE_API const icu::UnicodeString EVENT_STOPPED_AUTOMATION_MANAGER;
// Stands apart from the other TYPE_ constants at the top, so look in both places before adding
// one.
extern KOVCORE_API const icu::UnicodeString TYPE_RELATION;

}  // namespace KOVStateConstants

#endif
