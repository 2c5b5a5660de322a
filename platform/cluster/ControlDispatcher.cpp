/*
 * Turns a read control code into the bytes the caller gets back. The entry point first refuses
 * codes meant for another kind of object, then answers the four property list codes from the
 * object's own table and hands the remaining codes to a lookup of single texts. Nothing is kept
 * between calls, and the cluster is only read.
 */
#include "ControlDispatcher.h"

#include "ObjectKinds.h"
#include "PropertyListBuilder.h"

namespace clustersim {
namespace {

ControlAnswer invalidFunction() {
    ControlAnswer answer;
    answer.status = ERROR_INVALID_FUNCTION;
    return answer;
}

}  // namespace

ControlAnswer ControlDispatcher::run(const SimCluster& cluster, ObjectKind kind, const SimObject* object, DWORD code) {
    // The code itself carries the kind of object it is meant for. This must be compared first,
    // because the masked function number below no longer tells the kind: a node's property code
    // sent to a group would otherwise be answered.
    if (CLUSCTL_GET_CONTROL_OBJECT(code) != ObjectKinds::controlObject(kind)) return invalidFunction();
    const PropertyTable& table = object != nullptr ? object->properties : cluster.properties;
    const DWORD function = code & CLUSCTL_CONTROL_CODE_MASK;
    switch (function) {
        case CLCTL_GET_COMMON_PROPERTIES: return propertyList(table, false, false);
        case CLCTL_GET_RO_COMMON_PROPERTIES: return propertyList(table, false, true);
        case CLCTL_GET_PRIVATE_PROPERTIES: return propertyList(table, true, false);
        case CLCTL_GET_RO_PRIVATE_PROPERTIES: return propertyList(table, true, true);
        default: return objectText(cluster, kind, object, function);
    }
}

ControlAnswer ControlDispatcher::propertyList(const PropertyTable& table, bool privateList, bool readOnly) {
    ControlAnswer answer;
    answer.data = PropertyListBuilder::build(table.list(privateList), readOnly);
    answer.growableList = !readOnly;
    answer.privateList = privateList;
    return answer;
}

ControlAnswer ControlDispatcher::text(const std::u16string& value) {
    ControlAnswer answer;
    answer.data = PropertyListBuilder::text(value);
    return answer;
}

ControlAnswer ControlDispatcher::objectText(const SimCluster& cluster, ObjectKind kind, const SimObject* object,
                                            DWORD function) {
    if (kind == ObjectKind::Resource && function == CLCTL_GET_RESOURCE_TYPE) {
        // The cast is unchecked, so kind must match the object's real type, and object must not be
        // null for a resource or a network interface.
        return text(static_cast<const SimResource*>(object)->type);
    }
    if (kind == ObjectKind::NetInterface && function == CLCTL_GET_NODE) {
        return text(cluster.nameOf(ObjectKind::Node, static_cast<const SimNetInterface*>(object)->node));
    }
    if (kind == ObjectKind::NetInterface && function == CLCTL_GET_NETWORK) {
        return text(cluster.nameOf(ObjectKind::Network, static_cast<const SimNetInterface*>(object)->network));
    }
    return invalidFunction();
}

}  // namespace clustersim
