/*
 * Translates between state names and the API's state numbers through one fixed table per kind of
 * object. The three public functions pick the table for the kind and scan it from the top, so a
 * state added to a table is at once accepted by name, accepted by number and listed in messages.
 * Kinds without states share an empty table, which makes lookups fail without a special case.
 */
#include "StateNames.h"

#include <vector>

namespace clustersim {
namespace {

// One table row; the name points to a string literal, so it needs no owner.
struct StateName {
    const char* name;
    int value;
};

// The tables are static and built on the first call, so the returned reference stays valid after
// the function returns.
const std::vector<StateName>& statesOf(ObjectKind kind) {
    static const std::vector<StateName> none;
    static const std::vector<StateName> node = {{"Up", ClusterNodeUp},
                                                {"Down", ClusterNodeDown},
                                                {"Paused", ClusterNodePaused},
                                                {"Joining", ClusterNodeJoining}};
    static const std::vector<StateName> network = {{"Unavailable", ClusterNetworkUnavailable},
                                                   {"Down", ClusterNetworkDown},
                                                   {"Partitioned", ClusterNetworkPartitioned},
                                                   {"Up", ClusterNetworkUp}};
    static const std::vector<StateName> netInterface = {{"Unavailable", ClusterNetInterfaceUnavailable},
                                                        {"Failed", ClusterNetInterfaceFailed},
                                                        {"Unreachable", ClusterNetInterfaceUnreachable},
                                                        {"Up", ClusterNetInterfaceUp}};
    static const std::vector<StateName> group = {{"Online", ClusterGroupOnline},
                                                 {"Offline", ClusterGroupOffline},
                                                 {"Failed", ClusterGroupFailed},
                                                 {"PartialOnline", ClusterGroupPartialOnline},
                                                 {"Pending", ClusterGroupPending}};
    static const std::vector<StateName> resource = {{"Inherited", ClusterResourceInherited},
                                                    {"Initializing", ClusterResourceInitializing},
                                                    {"Online", ClusterResourceOnline},
                                                    {"Offline", ClusterResourceOffline},
                                                    {"Failed", ClusterResourceFailed},
                                                    {"Pending", ClusterResourcePending},
                                                    {"OnlinePending", ClusterResourceOnlinePending},
                                                    {"OfflinePending", ClusterResourceOfflinePending}};
    // There is no default case: a kind that has no states is named here and leaves the switch for
    // the empty table.
    switch (kind) {
        case ObjectKind::Node: return node;
        case ObjectKind::Network: return network;
        case ObjectKind::NetInterface: return netInterface;
        case ObjectKind::Group: return group;
        case ObjectKind::Resource: return resource;
        case ObjectKind::Cluster:
        case ObjectKind::ResourceType: break;
    }
    return none;
}

}  // namespace

// The match is exact, so "Up" is found for a node but "up" is not. The result is optional because
// 0 is a real state, ClusterNodeUp for one, and could not signal an unknown name.
std::optional<int> StateNames::value(ObjectKind kind, const std::string& name) {
    for (const StateName& state : statesOf(kind)) {
        if (name == state.name) return state.value;
    }
    return std::nullopt;
}

// For a kind without states no number is valid, not even 0.
bool StateNames::isValid(ObjectKind kind, int state) {
    for (const StateName& known : statesOf(kind)) {
        if (known.value == state) return true;
    }
    return false;
}

// Names come in table order, and a kind without states gives an empty string.
std::string StateNames::list(ObjectKind kind) {
    std::string names;
    for (const StateName& state : statesOf(kind)) {
        if (!names.empty()) names += ", ";
        names += state.name;
    }
    return names;
}

}  // namespace clustersim
