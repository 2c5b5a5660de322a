// Reading groups.
#include "KindApi.h"

using namespace clustersim;

namespace {
using GroupApi = ObjectApi<ObjectKind::Group>;
using GroupEnumApi = EnumApi<ObjectKind::Group>;
}  // namespace

HGROUP WINAPI OpenClusterGroup(HCLUSTER hCluster, LPCWSTR lpszGroupName) {
    // The alias fixes the object kind, so the group calls that use it differ from those of other
    // kinds just in handle type and name text.
    return GroupApi::open("OpenClusterGroup", hCluster, lpszGroupName);
}

BOOL WINAPI CloseClusterGroup(HGROUP hGroup) { return GroupApi::close("CloseClusterGroup", hGroup); }

// The state, and the owner node's name when a count is given.
CLUSTER_GROUP_STATE WINAPI GetClusterGroupState(HGROUP hGroup, LPWSTR lpszNodeName, LPDWORD lpcchNodeName) {
    ApiCall call("GetClusterGroupState", CallStyle::WritesOutput);
    DWORD status = call.enter(hGroup, HandleKind::Group);
    if (status != ERROR_SUCCESS) return failedState<CLUSTER_GROUP_STATE>(status);
    // The cast relies on enter having looked the object up as a group; after its success the
    // pointer is not null.
    const auto& group = *static_cast<const SimGroup*>(call.object());
    // With both pointers null just the state is asked for, and an armed ERROR_MORE_DATA then has
    // no effect because no text is written.
    if (lpszNodeName != nullptr || lpcchNodeName != nullptr) {
        const std::u16string owner = call.cluster().nameOf(ObjectKind::Node, group.owner);
        status = OutputBuffer::text(owner, lpszNodeName, lpcchNodeName, call.moreDataInjected());
        // The return value is a state, so a short buffer is reported as -1 with the code in the
        // last error. The caller gets no state until the name fits.
        if (status != ERROR_SUCCESS) return failedState<CLUSTER_GROUP_STATE>(status);
    }
    return static_cast<CLUSTER_GROUP_STATE>(group.state);
}

DWORD WINAPI ClusterGroupControl(HGROUP hGroup, HNODE hHostNode, DWORD dwControlCode, LPVOID lpInBuffer,
                                 DWORD nInBufferSize, LPVOID lpOutBuffer, DWORD nOutBufferSize,
                                 LPDWORD lpBytesReturned) {
    return GroupApi::control("ClusterGroupControl", hGroup, hHostNode, dwControlCode, lpInBuffer, nInBufferSize,
                             lpOutBuffer, nOutBufferSize, lpBytesReturned);
}

HGROUPENUM WINAPI ClusterGroupOpenEnum(HGROUP hGroup, DWORD dwType) {
    // The enumeration has its own handle type; it stays usable after the group is deleted, since
    // it works on what it holds.
    return GroupEnumApi::open("ClusterGroupOpenEnum", hGroup, dwType);
}

DWORD WINAPI ClusterGroupGetEnumCount(HGROUPENUM hGroupEnum) {
    return GroupEnumApi::count("ClusterGroupGetEnumCount", hGroupEnum);
}

DWORD WINAPI ClusterGroupEnum(HGROUPENUM hGroupEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszResourceName,
                              LPDWORD lpcchName) {
    return GroupEnumApi::enumerate("ClusterGroupEnum", hGroupEnum, dwIndex, lpdwType, lpszResourceName, lpcchName);
}

DWORD WINAPI ClusterGroupCloseEnum(HGROUPENUM hGroupEnum) {
    return GroupEnumApi::close("ClusterGroupCloseEnum", hGroupEnum);
}

namespace {

// The group of a change call, with a node argument resolved: ERROR_SUCCESS
// (also when a test armed ERROR_IO_PENDING, so the change still has its
// destination) or the code the call fails with.
DWORD enterGroupChange(ApiCall& call, HGROUP hGroup, HNODE hNode, SimNode*& node) {
    // The group comes first because nodeArgument needs the cluster that enter has checked. If
    // enter fails, node keeps the value the caller gave it.
    const DWORD status = call.enter(hGroup, HandleKind::Group);
    return status != ERROR_SUCCESS ? status : call.nodeArgument(hNode, node);
}

// Valid after a successful enter with a group handle; before that the object may be null.
SimGroup& groupOf(ApiCall& call) { return *static_cast<SimGroup*>(call.object()); }

}  // namespace

HGROUP WINAPI CreateClusterGroup(HCLUSTER hCluster, LPCWSTR lpszGroupName) {
    ApiCall call("CreateClusterGroup");
    // enterOpen refuses a null name, so createGroup below gets a real text.
    DWORD status = call.enterOpen(hCluster, lpszGroupName);
    if (status != ERROR_SUCCESS) return failedHandle<HGROUP>(status);
    // A null result means that status, ERROR_SUCCESS until here, now has to hold the reason.
    const SimGroup* group = call.changes().createGroup(lpszGroupName, status);
    if (group == nullptr) return failedHandle<HGROUP>(status);
    // The handle stores the id and not the pointer, so a later call looks the group up again and
    // notices when it has been deleted.
    return static_cast<HGROUP>(call.service().handles().open({HandleKind::Group, group->id, {}}));
}

DWORD WINAPI OnlineClusterGroup(HGROUP hGroup, HNODE hDestinationNode) {
    ApiCall call("OnlineClusterGroup", CallStyle::StartsChange);
    SimNode* destination = nullptr;
    const DWORD status = enterGroupChange(call, hGroup, hDestinationNode, destination);
    // A null destination is passed on as null, meaning that the caller named no node. If
    // ERROR_IO_PENDING was armed, the group change still runs and a success is then answered as
    // pending.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().onlineGroup(groupOf(call), destination));
}

DWORD WINAPI OfflineClusterGroup(HGROUP hGroup) {
    ApiCall call("OfflineClusterGroup", CallStyle::StartsChange);
    const DWORD status = call.enter(hGroup, HandleKind::Group);
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().offlineGroup(groupOf(call)));
}

DWORD WINAPI MoveClusterGroup(HGROUP hGroup, HNODE hDestinationNode) {
    ApiCall call("MoveClusterGroup", CallStyle::StartsChange);
    SimNode* destination = nullptr;
    const DWORD status = enterGroupChange(call, hGroup, hDestinationNode, destination);
    // The order matters: both handles are resolved before the move starts, so a bad destination
    // handle leaves the group where it is.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().moveGroup(groupOf(call), destination));
}

DWORD WINAPI SetClusterGroupNodeList(HGROUP hGroup, DWORD NodeCount, HNODE NodeList[]) {
    ApiCall call("SetClusterGroupNodeList");
    DWORD status = call.enter(hGroup, HandleKind::Group);
    if (status != ERROR_SUCCESS) return status;
    // A count of zero is valid even with a null list and hands over an empty list of owners.
    if (NodeCount > 0 && NodeList == nullptr) return ERROR_INVALID_PARAMETER;
    std::vector<ObjectId> nodes;
    // Ids are collected before the group is touched. With three handles of which the second is
    // closed, the call returns ERROR_INVALID_HANDLE and the old list stays whole.
    for (DWORD i = 0; i < NodeCount; ++i) {
        SimNode* node = nullptr;
        status = call.nodeArgument(NodeList[i], node);
        // nodeArgument accepts NULL as no node, but a list entry must name one; this test also
        // protects the use of node->id below.
        if (status == ERROR_SUCCESS && node == nullptr) status = ERROR_INVALID_HANDLE;
        if (status != ERROR_SUCCESS) return status;
        nodes.push_back(node->id);
    }
    // The ids go on in the caller's order, with duplicates kept.
    return call.changes().setPreferredOwners(groupOf(call), nodes);
}
