/*
 * Builds the plain values that describe a cluster: property values by format, and named objects
 * appended to the description's lists. The property factories fill just the field that belongs to
 * the format and leave the others at their defaults. The add functions store references between
 * objects as names and do not check that the named object exists, so objects can be added in any
 * order.
 */
#include "ClusterDescription.h"

namespace clustersim {
namespace {

PropertyDescription numberProperty(const std::string& name, PropertyFormat format, uint64_t value) {
    PropertyDescription property;
    property.name = name;
    property.format = format;
    property.number = value;
    return property;
}

PropertyDescription textProperty(const std::string& name, PropertyFormat format, const std::string& value) {
    PropertyDescription property;
    property.name = name;
    property.format = format;
    property.text = value;
    return property;
}

// Works for each description type because they all inherit `name` from ObjectDescription. The
// reference points into the vector, so a later append to the same list may invalidate it.
template <class List>
auto& appendNamed(List& list, const std::string& name) {
    list.emplace_back();
    list.back().name = name;
    return list.back();
}

}  // namespace

PropertyDescription PropertyDescription::dword(const std::string& name, DWORD value) {
    return numberProperty(name, PropertyFormat::Dword, value);
}

PropertyDescription PropertyDescription::longValue(const std::string& name, LONG value) {
    // Converting to DWORD first keeps just the 32 bits: -1 is stored as 0xFFFFFFFF and not
    // sign-extended to 64 bits.
    return numberProperty(name, PropertyFormat::Long, static_cast<DWORD>(value));
}

PropertyDescription PropertyDescription::ularge(const std::string& name, uint64_t value) {
    return numberProperty(name, PropertyFormat::ULargeInteger, value);
}

PropertyDescription PropertyDescription::sz(const std::string& name, const std::string& value) {
    return textProperty(name, PropertyFormat::Sz, value);
}

PropertyDescription PropertyDescription::expandSz(const std::string& name, const std::string& value) {
    return textProperty(name, PropertyFormat::ExpandSz, value);
}

PropertyDescription PropertyDescription::multiSz(const std::string& name, const std::vector<std::string>& values) {
    PropertyDescription property;
    property.name = name;
    property.format = PropertyFormat::MultiSz;
    property.texts = values;
    return property;
}

PropertyDescription PropertyDescription::binary(const std::string& name, const std::vector<uint8_t>& value) {
    PropertyDescription property;
    property.name = name;
    property.format = PropertyFormat::Binary;
    property.bytes = value;
    return property;
}

ResourceTypeDescription& ClusterDescription::addResourceType(const std::string& typeName) {
    return appendNamed(resourceTypes, typeName);
}

NodeDescription& ClusterDescription::addNode(const std::string& nodeName) { return appendNamed(nodes, nodeName); }

NetworkDescription& ClusterDescription::addNetwork(const std::string& networkName) {
    return appendNamed(networks, networkName);
}

NetInterfaceDescription& ClusterDescription::addNetInterface(const std::string& interfaceName,
                                                             const std::string& nodeName,
                                                             const std::string& networkName) {
    auto& netInterface = appendNamed(netInterfaces, interfaceName);
    netInterface.node = nodeName;
    netInterface.network = networkName;
    return netInterface;
}

// The group starts with the defaults of its type, online and without preferred owners, until the
// caller changes the returned object.
GroupDescription& ClusterDescription::addGroup(const std::string& groupName, const std::string& ownerNode) {
    auto& group = appendNamed(groups, groupName);
    group.owner = ownerNode;
    return group;
}

// possibleOwners stays absent, which means every node; assigning an empty list would be a
// different statement.
ResourceDescription& ClusterDescription::addResource(const std::string& resourceName, const std::string& groupName,
                                                     const std::string& typeName) {
    auto& resource = appendNamed(resources, resourceName);
    resource.group = groupName;
    resource.type = typeName;
    return resource;
}

}  // namespace clustersim
