// Reading networks.
#include "KindApi.h"

using namespace clustersim;

namespace {
using NetworkApi = ObjectApi<ObjectKind::Network>;
using NetworkEnumApi = EnumApi<ObjectKind::Network>;
}  // namespace

HNETWORK WINAPI OpenClusterNetwork(HCLUSTER hCluster, LPCWSTR lpszNetworkName) {
    // The alias binds the network kind; a copied wrapper must change both the alias and the name
    // text.
    return NetworkApi::open("OpenClusterNetwork", hCluster, lpszNetworkName);
}

BOOL WINAPI CloseClusterNetwork(HNETWORK hNetwork) { return NetworkApi::close("CloseClusterNetwork", hNetwork); }

CLUSTER_NETWORK_STATE WINAPI GetClusterNetworkState(HNETWORK hNetwork) {
    // The enum type is given explicitly since no argument carries it; a failure has to travel in
    // the same return value as a state.
    return NetworkApi::state<CLUSTER_NETWORK_STATE>("GetClusterNetworkState", hNetwork);
}

DWORD WINAPI ClusterNetworkControl(HNETWORK hNetwork, HNODE hHostNode, DWORD dwControlCode, LPVOID lpInBuffer,
                                   DWORD nInBufferSize, LPVOID lpOutBuffer, DWORD nOutBufferSize,
                                   LPDWORD lpBytesReturned) {
    // Buffers and sizes are passed through unchanged, so checks on them belong to the shared
    // control code and not here.
    return NetworkApi::control("ClusterNetworkControl", hNetwork, hHostNode, dwControlCode, lpInBuffer, nInBufferSize,
                               lpOutBuffer, nOutBufferSize, lpBytesReturned);
}

HNETWORKENUM WINAPI ClusterNetworkOpenEnum(HNETWORK hNetwork, DWORD dwType) {
    // An open enumeration works on what it already holds, so deleting the network does not end it.
    return NetworkEnumApi::open("ClusterNetworkOpenEnum", hNetwork, dwType);
}

DWORD WINAPI ClusterNetworkGetEnumCount(HNETWORKENUM hNetworkEnum) {
    return NetworkEnumApi::count("ClusterNetworkGetEnumCount", hNetworkEnum);
}

DWORD WINAPI ClusterNetworkEnum(HNETWORKENUM hNetworkEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName,
                                LPDWORD lpcchName) {
    return NetworkEnumApi::enumerate("ClusterNetworkEnum", hNetworkEnum, dwIndex, lpdwType, lpszName, lpcchName);
}

DWORD WINAPI ClusterNetworkCloseEnum(HNETWORKENUM hNetworkEnum) {
    // Takes the enumeration handle, not the network handle, which has its own close call.
    return NetworkEnumApi::close("ClusterNetworkCloseEnum", hNetworkEnum);
}
