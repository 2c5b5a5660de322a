// Reading network interfaces.
#include "KindApi.h"

using namespace clustersim;

namespace {
using NetInterfaceApi = ObjectApi<ObjectKind::NetInterface>;
}  // namespace

HNETINTERFACE WINAPI OpenClusterNetInterface(HCLUSTER hCluster, LPCWSTR lpszInterfaceName) {
    // The text repeats the exported function's name. Keep the two alike, because the call log
    // compares function names exactly.
    return NetInterfaceApi::open("OpenClusterNetInterface", hCluster, lpszInterfaceName);
}

BOOL WINAPI CloseClusterNetInterface(HNETINTERFACE hNetInterface) {
    return NetInterfaceApi::close("CloseClusterNetInterface", hNetInterface);
}

CLUSTER_NETINTERFACE_STATE WINAPI GetClusterNetInterfaceState(HNETINTERFACE hNetInterface) {
    // The state type is spelled out because a return type cannot be deduced from the arguments.
    return NetInterfaceApi::state<CLUSTER_NETINTERFACE_STATE>("GetClusterNetInterfaceState", hNetInterface);
}

DWORD WINAPI ClusterNetInterfaceControl(HNETINTERFACE hNetInterface, HNODE hHostNode, DWORD dwControlCode,
                                        LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                                        DWORD nOutBufferSize, LPDWORD lpBytesReturned) {
    // The host node is a second handle of another kind, so the two must keep their order:
    // interface first, then node.
    return NetInterfaceApi::control("ClusterNetInterfaceControl", hNetInterface, hHostNode, dwControlCode, lpInBuffer,
                                    nInBufferSize, lpOutBuffer, nOutBufferSize, lpBytesReturned);
}
