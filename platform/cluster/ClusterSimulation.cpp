#include "ClusterSimulation.h"

#include "ClusterChanges.h"
#include "DescriptionError.h"
#include "DescriptionLocator.h"
#include "SimClusterFactory.h"
#include "SimClusterService.h"
#include "StateNames.h"
#include "Utf16Text.h"

namespace clustersim {
namespace {

SimClusterService& service() { return SimClusterService::instance(); }

// Takes no lock itself: the caller must hold it for as long as it uses the pointer. Null means
// that no cluster is installed or no such object was found.
SimObject* findObject(ObjectKind kind, const std::string& name) {
    SimCluster* cluster = service().cluster();
    return cluster != nullptr ? cluster->find(kind, Utf16Text::fromUtf8(name)) : nullptr;
}

PropertyTable* findProperties(ObjectKind kind, const std::string& name) {
    SimCluster* cluster = service().cluster();
    return cluster != nullptr ? cluster->propertiesOf(kind, Utf16Text::fromUtf8(name)) : nullptr;
}

// Dereferences the cluster, so call it only after a lookup has succeeded under the same lock. The
// object is cheap to make, as it holds just references to the service's own state.
ClusterChanges changes() {
    return ClusterChanges(*service().cluster(), service().notifications(), service().lastObjectId());
}

}  // namespace

const char* const ClusterSimulation::descriptionVariable = "KOV_CLUSTER_DESCRIPTION";

std::string ClusterSimulation::installDescription(const ClusterDescription& description) {
    const auto lock = service().lock();
    return service().install(description, "<built in code>");
}

std::string ClusterSimulation::installDescriptionText(const std::string& json) {
    const auto lock = service().lock();
    return service().installText(json, "<text>");
}

std::string ClusterSimulation::loadDescriptionFile(const std::string& path) {
    const auto lock = service().lock();
    return service().loadFile(path);
}

std::string ClusterSimulation::loadDefaultDescription() { return loadDescriptionFile(defaultDescriptionPath()); }

std::string ClusterSimulation::defaultDescriptionPath() { return DescriptionLocator::defaultPath(); }

std::string ClusterSimulation::lastLoadError() {
    const auto lock = service().lock();
    return service().lastLoadError();
}

std::string ClusterSimulation::reset() {
    {
        const auto lock = service().lock();
        service().faults().clear();
        service().log().clear();
        service().handles().clearUsesAfterClose();
    }
    return loadDefaultDescription();
}

bool ClusterSimulation::deleteObject(ObjectKind kind, const std::string& name) {
    const auto lock = service().lock();
    const SimObject* object = findObject(kind, name);
    if (object == nullptr) return false;
    // Removing one object may remove others with it, so the notifications follow the returned
    // list. `object` must not be used after this call.
    const std::vector<Removed> removed = service().cluster()->remove(kind, object->id);
    changes().notifyRemoved(removed);
    return !removed.empty();
}

bool ClusterSimulation::setProperty(ObjectKind kind, const std::string& name, const PropertyDescription& property,
                                    bool privateProperty) {
    const auto lock = service().lock();
    PropertyTable* table = findProperties(kind, name);
    if (table == nullptr) return false;
    try {
        // Conversion comes before the write, so a value that cannot be converted leaves the table
        // unchanged. The read-only flag and the format of an existing property are not tested
        // here, unlike in ClusterChanges::setProperties.
        table->set(privateProperty, SimClusterFactory::convertProperty(property, property.name));
    } catch (const DescriptionError&) {
        return false;
    }
    // If no object is found here, notifyProperty takes that as the cluster and posts the cluster's
    // name.
    changes().notifyProperty(kind, findObject(kind, name));
    return true;
}

bool ClusterSimulation::removeProperty(ObjectKind kind, const std::string& name, const std::string& propertyName,
                                       bool privateProperty) {
    const auto lock = service().lock();
    PropertyTable* table = findProperties(kind, name);
    // Removing a property that is not there returns false and posts nothing.
    if (table == nullptr || !table->remove(privateProperty, Utf16Text::fromUtf8(propertyName))) return false;
    changes().notifyProperty(kind, findObject(kind, name));
    return true;
}

bool ClusterSimulation::setState(ObjectKind kind, const std::string& name, int state) {
    const auto lock = service().lock();
    SimObject* object = findObject(kind, name);
    if (object == nullptr || !StateNames::isValid(kind, state)) return false;
    // Only this object changes: a group's state is not recomputed from its resources, nor the
    // other way round. The notification is posted even if the state was the same already.
    object->state = state;
    changes().notifyState(kind, *object);
    return true;
}

bool ClusterSimulation::setGroupOwner(const std::string& groupName, const std::string& nodeName) {
    const auto lock = service().lock();
    // The cast relies on the lookup by kind: an object found as ObjectKind::Group is a SimGroup.
    auto* group = static_cast<SimGroup*>(findObject(ObjectKind::Group, groupName));
    const SimObject* node = findObject(ObjectKind::Node, nodeName);
    if (group == nullptr || node == nullptr) return false;
    // The resources keep their states, and neither the node's state nor the possible owners are
    // consulted; moveGroup is the call that does all that.
    group->owner = node->id;
    changes().notifyState(ObjectKind::Group, *group);
    return true;
}

bool ClusterSimulation::addDependencyUnchecked(const std::string& resourceName, const std::string& dependencyName) {
    const auto lock = service().lock();
    auto* resource = static_cast<SimResource*>(findObject(ObjectKind::Resource, resourceName));
    const SimObject* dependency = findObject(ObjectKind::Resource, dependencyName);
    if (resource == nullptr || dependency == nullptr) return false;
    // Appends the id as it is, without comparing the two groups or looking for an existing entry.
    resource->dependencies.push_back(dependency->id);
    changes().notifyProperty(ObjectKind::Resource, resource);
    return true;
}

void ClusterSimulation::failCall(const std::string& function, unsigned nth, DWORD code, const std::string& object) {
    const auto lock = service().lock();
    service().faults().addFailure(function, nth, code, Utf16Text::fromUtf8(object));
}

void ClusterSimulation::growPropertyList(ObjectKind kind, const std::string& name, bool privateList, DWORD growthBytes,
                                         unsigned times) {
    const auto lock = service().lock();
    service().faults().addGrowth(kind, Utf16Text::fromUtf8(name), privateList, growthBytes, times);
}

void ClusterSimulation::replaceControlOutput(const std::string& function, const std::vector<uint8_t>& bytes,
                                             const std::string& object) {
    const auto lock = service().lock();
    service().faults().setOutput(function, Utf16Text::fromUtf8(object), bytes);
}

void ClusterSimulation::clearFaults() {
    const auto lock = service().lock();
    service().faults().clear();
}

// Returns a copy made under the lock, so the caller can read it while further calls are logged.
std::vector<CallRecord> ClusterSimulation::callLog() {
    const auto lock = service().lock();
    return service().log().entries();
}

std::size_t ClusterSimulation::callCount(const std::string& function, const std::string& object) {
    const auto lock = service().lock();
    return service().log().count(function, object);
}

void ClusterSimulation::clearCallLog() {
    const auto lock = service().lock();
    service().log().clear();
    service().handles().clearUsesAfterClose();
}

std::size_t ClusterSimulation::closedHandleUseCount() {
    const auto lock = service().lock();
    return service().handles().usesAfterClose();
}

std::size_t ClusterSimulation::openHandleCount(HandleKind kind) {
    const auto lock = service().lock();
    return service().handles().count(kind);
}

std::size_t ClusterSimulation::openHandleCount() {
    const auto lock = service().lock();
    return service().handles().count();
}

// Closes the notification ports along with the handles, under one lock, so no other locked call
// sees one done without the other.
void ClusterSimulation::closeAllHandles() {
    const auto lock = service().lock();
    service().handles().closeAll();
    service().notifications().closeAllPorts();
}

}  // namespace clustersim
