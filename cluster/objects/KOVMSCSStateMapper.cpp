#include "KOVMSCSStateMapper.h"

#include "KOVNativeLogger.h"
#include "windows.h"
#include "clusapi.h"

using icu::UnicodeString;

namespace {

// The name this code traces under. It ends in an N that the class name lacks, so search traces for
// this text.
const char* const CLASS_NAME = "KOVMSCSStateMapperN";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// One row of a kind's table. Where the texts differ by the persistent state,
// the first applies when it is not 0. A null desired text leaves the desired
// state to the persistent state.
struct StateRow {
    int kind;
    uint32_t mscsState;
    const char16_t* observedPersistent;
    const char16_t* observedNotPersistent;
    const char16_t* operationalPersistent;
    const char16_t* operationalNotPersistent;
    // Set only for groups that are online or offline, where the observed state outranks the
    // persistent one.
    const char16_t* desired;
};

// Each pair of kind and state occurs once, so the order of the rows has no effect. The persistent
// state changes the operational text only for a resource that is online or offline: offline is
// "Ok" with 0 but "Error" with 1. It changes the observed text only in the pending and partly
// online rows, where it tells "Starting" from "Stopping".
const StateRow STATE_ROWS[] = {
    {KOVMSCSStateMapper::GROUP, ClusterGroupOnline, u"Online", u"Online", u"Ok", u"Ok", u"Online"},
    {KOVMSCSStateMapper::GROUP, ClusterGroupOffline, u"Offline", u"Offline", u"Ok", u"Ok", u"Offline"},
    {KOVMSCSStateMapper::GROUP, ClusterGroupFailed, u"Offline", u"Offline", u"Error", u"Error", nullptr},
    {KOVMSCSStateMapper::GROUP, ClusterGroupPartialOnline, u"Starting", u"Stopping", u"InProgress", u"InProgress",
     nullptr},
    {KOVMSCSStateMapper::GROUP, ClusterGroupPending, u"Starting", u"Stopping", u"InProgress", u"InProgress", nullptr},

    {KOVMSCSStateMapper::RESOURCE, ClusterResourceInitializing, u"Unknown", u"Unknown", u"NoContact", u"NoContact",
     nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourceOnline, u"Online", u"Online", u"Ok", u"Error", nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourceOffline, u"Offline", u"Offline", u"Error", u"Ok", nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourceFailed, u"Offline", u"Offline", u"Error", u"Error", nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourcePending, u"Starting", u"Stopping", u"InProgress", u"InProgress",
     nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourceOnlinePending, u"Starting", u"Starting", u"InProgress",
     u"InProgress", nullptr},
    {KOVMSCSStateMapper::RESOURCE, ClusterResourceOfflinePending, u"Stopping", u"Stopping", u"InProgress",
     u"InProgress", nullptr},

    {KOVMSCSStateMapper::NODE, ClusterNodeUp, u"Online", u"Online", u"Ok", u"Ok", nullptr},
    {KOVMSCSStateMapper::NODE, ClusterNodeDown, u"Offline", u"Offline", u"Ok", u"Ok", nullptr},
    {KOVMSCSStateMapper::NODE, ClusterNodePaused, u"Online", u"Online", u"SupportingEntityExcluded",
     u"SupportingEntityExcluded", nullptr},
    {KOVMSCSStateMapper::NODE, ClusterNodeJoining, u"Starting", u"Starting", u"InProgress", u"InProgress", nullptr},

    {KOVMSCSStateMapper::NETWORK, ClusterNetworkUnavailable, u"Offline", u"Offline", u"SupportingEntityInError",
     u"SupportingEntityInError", nullptr},
    {KOVMSCSStateMapper::NETWORK, ClusterNetworkDown, u"Offline", u"Offline", u"Ok", u"Ok", nullptr},
    {KOVMSCSStateMapper::NETWORK, ClusterNetworkPartitioned, u"Online", u"Online", u"LostCommunication",
     u"LostCommunication", nullptr},
    {KOVMSCSStateMapper::NETWORK, ClusterNetworkUp, u"Online", u"Online", u"Ok", u"Ok", nullptr},

    {KOVMSCSStateMapper::NET_INTERFACE, ClusterNetInterfaceUnavailable, u"Offline", u"Offline",
     u"SupportingEntityInError", u"SupportingEntityInError", nullptr},
    {KOVMSCSStateMapper::NET_INTERFACE, ClusterNetInterfaceFailed, u"Offline", u"Offline", u"Error", u"Error",
     nullptr},
    {KOVMSCSStateMapper::NET_INTERFACE, ClusterNetInterfaceUnreachable, u"Online", u"Online", u"LostCommunication",
     u"LostCommunication", nullptr},
    {KOVMSCSStateMapper::NET_INTERFACE, ClusterNetInterfaceUp, u"Online", u"Online", u"Ok", u"Ok", nullptr},
};

// Both fields must match because the kinds reuse the same numbers: 0 is ClusterGroupOnline and
// also ClusterNodeUp. The result points into the constant table, so the caller must not free it;
// null means that the pair has no row.
const StateRow* findRow(int kind, uint32_t mscsState)
{
    for (const StateRow& row : STATE_ROWS) {
        if (row.kind == kind && row.mscsState == mscsState) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

void KOVMSCSStateMapper::getKOVStates(uint32_t persistentState, uint32_t mscsState, int kind, UnicodeString& desired,
                                      UnicodeString& observed, UnicodeString& operational, UnicodeString& compound)
{
    // The array ends with the desired state, while the parameters begin with it.
    const std::array<UnicodeString, 3> states = getKOVObservedOperationalStates(persistentState, mscsState, kind);
    observed = states[0];
    operational = states[1];
    desired = states[2];
    compound = getKOVCompoundState(operational);
}

std::array<UnicodeString, 3> KOVMSCSStateMapper::getKOVObservedOperationalStates(uint32_t persistentState,
                                                                                 uint32_t mscsState, int kind)
{
    logger().entering(CLASS_NAME, "getKOVObservedOperationalStates");
    // These values stand when the pair has no row. A resource state of 0xFFFFFFFF with persistent
    // state 1 gives "Unknown", "Error" and desired "Online", and from "Error" the compound state
    // "Error".
    std::array<UnicodeString, 3> states{UnicodeString(u"Unknown"), UnicodeString(u"Error"),
                                        getKOVDesiredState(persistentState)};
    if (const StateRow* row = findRow(kind, mscsState)) {
        // Any value but 0 counts as persistent here, while getKOVDesiredState tells 1 from the
        // rest: a pending resource with 2 is observed as "Starting", yet its desired state is
        // "NoChange".
        const bool persistent = persistentState != 0;
        states[0] = persistent ? row->observedPersistent : row->observedNotPersistent;
        states[1] = persistent ? row->operationalPersistent : row->operationalNotPersistent;
        // An online group with persistent state 0 gets "Online" here in place of the "Offline" set
        // above.
        if (row->desired != nullptr) {
            states[2] = row->desired;
        }
    }
    logger().exiting(CLASS_NAME, "getKOVObservedOperationalStates");
    return states;
}

UnicodeString KOVMSCSStateMapper::getKOVDesiredState(uint32_t persistentState)
{
    logger().entering(CLASS_NAME, "getKOVDesiredState");
    const UnicodeString desired = persistentState == 0 ? u"Offline" : persistentState == 1 ? u"Online" : u"NoChange";
    logger().exiting(CLASS_NAME, "getKOVDesiredState");
    return desired;
}

UnicodeString KOVMSCSStateMapper::getKOVCompoundState(const UnicodeString& operational)
{
    logger().entering(CLASS_NAME, "getKOVCompoundState");
    // Starting from "Error" makes every text not listed below an error, "SupportingEntityInError"
    // among them. A new operational text in the table therefore needs an entry here if it is to
    // count as "Ok" or "Warning".
    UnicodeString compound(u"Error");
    if (operational == u"Ok") {
        compound = u"Ok";
    } else if (operational == u"Unknown" || operational == u"NoContact" || operational == u"LostCommunication" ||
               operational == u"InProgress" || operational == u"SupportingEntityExcluded") {
        compound = u"Warning";
    }
    logger().exiting(CLASS_NAME, "getKOVCompoundState");
    return compound;
}
