// The state mapper's tables: every state each kind of cluster object can
// report, the unknown state -1 included, with the persistent states that
// change the outcome.
#include <string>

#include <gtest/gtest.h>

#include "KOVMSCSStateMapper.h"
#include "KOVUnicodeStringPrinter.h"
#include "windows.h"
#include "clusapi.h"

namespace {

using icu::UnicodeString;

struct StateCase {
    // Kept as a plain int so that a row can also hold kinds the mapper has no table for, such as 5
    // and -1.
    int kind;
    // Signed, so that the unknown state stays -1 in the table and in the test name. It becomes
    // unsigned only at the call.
    int mscsState;
    // In the resource rows 0 asks for Offline, 1 for Online, and 2 leaves the desired state at
    // NoChange. The last row shows that 7 counts as NoChange as well.
    uint32_t persistentState;
    const char16_t* observed;
    // For a resource that is steadily online or offline this compares wish and reality: Online is
    // Ok with persistent state 1 and Error with 0. With 2 there is no wish to contradict, so it is
    // Ok.
    const char16_t* operational;
    const char16_t* desired;
    // Follows the operational state in each row: Ok stays Ok, Error and SupportingEntityInError
    // give Error, and the remaining values give Warning.
    const char16_t* compound;
};

constexpr int GROUP = KOVMSCSStateMapper::GROUP;
constexpr int RESOURCE = KOVMSCSStateMapper::RESOURCE;
constexpr int NODE = KOVMSCSStateMapper::NODE;
constexpr int NETWORK = KOVMSCSStateMapper::NETWORK;
constexpr int NET_INTERFACE = KOVMSCSStateMapper::NET_INTERFACE;

// A pending state without a direction takes it from the persistent state: ClusterResourcePending
// is Starting with 1 and Stopping with 0. ClusterResourceOnlinePending names its direction, so it
// is Starting even with 0. For a group that is online the persistent state is overruled: with 0
// the desired state is still Online and the result Ok, where a resource would be in Error. A node
// that is up with 0 is desired Offline and still Ok, so the comparison made for resources is not
// made there.
const StateCase stateCases[] = {
    // Groups: the online and offline rows fix the desired state.
    {GROUP, ClusterGroupOnline, 0, u"Online", u"Ok", u"Online", u"Ok"},
    {GROUP, ClusterGroupOnline, 2, u"Online", u"Ok", u"Online", u"Ok"},
    {GROUP, ClusterGroupOffline, 1, u"Offline", u"Ok", u"Offline", u"Ok"},
    {GROUP, ClusterGroupFailed, 1, u"Offline", u"Error", u"Online", u"Error"},
    {GROUP, ClusterGroupFailed, 2, u"Offline", u"Error", u"NoChange", u"Error"},
    {GROUP, ClusterGroupPartialOnline, 1, u"Starting", u"InProgress", u"Online", u"Warning"},
    {GROUP, ClusterGroupPartialOnline, 0, u"Stopping", u"InProgress", u"Offline", u"Warning"},
    {GROUP, ClusterGroupPending, 1, u"Starting", u"InProgress", u"Online", u"Warning"},
    {GROUP, ClusterGroupPending, 0, u"Stopping", u"InProgress", u"Offline", u"Warning"},
    {GROUP, ClusterGroupStateUnknown, 1, u"Unknown", u"Error", u"Online", u"Error"},
    // Resources: the desired state always follows the persistent state.
    {RESOURCE, ClusterResourceInherited, 1, u"Unknown", u"Error", u"Online", u"Error"},
    {RESOURCE, ClusterResourceInitializing, 0, u"Unknown", u"NoContact", u"Offline", u"Warning"},
    {RESOURCE, ClusterResourceOnline, 1, u"Online", u"Ok", u"Online", u"Ok"},
    {RESOURCE, ClusterResourceOnline, 0, u"Online", u"Error", u"Offline", u"Error"},
    {RESOURCE, ClusterResourceOffline, 0, u"Offline", u"Ok", u"Offline", u"Ok"},
    {RESOURCE, ClusterResourceOffline, 1, u"Offline", u"Error", u"Online", u"Error"},
    {RESOURCE, ClusterResourceFailed, 0, u"Offline", u"Error", u"Offline", u"Error"},
    {RESOURCE, ClusterResourcePending, 1, u"Starting", u"InProgress", u"Online", u"Warning"},
    {RESOURCE, ClusterResourcePending, 0, u"Stopping", u"InProgress", u"Offline", u"Warning"},
    {RESOURCE, ClusterResourceOnlinePending, 0, u"Starting", u"InProgress", u"Offline", u"Warning"},
    {RESOURCE, ClusterResourceOfflinePending, 1, u"Stopping", u"InProgress", u"Online", u"Warning"},
    {RESOURCE, ClusterResourceOnline, 2, u"Online", u"Ok", u"NoChange", u"Ok"},
    {RESOURCE, ClusterResourceStateUnknown, 0, u"Unknown", u"Error", u"Offline", u"Error"},
    // Nodes, networks and interfaces have no persistent state (0).
    {NODE, ClusterNodeUp, 0, u"Online", u"Ok", u"Offline", u"Ok"},
    {NODE, ClusterNodeDown, 0, u"Offline", u"Ok", u"Offline", u"Ok"},
    {NODE, ClusterNodePaused, 0, u"Online", u"SupportingEntityExcluded", u"Offline", u"Warning"},
    {NODE, ClusterNodeJoining, 0, u"Starting", u"InProgress", u"Offline", u"Warning"},
    {NODE, ClusterNodeStateUnknown, 0, u"Unknown", u"Error", u"Offline", u"Error"},
    {NETWORK, ClusterNetworkUnavailable, 0, u"Offline", u"SupportingEntityInError", u"Offline", u"Error"},
    {NETWORK, ClusterNetworkDown, 0, u"Offline", u"Ok", u"Offline", u"Ok"},
    {NETWORK, ClusterNetworkPartitioned, 0, u"Online", u"LostCommunication", u"Offline", u"Warning"},
    {NETWORK, ClusterNetworkUp, 0, u"Online", u"Ok", u"Offline", u"Ok"},
    {NETWORK, ClusterNetworkStateUnknown, 0, u"Unknown", u"Error", u"Offline", u"Error"},
    {NET_INTERFACE, ClusterNetInterfaceUnavailable, 0, u"Offline", u"SupportingEntityInError", u"Offline", u"Error"},
    {NET_INTERFACE, ClusterNetInterfaceFailed, 0, u"Offline", u"Error", u"Offline", u"Error"},
    {NET_INTERFACE, ClusterNetInterfaceUnreachable, 0, u"Online", u"LostCommunication", u"Offline", u"Warning"},
    {NET_INTERFACE, ClusterNetInterfaceUp, 0, u"Online", u"Ok", u"Offline", u"Ok"},
    {NET_INTERFACE, ClusterNetInterfaceStateUnknown, 0, u"Unknown", u"Error", u"Offline", u"Error"},
    // A kind without a table keeps the start values.
    {5, 0, 1, u"Unknown", u"Error", u"Online", u"Error"},
    {-1, 3, 7, u"Unknown", u"Error", u"NoChange", u"Error"},
};

class StateMapperTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateMapperTest, MapsTheClusterStateToTheFourAutomationStates)
{
    const StateCase& row = GetParam();
    // Filled with a value no row expects. An output the mapper forgot to set would keep "stale"
    // and fail, also for the kinds without a table.
    UnicodeString desired(u"stale");
    UnicodeString observed(u"stale");
    UnicodeString operational(u"stale");
    UnicodeString compound(u"stale");
    // The outputs are passed as desired, observed, operational, compound, while the rows list
    // observed first. All four have the same type, so the compiler would not notice a swap. The
    // cast turns -1 into 0xFFFFFFFF, the form in which the mapper receives an unknown state.
    KOVMSCSStateMapper::getKOVStates(row.persistentState, static_cast<uint32_t>(row.mscsState), row.kind, desired,
                                     observed, operational, compound);
    EXPECT_EQ(observed, row.observed);
    EXPECT_EQ(operational, row.operational);
    EXPECT_EQ(desired, row.desired);
    EXPECT_EQ(compound, row.compound);
}

INSTANTIATE_TEST_SUITE_P(KindAndState, StateMapperTest, ::testing::ValuesIn(stateCases),
                         [](const ::testing::TestParamInfo<StateCase>& caseInfo) {
                             const StateCase& row = caseInfo.param;
                             const std::string state =
                                 row.mscsState < 0 ? "Minus" + std::to_string(-row.mscsState)
                                                   : std::to_string(row.mscsState);
                             const std::string kind =
                                 row.kind < 0 ? "Minus" + std::to_string(-row.kind) : std::to_string(row.kind);
                             return "Kind" + kind + "State" + state + "Persistent" +
                                    std::to_string(row.persistentState);
                         });

}  // namespace
