// Reading nodes.
#include "KindApi.h"

using namespace clustersim;

namespace {
using NodeApi = ObjectApi<ObjectKind::Node>;
using NodeEnumApi = EnumApi<ObjectKind::Node>;

// Needs a successful enter with a node handle first; otherwise the object may be null or of
// another type.
SimNode& nodeOf(ApiCall& call) { return *static_cast<SimNode*>(call.object()); }
}  // namespace

HNODE WINAPI OpenClusterNode(HCLUSTER hCluster, LPCWSTR lpszNodeName) {
    return NodeApi::open("OpenClusterNode", hCluster, lpszNodeName);
}

BOOL WINAPI CloseClusterNode(HNODE hNode) { return NodeApi::close("CloseClusterNode", hNode); }

CLUSTER_NODE_STATE WINAPI GetClusterNodeState(HNODE hNode) {
    // Answers the state alone, so unlike the group and resource state calls it has no name buffer
    // to handle.
    return NodeApi::state<CLUSTER_NODE_STATE>("GetClusterNodeState", hNode);
}

DWORD WINAPI ClusterNodeControl(HNODE hNode, HNODE hHostNode, DWORD dwControlCode, LPVOID lpInBuffer,
                                DWORD nInBufferSize, LPVOID lpOutBuffer, DWORD nOutBufferSize,
                                LPDWORD lpBytesReturned) {
    // Two node handles of the same type meet here: the first is the node acted on, the second the
    // host. The compiler would not notice if they were swapped.
    return NodeApi::control("ClusterNodeControl", hNode, hHostNode, dwControlCode, lpInBuffer, nInBufferSize,
                            lpOutBuffer, nOutBufferSize, lpBytesReturned);
}

HNODEENUM WINAPI ClusterNodeOpenEnum(HNODE hNode, DWORD dwType) {
    return NodeEnumApi::open("ClusterNodeOpenEnum", hNode, dwType);
}

DWORD WINAPI ClusterNodeGetEnumCount(HNODEENUM hNodeEnum) {
    return NodeEnumApi::count("ClusterNodeGetEnumCount", hNodeEnum);
}

DWORD WINAPI ClusterNodeEnum(HNODEENUM hNodeEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName) {
    return NodeEnumApi::enumerate("ClusterNodeEnum", hNodeEnum, dwIndex, lpdwType, lpszName, lpcchName);
}

DWORD WINAPI ClusterNodeCloseEnum(HNODEENUM hNodeEnum) { return NodeEnumApi::close("ClusterNodeCloseEnum", hNodeEnum); }

DWORD WINAPI PauseClusterNode(HNODE hNode) {
    ApiCall call("PauseClusterNode", CallStyle::StartsChange);
    const DWORD status = call.enter(hNode, HandleKind::Node);
    // A failed enter returns before nodeOf is used. After that an armed ERROR_IO_PENDING replaces
    // a successful answer, though the pause has already been carried out.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().pauseNode(nodeOf(call)));
}

DWORD WINAPI ResumeClusterNode(HNODE hNode) {
    ApiCall call("ResumeClusterNode", CallStyle::StartsChange);
    const DWORD status = call.enter(hNode, HandleKind::Node);
    // A refusal by resumeNode is returned as it is, even if pending was armed.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().resumeNode(nodeOf(call)));
}
