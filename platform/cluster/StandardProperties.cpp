/*
 * Builds lists of common properties with their starting values, one list per call for a single
 * object or for the cluster itself. The lists are put together from two small helpers, one for
 * number properties and one for text properties. Nothing is kept between calls and the object
 * passed in is not changed, so a value drawn from it is a snapshot: its name, state and references
 * must be set before its list is built.
 */
#include "StandardProperties.h"

#include <string>

#include "Utf16Text.h"

namespace clustersim {
namespace {

constexpr bool readOnly = true;
// The largest DWORD, with all 32 bits set.
constexpr DWORD infinite = 0xFFFFFFFF;

// Only the number is filled in; the text fields stay empty. The property is writable unless the
// caller passes the readOnly constant, which lets the lists below say so in a word.
SimProperty dword(const char16_t* name, DWORD value, bool isReadOnly = false) {
    SimProperty property;
    property.name = name;
    property.format = PropertyFormat::Dword;
    property.number = value;
    property.readOnly = isReadOnly;
    return property;
}

SimProperty sz(const char16_t* name, const std::u16string& value, bool isReadOnly = false) {
    SimProperty property;
    property.name = name;
    property.format = PropertyFormat::Sz;
    property.text = value;
    property.readOnly = isReadOnly;
    return property;
}

}  // namespace

std::vector<SimProperty> StandardProperties::ofCluster() {
    return {sz(u"Description", u""),
            dword(u"DefaultNetworkRole", ClusterNetworkRoleClientAccess),
            dword(u"EnableEventLogReplication", 0),
            dword(u"QuorumArbitrationTimeMax", 60),
            dword(u"QuorumArbitrationTimeMin", 7),
            dword(u"ShutdownTimeoutInMinutes", 20)};
}

// The position counts from zero while NodeID counts from one and is held as text, so the node at
// position 0 gets "1".
std::vector<SimProperty> StandardProperties::ofNode(const SimNode& node, std::size_t position,
                                                    const SimVersion& version) {
    return {sz(u"Description", u""),
            sz(u"NodeName", node.name, readOnly),
            sz(u"NodeID", Utf16Text::decimal(position + 1), readOnly),
            dword(u"MajorVersion", version.major, readOnly),
            dword(u"MinorVersion", version.minor, readOnly),
            dword(u"BuildNumber", version.build, readOnly),
            sz(u"CSDVersion", version.servicePack, readOnly),
            dword(u"NodeHighestVersion", version.highest, readOnly),
            dword(u"NodeLowestVersion", version.lowest, readOnly)};
}

// A network's name is writable here, as are those of groups and resources, whereas node and
// interface names are read-only.
std::vector<SimProperty> StandardProperties::ofNetwork(const SimNetwork& network) {
    return {sz(u"Name", network.name), sz(u"Description", u""), dword(u"Role", ClusterNetworkRoleInternalAndClient),
            sz(u"Address", u"", readOnly), sz(u"AddressMask", u"", readOnly)};
}

// The interface holds only the ids of its node and network, so the cluster passed in must be the
// one that can turn them into names.
std::vector<SimProperty> StandardProperties::ofNetInterface(const SimNetInterface& netInterface,
                                                            const SimCluster& cluster) {
    return {sz(u"Description", u""),
            sz(u"Name", netInterface.name, readOnly),
            sz(u"Node", cluster.nameOf(ObjectKind::Node, netInterface.node), readOnly),
            sz(u"Network", cluster.nameOf(ObjectKind::Network, netInterface.network), readOnly),
            sz(u"Adapter", u"", readOnly),
            sz(u"Address", u"", readOnly)};
}

std::vector<SimProperty> StandardProperties::ofGroup(const SimGroup& group) {
    // A partly online group counts as online and gets PersistentState 1; an offline, failed or
    // pending one gets 0.
    const bool online = group.state == ClusterGroupOnline || group.state == ClusterGroupPartialOnline;
    return {sz(u"Name", group.name),
            sz(u"Description", u""),
            dword(u"PersistentState", online ? 1 : 0),
            dword(u"FailoverThreshold", 10),
            dword(u"FailoverPeriod", 6),
            dword(u"AutoFailbackType", 0),
            dword(u"FailbackWindowStart", infinite),
            dword(u"FailbackWindowEnd", infinite)};
}

std::vector<SimProperty> StandardProperties::ofResource(const SimResource& resource) {
    // A resource still on its way online already counts as online, but one in the plain Pending or
    // the OfflinePending state does not.
    const bool online = resource.state == ClusterResourceOnline || resource.state == ClusterResourceOnlinePending;
    return {sz(u"Name", resource.name),
            sz(u"Type", resource.type, readOnly),
            sz(u"Description", u""),
            sz(u"DebugPrefix", u""),
            dword(u"SeparateMonitor", 0),
            dword(u"PersistentState", online ? 1 : 0),
            dword(u"LooksAlivePollInterval", 5000),
            dword(u"IsAlivePollInterval", 60000),
            dword(u"RestartAction", 2),
            dword(u"RestartThreshold", 3),
            dword(u"RestartPeriod", 900000),
            dword(u"RetryPeriodOnFailure", infinite),
            dword(u"PendingTimeout", 180000)};
}

}  // namespace clustersim
