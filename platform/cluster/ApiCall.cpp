#include "ApiCall.h"

#include "ObjectKinds.h"
#include "Utf16Text.h"

namespace clustersim {

ApiCall::ApiCall(const char* function, CallStyle style)
    : service_(SimClusterService::instance()), lock_(service_.lock()), function_(function), style_(style) {
    // Read in the body because the lock must be held first; wait does not refresh it.
    cluster_ = service_.cluster();
}

DWORD ApiCall::enter(const void* handle, HandleKind kind, bool objectNeeded) {
    record_ = service_.handles().use(handle, kind);
    const ObjectKind objectKind = ObjectKinds::ofHandle(kind);
    std::u16string name;
    if (record_ != nullptr && cluster_ != nullptr) {
        object_ = record_->object == noObject ? nullptr : cluster_->find(objectKind, record_->object);
        name = record_->object == noObject ? cluster_->name : (object_ ? object_->name : std::u16string());
    }
    objectName_ = name;
    service_.log().add(function_, name);
    if (record_ == nullptr) return ERROR_INVALID_HANDLE;
    if (objectNeeded && cluster_ == nullptr) return RPC_S_SERVER_UNAVAILABLE;
    if (objectNeeded && record_->object != noObject && object_ == nullptr) {
        return ObjectKinds::notAvailableCode(objectKind);
    }
    return checkFault(name);
}

DWORD ApiCall::enterOpen(const void* clusterHandle, LPCWSTR name) {
    record_ = service_.handles().use(clusterHandle, HandleKind::Cluster);
    const std::u16string requested = Utf16Text::fromApi(name);
    objectName_ = requested;
    service_.log().add(function_, requested);
    if (record_ == nullptr) return ERROR_INVALID_HANDLE;
    if (cluster_ == nullptr) return RPC_S_SERVER_UNAVAILABLE;
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    return checkFault(requested);
}

DWORD ApiCall::enterCluster(LPCWSTR name) {
    const std::u16string requested = Utf16Text::fromApi(name);
    objectName_ = requested;
    service_.log().add(function_, requested);
    // Without a cluster there is no server to answer, as with a real cluster out of reach.
    if (cluster_ == nullptr) return RPC_S_SERVER_UNAVAILABLE;
    return checkFault(requested);
}

DWORD ApiCall::nodeArgument(HNODE handle, SimNode*& node) {
    node = nullptr;
    if (handle == nullptr) return ERROR_SUCCESS;
    const HandleRecord* record = service_.handles().use(handle, HandleKind::Node);
    if (record == nullptr) return ERROR_INVALID_HANDLE;
    node = cluster_->nodes.find(record->object);
    return node != nullptr ? ERROR_SUCCESS : ERROR_HOST_NODE_NOT_AVAILABLE;
}

DWORD ApiCall::resourceArgument(HRESOURCE handle, SimResource*& resource) {
    resource = nullptr;
    const HandleRecord* record = service_.handles().use(handle, HandleKind::Resource);
    if (record == nullptr) return ERROR_INVALID_HANDLE;
    resource = cluster_->resources.find(record->object);
    return resource != nullptr ? ERROR_SUCCESS : ObjectKinds::notAvailableCode(ObjectKind::Resource);
}

ClusterChanges ApiCall::changes() {
    return ClusterChanges(*cluster_, service_.notifications(), service_.lastObjectId());
}

DWORD ApiCall::checkFault(const std::u16string& objectName) {
    const auto fault = service_.faults().check(function_, objectName);
    if (!fault) return ERROR_SUCCESS;
    // An armed ERROR_MORE_DATA sets the flag and lets a WritesOutput call proceed, but fails a
    // Plain one.
    moreData_ = style_ == CallStyle::WritesOutput && *fault == ERROR_MORE_DATA;
    pending_ = style_ == CallStyle::StartsChange && *fault == ERROR_IO_PENDING;
    return moreData_ || pending_ ? ERROR_SUCCESS : *fault;
}

DWORD ApiCall::changeAnswer(DWORD status) const {
    // A change that failed keeps its own code, even when pending was armed.
    return pending_ && status == ERROR_SUCCESS ? ERROR_IO_PENDING : status;
}

}  // namespace clustersim
