// Reading groups.
#include "KindApi.h"

using namespace clustersim;

namespace {
using GroupApi = ObjectApi<ObjectKind::Group>;
using GroupEnumApi = EnumApi<ObjectKind::Group>;
}  // namespace

HGROUP WINAPI OpenClusterGroup(HCLUSTER hCluster, LPCWSTR lpszGroupName) {
    return GroupApi::open("OpenClusterGroup", hCluster, lpszGroupName);
}

BOOL WINAPI CloseClusterGroup(HGROUP hGroup) { return GroupApi::close("CloseClusterGroup", hGroup); }

// The state, and the owner node's name when a count is given.
CLUSTER_GROUP_STATE WINAPI GetClusterGroupState(HGROUP hGroup, LPWSTR lpszNodeName, LPDWORD lpcchNodeName) {
    ApiCall call("GetClusterGroupState", true);
    DWORD status = call.enter(hGroup, HandleKind::Group);
    if (status != ERROR_SUCCESS) return failedState<CLUSTER_GROUP_STATE>(status);
    const auto& group = *static_cast<const SimGroup*>(call.object());
    if (lpszNodeName != nullptr || lpcchNodeName != nullptr) {
        const std::u16string owner = call.cluster().nameOf(ObjectKind::Node, group.owner);
        status = OutputBuffer::text(owner, lpszNodeName, lpcchNodeName, call.moreDataInjected());
        if (status != ERROR_SUCCESS) return failedState<CLUSTER_GROUP_STATE>(status);
    }
    return static_cast<CLUSTER_GROUP_STATE>(group.state);
}

DWORD WINAPI ClusterGroupControl(HGROUP hGroup, HNODE hHostNode, DWORD dwControlCode, LPVOID /*lpInBuffer*/,
                                 DWORD /*nInBufferSize*/, LPVOID lpOutBuffer, DWORD nOutBufferSize,
                                 LPDWORD lpBytesReturned) {
    return GroupApi::control("ClusterGroupControl", hGroup, hHostNode, dwControlCode, lpOutBuffer, nOutBufferSize,
                             lpBytesReturned);
}

HGROUPENUM WINAPI ClusterGroupOpenEnum(HGROUP hGroup, DWORD dwType) {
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
