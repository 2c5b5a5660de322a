/*
 * Holds the tables that translate an object kind into its error codes and control code part, and a
 * handle kind into its object kind. The switches list every kind without a default, so a compiler
 * that checks switches can point out a kind added later.
 */
#include "ObjectKinds.h"

namespace clustersim {

// An object handle and its enumeration handle lead to the same kind. Notification ports have no
// object and count as the cluster.
ObjectKind ObjectKinds::ofHandle(HandleKind kind) {
    switch (kind) {
        case HandleKind::Group:
        case HandleKind::GroupEnum: return ObjectKind::Group;
        case HandleKind::Resource:
        case HandleKind::ResourceEnum: return ObjectKind::Resource;
        case HandleKind::Node:
        case HandleKind::NodeEnum: return ObjectKind::Node;
        case HandleKind::Network:
        case HandleKind::NetworkEnum: return ObjectKind::Network;
        case HandleKind::NetInterface: return ObjectKind::NetInterface;
        case HandleKind::Cluster:
        case HandleKind::ClusterEnum:
        case HandleKind::NotifyPort: break;
    }
    return ObjectKind::Cluster;
}

// The cluster is not looked up by name among its objects, so it gets the code of an unreachable
// server.
DWORD ObjectKinds::notFoundCode(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Group: return ERROR_GROUP_NOT_FOUND;
        case ObjectKind::Resource: return ERROR_RESOURCE_NOT_FOUND;
        case ObjectKind::Node: return ERROR_CLUSTER_NODE_NOT_FOUND;
        case ObjectKind::Network: return ERROR_CLUSTER_NETWORK_NOT_FOUND;
        case ObjectKind::NetInterface: return ERROR_CLUSTER_NETINTERFACE_NOT_FOUND;
        case ObjectKind::ResourceType: return ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND;
        case ObjectKind::Cluster: break;
    }
    return RPC_S_SERVER_UNAVAILABLE;
}

DWORD ObjectKinds::notAvailableCode(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Group: return ERROR_GROUP_NOT_AVAILABLE;
        case ObjectKind::Resource: return ERROR_RESOURCE_NOT_AVAILABLE;
        case ObjectKind::Node: return ERROR_HOST_NODE_NOT_AVAILABLE;
        case ObjectKind::Network: return ERROR_NETWORK_NOT_AVAILABLE;
        // Network interfaces and resource types answer with the same code as notFoundCode, so here
        // a caller cannot tell a deleted object from an unknown name.
        case ObjectKind::NetInterface: return ERROR_CLUSTER_NETINTERFACE_NOT_FOUND;
        case ObjectKind::ResourceType: return ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND;
        case ObjectKind::Cluster: break;
    }
    return RPC_S_SERVER_UNAVAILABLE;
}

// Compared with the object part of a control code to see whether the code was meant for this kind
// of handle.
DWORD ObjectKinds::controlObject(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Resource: return CLUS_OBJECT_RESOURCE;
        case ObjectKind::ResourceType: return CLUS_OBJECT_RESOURCE_TYPE;
        case ObjectKind::Group: return CLUS_OBJECT_GROUP;
        case ObjectKind::Node: return CLUS_OBJECT_NODE;
        case ObjectKind::Network: return CLUS_OBJECT_NETWORK;
        case ObjectKind::NetInterface: return CLUS_OBJECT_NETINTERFACE;
        case ObjectKind::Cluster: break;
    }
    return CLUS_OBJECT_CLUSTER;
}

}  // namespace clustersim
