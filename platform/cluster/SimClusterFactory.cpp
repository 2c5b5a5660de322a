/*
 * Turns a cluster description into a linked in-memory cluster, or throws a DescriptionError that
 * names the place of the fault. The build runs in steps on one cluster under construction, and
 * their order matters: names are resolved to ids, so a list must be filled before another object
 * refers into it. Dependencies wait until all resources exist, and properties come last because
 * the standard ones are derived from the finished objects. The later steps also rely on the object
 * lists keeping the order of the description, as they pair the two by position.
 */
#include "SimClusterFactory.h"

#include <algorithm>
#include <stdexcept>

#include "DescriptionError.h"
#include "StandardProperties.h"
#include "StateNames.h"

namespace clustersim {
namespace {

// The noreturn mark matters to the callers: utf16 can end its handler without a return value, and
// resolve can use its pointer right after the null test.
[[noreturn]] void fail(const std::string& path, const std::string& what) { throw DescriptionError(path + ": " + what); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The cluster's own path is empty, which gives "commonProperties" without a leading dot, while
// "groups[1]" gives "groups[1].commonProperties".
std::string member(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string element(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Converts the text and turns the converter's exception into a DescriptionError, so that the
// message carries the path of the bad text.
std::u16string utf16(const std::string& text, const std::string& path) {
    try {
        return Utf16Text::fromUtf8(text);
    } catch (const std::invalid_argument&) {
        fail(path, "text is not valid UTF-8");
    }
}

// Finds the id behind a name. The list must already hold its objects, since a name that comes too
// early is reported as unknown.
template <class T>
ObjectId resolve(const SimObjectList<T>& list, const std::string& name, const std::string& path, const char* kind) {
    const T* object = list.find(utf16(name, path));
    if (object == nullptr) fail(path, std::string("unknown ") + kind + " " + quoted(name));
    return object->id;
}

template <class T>
std::vector<ObjectId> resolveList(const SimObjectList<T>& list, const std::vector<std::string>& names,
                                  const std::string& path, const char* kind) {
    std::vector<ObjectId> ids;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        const ObjectId id = resolve(list, names[i], itemPath, kind);
        // Duplicates are compared by id after the lookup, so the object counts and not the
        // spelling. For "A", "B", "A" the error names item [2], the repetition and not the first
        // mention.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) fail(itemPath, quoted(names[i]) + " is listed twice");
        ids.push_back(id);
    }
    return ids;
}

template <class State>
int checkedState(State state, ObjectKind kind, const std::string& path) {
    const int value = static_cast<int>(state);
    // The check works on the number behind the state, because validity differs from kind to kind.
    if (!StateNames::isValid(kind, value)) {
        fail(path + ".state", "state " + std::to_string(value) + " is not one of " + StateNames::list(kind));
    }
    return value;
}

}  // namespace

SimClusterFactory::SimClusterFactory(ObjectId& nextId) : nextId_(nextId) {}

// Copies every value field whatever the format is; the format tells which of them holds the value.
// The path is used only for error messages.
SimProperty SimClusterFactory::convertProperty(const PropertyDescription& property, const std::string& path) {
    SimProperty converted;
    converted.name = utf16(property.name, path);
    if (converted.name.empty()) fail(path, "a property needs a name");
    converted.format = property.format;
    converted.number = property.number;
    converted.text = utf16(property.text, path);
    for (const std::string& text : property.texts) converted.texts.push_back(utf16(text, path));
    converted.bytes = property.bytes;
    converted.readOnly = property.readOnly;
    const bool dwordSized = property.format == PropertyFormat::Dword || property.format == PropertyFormat::Long;
    // The limit applies to the two 32-bit formats alone: 4294967295 passes and 4294967296 fails,
    // while a property of another format may carry the larger number.
    if (dwordSized && property.number > 0xFFFFFFFFu) fail(path, "the value does not fit in 32 bits");
    return converted;
}

std::unique_ptr<SimCluster> SimClusterFactory::build(const ClusterDescription& description) {
    // The steps read the description through this pointer, so the caller's object has to live
    // until build returns.
    description_ = &description;
    // Each build starts with a new cluster, which also discards what a build that threw has left
    // behind.
    cluster_ = std::make_unique<SimCluster>();
    cluster_->name = utf16(description.name, "name");
    if (cluster_->name.empty()) fail("name", "the cluster needs a name");
    setVersion();
    addResourceTypes();
    addNodes();
    addNetworks();
    addNetInterfaces();
    addGroups();
    addResources();
    addDependencies();
    setQuorum();
    addProperties();
    // cluster_ is a member, so the move must be written out; it leaves the factory without a
    // cluster, and the caller becomes the owner.
    return std::move(cluster_);
}

void SimClusterFactory::setVersion() {
    const VersionDescription& version = description_->version;
    SimVersion& converted = cluster_->version;
    converted.major = version.major;
    converted.minor = version.minor;
    converted.build = version.build;
    converted.vendor = utf16(version.vendor, "version.vendor");
    converted.servicePack = utf16(version.servicePack, "version.servicePack");
    converted.highest = version.highestVersion;
    converted.lowest = version.lowestVersion;
    converted.flags = version.flags;
    // The version record holds each text in 64 characters with its NUL.
    if (converted.vendor.size() >= 64) fail("version.vendor", "holds at most 63 characters");
    if (converted.servicePack.size() >= 64) fail("version.servicePack", "holds at most 63 characters");
}

// Creates an object with a checked name and a new id, adds it to the list and returns it there, so
// that the caller can fill in the rest in place. If a later check throws, the exception leaves
// build and the half-filled object never reaches a caller.
template <class T, class Description>
T& SimClusterFactory::addObject(SimObjectList<T>& list, const Description& description, const std::string& path,
                                const char* kind) {
    auto object = std::make_unique<T>();
    object->name = utf16(description.name, path + ".name");
    if (object->name.empty()) fail(path + ".name", std::string("a ") + kind + " needs a name");
    // Names are unique within their list, so that each later reference by name means one object.
    if (list.find(object->name) != nullptr)
        fail(path + ".name", std::string("duplicate ") + kind + " name " + quoted(description.name));
    // The id is taken after the name has passed its checks, so a refused object uses none. The
    // counter is raised first: at 4 it gives 5.
    object->id = ++nextId_;
    return list.add(std::move(object));
}

void SimClusterFactory::addResourceTypes() {
    for (std::size_t i = 0; i < description_->resourceTypes.size(); ++i) {
        addObject(cluster_->resourceTypes, description_->resourceTypes[i], element("resourceTypes", i),
                  "resource type");
    }
}

void SimClusterFactory::addNodes() {
    if (description_->nodes.empty()) fail("nodes", "a cluster needs at least one node");
    for (std::size_t i = 0; i < description_->nodes.size(); ++i) {
        const NodeDescription& described = description_->nodes[i];
        const std::string path = element("nodes", i);
        // The right side of an assignment is evaluated first, so a node with both a bad state and
        // a bad name is reported for its state.
        addObject(cluster_->nodes, described, path, "node").state =
            checkedState(described.state, ObjectKind::Node, path);
    }
}

void SimClusterFactory::addNetworks() {
    for (std::size_t i = 0; i < description_->networks.size(); ++i) {
        const NetworkDescription& described = description_->networks[i];
        const std::string path = element("networks", i);
        addObject(cluster_->networks, described, path, "network").state =
            checkedState(described.state, ObjectKind::Network, path);
    }
    // Resolved after the loop, when every network can be found by its name. The ids keep the order
    // of the description, which is the priority order.
    cluster_->networkPriority =
        resolveList(cluster_->networks, description_->networkPriority, "networkPriority", "network");
}

void SimClusterFactory::addNetInterfaces() {
    for (std::size_t i = 0; i < description_->netInterfaces.size(); ++i) {
        const NetInterfaceDescription& described = description_->netInterfaces[i];
        const std::string path = element("netInterfaces", i);
        SimNetInterface& netInterface = addObject(cluster_->netInterfaces, described, path, "network interface");
        netInterface.state = checkedState(described.state, ObjectKind::NetInterface, path);
        netInterface.node = resolve(cluster_->nodes, described.node, path + ".node", "node");
        netInterface.network = resolve(cluster_->networks, described.network, path + ".network", "network");
        // A node has at most one interface on a network. The new interface is already in the list,
        // so it must be skipped by its address, or it would clash with itself. The error carries
        // the path of the later of the two interfaces.
        for (const auto& other : cluster_->netInterfaces) {
            if (other.get() != &netInterface && other->node == netInterface.node &&
                other->network == netInterface.network) {
                fail(path, "node " + quoted(described.node) + " already has an interface on network " +
                               quoted(described.network));
            }
        }
    }
}

void SimClusterFactory::addGroups() {
    for (std::size_t i = 0; i < description_->groups.size(); ++i) {
        const GroupDescription& described = description_->groups[i];
        const std::string path = element("groups", i);
        // The group starts without members; addResources fills them in through join, in the order
        // of the resources.
        SimGroup& group = addObject(cluster_->groups, described, path, "group");
        group.state = checkedState(described.state, ObjectKind::Group, path);
        group.owner = resolve(cluster_->nodes, described.owner, path + ".owner", "node");
        group.preferredOwners =
            resolveList(cluster_->nodes, described.preferredOwners, path + ".preferredOwners", "node");
    }
}

void SimClusterFactory::addResources() {
    for (std::size_t i = 0; i < description_->resources.size(); ++i) {
        const ResourceDescription& described = description_->resources[i];
        const std::string path = element("resources", i);
        SimResource& resource = addObject(cluster_->resources, described, path, "resource");
        resource.state = checkedState(described.state, ObjectKind::Resource, path);
        const ObjectId group = resolve(cluster_->groups, described.group, path + ".group", "group");
        // The id was resolved from this same list just before, so the lookup finds the group and
        // the pointer can be used without a test.
        cluster_->join(resource, *cluster_->groups.find(group));
        const ObjectId type = resolve(cluster_->resourceTypes, described.type, path + ".type", "resource type");
        // Stores the name as the type's own entry spells it, not the text that the resource's
        // description used.
        resource.type = cluster_->nameOf(ObjectKind::ResourceType, type);
        // A missing list and an empty one differ: without a list every node becomes a possible
        // owner, in node order, while an empty list stays empty.
        if (described.possibleOwners) {
            resource.possibleOwners =
                resolveList(cluster_->nodes, *described.possibleOwners, path + ".possibleOwners", "node");
        } else {
            for (const auto& node : cluster_->nodes) resource.possibleOwners.push_back(node->id);
        }
    }
}

// Runs over the finished resources, so a resource may depend on one described after it. The index
// i pairs each resource with its description, which holds because addResources adds them in that
// order.
void SimClusterFactory::addDependencies() {
    std::size_t i = 0;
    for (const auto& resource : cluster_->resources) {
        const ResourceDescription& described = description_->resources[i];
        const std::string path = element("resources", i++) + ".dependsOn";
        resource->dependencies = resolveList(cluster_->resources, described.dependsOn, path, "resource");
        for (std::size_t d = 0; d < resource->dependencies.size(); ++d) {
            const SimResource* dependency = cluster_->resources.find(resource->dependencies[d]);
            const std::string itemPath = path + "[" + std::to_string(d) + "]";
            // A direct self-reference is caught here, where the exact item can be named; longer
            // cycles are left to the second loop.
            if (dependency == resource.get()) fail(itemPath, "a resource cannot depend on itself");
            // Compares group ids, so this needs the groups that addResources has already set.
            if (dependency->group != resource->group) {
                fail(itemPath,
                     quoted(described.dependsOn[d]) + " is not in the resource's group " + quoted(described.group));
            }
        }
    }
    // Cycles can be seen only once all dependencies are set. If resource 0 depends on 1 and 1 on
    // 0, then 1 still has no dependencies while 0 is handled above; this loop walks from 0 to 1
    // and back, and fails at "resources[0].dependsOn".
    i = 0;
    for (const auto& resource : cluster_->resources) checkNoCycle(*resource, element("resources", i++) + ".dependsOn");
}

void SimClusterFactory::checkNoCycle(const SimResource& start, const std::string& path) const {
    // True only when the start itself lies on a cycle. A resource that merely leads into one
    // passes, and the cycle is reported at the turn of one of its members.
    if (cluster_->dependsOn(start, start.id)) {
        fail(path, "dependency cycle through " + quoted(Utf16Text::toUtf8(start.name)));
    }
}

void SimClusterFactory::setQuorum() {
    const QuorumDescription& quorum = description_->quorum;
    // An empty name means that there is no quorum resource, and the id keeps its default,
    // noObject. Any other name must be that of a known resource.
    if (!quorum.resource.empty()) {
        cluster_->quorum.resource = resolve(cluster_->resources, quorum.resource, "quorum.resource", "resource");
    }
    cluster_->quorum.device = utf16(quorum.device, "quorum.device");
    cluster_->quorum.maxLogSize = quorum.maxLogSize;
}

// Fills the property tables of one kind. The list and the descriptions must have the same length
// and order, since object i takes the properties of description i. `standard` is called with the
// object and its position, and only when the description asks for standard properties.
template <class T, class Description, class Standard>
void SimClusterFactory::addKindProperties(const SimObjectList<T>& list, const std::vector<Description>& described,
                                          const char* listName, Standard standard) const {
    std::size_t i = 0;
    // The list is const, but its elements are pointers to objects that can be changed, so their
    // tables are filled in place.
    for (const auto& object : list) {
        auto properties = description_->standardProperties ? standard(*object, i) : std::vector<SimProperty>();
        fillProperties(object->properties, properties, described[i], element(listName, i));
        ++i;
    }
}

void SimClusterFactory::addProperties() {
    const SimCluster& cluster = *cluster_;
    // Stands in for resource types, which get no standard properties; it takes the base object and
    // the position to fit the same call.
    const auto none = [](const SimObject&, std::size_t) { return std::vector<SimProperty>(); };
    fillProperties(cluster_->properties,
                   description_->standardProperties ? StandardProperties::ofCluster() : std::vector<SimProperty>(),
                   *description_, "");
    addKindProperties(cluster.resourceTypes, description_->resourceTypes, "resourceTypes", none);
    // The node's properties draw on the cluster's version, one reason why setVersion has to run
    // before this step.
    addKindProperties(cluster.nodes, description_->nodes, "nodes", [&](const SimNode& node, std::size_t position) {
        return StandardProperties::ofNode(node, position, cluster.version);
    });
    addKindProperties(cluster.networks, description_->networks, "networks",
                      [](const SimNetwork& network, std::size_t) { return StandardProperties::ofNetwork(network); });
    addKindProperties(cluster.netInterfaces, description_->netInterfaces, "netInterfaces",
                      [&](const SimNetInterface& netInterface, std::size_t) {
                          return StandardProperties::ofNetInterface(netInterface, cluster);
                      });
    addKindProperties(cluster.groups, description_->groups, "groups",
                      [](const SimGroup& group, std::size_t) { return StandardProperties::ofGroup(group); });
    addKindProperties(
        cluster.resources, description_->resources, "resources",
        [](const SimResource& resource, std::size_t) { return StandardProperties::ofResource(resource); });
}

void SimClusterFactory::fillProperties(PropertyTable& table, const std::vector<SimProperty>& standard,
                                       const ObjectDescription& description, const std::string& path) {
    // The standard properties go in first, and into the common list alone, so that fillList can
    // find them and let described values replace them.
    for (const SimProperty& property : standard) table.set(false, property);
    fillList(table, false, description.commonProperties, member(path, "commonProperties"));
    fillList(table, true, description.privateProperties, member(path, "privateProperties"));
}

// Adds the described properties to one list of the table. A name that matches a standard property
// replaces its value, but the same name described twice is an error, even when only the case
// differs.
void SimClusterFactory::fillList(PropertyTable& table, bool privateList,
                                 const std::vector<PropertyDescription>& described, const std::string& path) {
    // Holds the described names alone. The table cannot serve for the duplicate test, as it may
    // already contain standard properties that a description is allowed to replace.
    std::vector<std::u16string> names;
    for (const PropertyDescription& property : described) {
        const std::string propertyPath = member(path, property.name);
        SimProperty converted = convertProperty(property, propertyPath);
        for (const auto& name : names) {
            if (Utf16Text::equalNoCase(name, converted.name)) fail(propertyPath, "duplicate property name");
        }
        names.push_back(converted.name);
        // A described value of a standard property keeps the standard's access.
        if (const SimProperty* standard = table.find(privateList, converted.name))
            converted.readOnly = standard->readOnly;
        table.set(privateList, converted);
    }
}

}  // namespace clustersim
