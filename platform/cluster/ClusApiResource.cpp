// Reading resources.
#include "KindApi.h"

using namespace clustersim;

namespace {

using ResourceApi = ObjectApi<ObjectKind::Resource>;
using ResourceEnumApi = EnumApi<ObjectKind::Resource>;

// One of the two optional name outputs of the state call: asked for when
// its buffer or its count is given.
DWORD writeName(const std::u16string& name, LPWSTR buffer, LPDWORD count, bool forceMoreData) {
    // An output not asked for counts as a success, so an armed ERROR_MORE_DATA touches just the
    // names that the caller wants.
    if (buffer == nullptr && count == nullptr) return ERROR_SUCCESS;
    return OutputBuffer::text(name, buffer, count, forceMoreData);
}

}  // namespace

HRESOURCE WINAPI OpenClusterResource(HCLUSTER hCluster, LPCWSTR lpszResourceName) {
    // The resource is found by name through the cluster handle, not through its group.
    return ResourceApi::open("OpenClusterResource", hCluster, lpszResourceName);
}

BOOL WINAPI CloseClusterResource(HRESOURCE hResource) { return ResourceApi::close("CloseClusterResource", hResource); }

// The state, and the names of the owner node (the group's owner) and of the
// group, each when asked for.
CLUSTER_RESOURCE_STATE WINAPI GetClusterResourceState(HRESOURCE hResource, LPWSTR lpszNodeName, LPDWORD lpcchNodeName,
                                                      LPWSTR lpszGroupName, LPDWORD lpcchGroupName) {
    ApiCall call("GetClusterResourceState", CallStyle::WritesOutput);
    const DWORD status = call.enter(hResource, HandleKind::Resource);
    if (status != ERROR_SUCCESS) return failedState<CLUSTER_RESOURCE_STATE>(status);
    const SimCluster& cluster = call.cluster();
    const auto& resource = *static_cast<const SimResource*>(call.object());
    // A resource stores its group but no owner node, so the owner is found through the group. If
    // the group is not found, both names are empty and the state is still answered.
    const auto* group = cluster.groups.find(resource.group);
    const std::u16string owner = group != nullptr ? cluster.nameOf(ObjectKind::Node, group->owner) : std::u16string();
    const std::u16string groupName = group != nullptr ? group->name : std::u16string();
    // Both names are handled before the codes are combined, so one short buffer does not hide the
    // other name. The order in which the two arguments run is not fixed, which does no harm as
    // they write to separate outputs.
    const DWORD names =
        OutputBuffer::combine(writeName(owner, lpszNodeName, lpcchNodeName, call.moreDataInjected()),
                              writeName(groupName, lpszGroupName, lpcchGroupName, call.moreDataInjected()));
    // One name that does not fit is enough to withhold the state: the answer is -1, with the
    // combined code as last error.
    if (names != ERROR_SUCCESS) return failedState<CLUSTER_RESOURCE_STATE>(names);
    return static_cast<CLUSTER_RESOURCE_STATE>(resource.state);
}

DWORD WINAPI ClusterResourceControl(HRESOURCE hResource, HNODE hHostNode, DWORD dwControlCode, LPVOID lpInBuffer,
                                    DWORD cbInBufferSize, LPVOID lpOutBuffer, DWORD cbOutBufferSize,
                                    LPDWORD lpcbBytesReturned) {
    // Just the parameter names differ from the other control calls; the order of the arguments is
    // the same.
    return ResourceApi::control("ClusterResourceControl", hResource, hHostNode, dwControlCode, lpInBuffer,
                                cbInBufferSize, lpOutBuffer, cbOutBufferSize, lpcbBytesReturned);
}

HRESENUM WINAPI ClusterResourceOpenEnum(HRESOURCE hResource, DWORD dwType) {
    // The type given here belongs to the opening; the later calls on the handle do not take it as
    // input again.
    return ResourceEnumApi::open("ClusterResourceOpenEnum", hResource, dwType);
}

DWORD WINAPI ClusterResourceGetEnumCount(HRESENUM hResEnum) {
    return ResourceEnumApi::count("ClusterResourceGetEnumCount", hResEnum);
}

DWORD WINAPI ClusterResourceEnum(HRESENUM hResEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName,
                                 LPDWORD lpcchName) {
    return ResourceEnumApi::enumerate("ClusterResourceEnum", hResEnum, dwIndex, lpdwType, lpszName, lpcchName);
}

DWORD WINAPI ClusterResourceCloseEnum(HRESENUM hResEnum) {
    return ResourceEnumApi::close("ClusterResourceCloseEnum", hResEnum);
}

namespace {

// Valid after entering with a resource handle. CreateClusterResource enters with a group handle,
// so it must not use this.
SimResource& resourceOf(ApiCall& call) { return *static_cast<SimResource*>(call.object()); }

// The resource and the node of an owner list change; both must exist.
DWORD enterOwnerChange(ApiCall& call, HRESOURCE hResource, HNODE hNode, SimNode*& node) {
    DWORD status = call.enter(hResource, HandleKind::Resource);
    // Runs after a successful enter, because nodeArgument relies on the cluster being there.
    if (status == ERROR_SUCCESS) status = call.nodeArgument(hNode, node);
    // NULL passes nodeArgument as no node, but an owner change needs one, so it becomes
    // ERROR_INVALID_HANDLE. Callers can therefore use *node after a success.
    return status == ERROR_SUCCESS && node == nullptr ? ERROR_INVALID_HANDLE : status;
}

}  // namespace

HRESOURCE WINAPI CreateClusterResource(HGROUP hGroup, LPCWSTR lpszResourceName, LPCWSTR lpszResourceType,
                                       DWORD dwFlags) {
    ApiCall call("CreateClusterResource");
    DWORD status = call.enter(hGroup, HandleKind::Group);
    // Bits outside the valid mask refuse the call: if the mask were 1, flags of 3 would leave 2
    // and fail. A bad group handle or an armed fault wins over these checks, as they run just when
    // enter succeeded.
    if (status == ERROR_SUCCESS && (lpszResourceName == nullptr || lpszResourceType == nullptr ||
                                    (dwFlags & ~static_cast<DWORD>(CLUSTER_RESOURCE_VALID_FLAGS)) != 0)) {
        status = ERROR_INVALID_PARAMETER;
    }
    if (status != ERROR_SUCCESS) return failedHandle<HRESOURCE>(status);
    // The object is the group that will hold the new resource, as the call came in through a group
    // handle.
    auto& group = *static_cast<SimGroup*>(call.object());
    const SimResource* resource = call.changes().createResource(group, lpszResourceName, lpszResourceType, status);
    // No handle is opened when creation fails, and status then has to carry the reason.
    if (resource == nullptr) return failedHandle<HRESOURCE>(status);
    // The new handle refers to the resource by id, so it does not keep the resource alive: once
    // that is deleted, enter answers the not-available code.
    return static_cast<HRESOURCE>(call.service().handles().open({HandleKind::Resource, resource->id, {}}));
}

DWORD WINAPI OnlineClusterResource(HRESOURCE hResource) {
    ApiCall call("OnlineClusterResource", CallStyle::StartsChange);
    const DWORD status = call.enter(hResource, HandleKind::Resource);
    // The change runs first and changeAnswer sees its result. With ERROR_IO_PENDING armed, a
    // success becomes pending while an error stays as it is.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().onlineResource(resourceOf(call)));
}

DWORD WINAPI OfflineClusterResource(HRESOURCE hResource) {
    ApiCall call("OfflineClusterResource", CallStyle::StartsChange);
    const DWORD status = call.enter(hResource, HandleKind::Resource);
    // Other armed codes make enter fail, so the resource is then left as it was.
    return status != ERROR_SUCCESS ? status : call.changeAnswer(call.changes().offlineResource(resourceOf(call)));
}

DWORD WINAPI AddClusterResourceNode(HRESOURCE hResource, HNODE hNode) {
    ApiCall call("AddClusterResourceNode");
    SimNode* node = nullptr;
    const DWORD status = enterOwnerChange(call, hResource, hNode, node);
    // The call has the Plain style, so an armed ERROR_IO_PENDING fails it in enter and the owner
    // list does not change. The answer of addPossibleOwner is returned directly.
    return status != ERROR_SUCCESS ? status : call.changes().addPossibleOwner(resourceOf(call), *node);
}

DWORD WINAPI AddClusterResourceDependency(HRESOURCE hResource, HRESOURCE hDependsOn) {
    ApiCall call("AddClusterResourceDependency");
    SimResource* dependency = nullptr;
    DWORD status = call.enter(hResource, HandleKind::Resource);
    if (status == ERROR_SUCCESS) status = call.resourceArgument(hDependsOn, dependency);
    return status != ERROR_SUCCESS ? status : call.changes().addDependency(resourceOf(call), *dependency);
}

DWORD WINAPI RemoveClusterResourceNode(HRESOURCE hResource, HNODE hNode) {
    ApiCall call("RemoveClusterResourceNode");
    SimNode* node = nullptr;
    const DWORD status = enterOwnerChange(call, hResource, hNode, node);
    // The node must still exist in order to be removed: a handle of a deleted node stops in
    // nodeArgument with ERROR_HOST_NODE_NOT_AVAILABLE.
    return status != ERROR_SUCCESS ? status : call.changes().removePossibleOwner(resourceOf(call), *node);
}
