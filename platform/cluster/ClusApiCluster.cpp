// The cluster's own calls: connection, information, quorum, control and
// enumeration of the cluster's objects.
#include "KindApi.h"

#include <cstddef>

using namespace clustersim;

namespace {

using ClusterApi = ObjectApi<ObjectKind::Cluster>;
using ClusterEnumApi = EnumApi<ObjectKind::Cluster>;

// Cuts the text to 63 units so that the terminator fits: a text of 70 units keeps its first 63,
// with the zero at index 63. After a shorter text the rest of the array keeps its old content.
void copyText(const std::u16string& text, WCHAR (&target)[64]) {
    const std::size_t length = text.copy(target, 63);
    target[length] = u'\0';
}

// Fills as much of the record as its declared size holds: the whole record,
// or the older form without the cluster version words.
DWORD fillVersion(const SimVersion& version, LPCLUSTERVERSIONINFO info) {
    // The offset of the first newer field is the size of the older form. A smaller declared size
    // is refused before anything is written.
    if (info->dwVersionInfoSize < offsetof(CLUSTERVERSIONINFO, dwClusterHighestVersion)) {
        return ERROR_INVALID_PARAMETER;
    }
    info->MajorVersion = version.major;
    info->MinorVersion = version.minor;
    info->BuildNumber = version.build;
    copyText(version.vendor, info->szVendorId);
    copyText(version.servicePack, info->szCSDVersion);
    // A size between the two forms gets the older fields, and the newer ones stay untouched
    // because the caller's memory may end before them.
    if (info->dwVersionInfoSize >= sizeof(CLUSTERVERSIONINFO)) {
        info->dwClusterHighestVersion = version.highest;
        info->dwClusterLowestVersion = version.lowest;
        info->dwFlags = version.flags;
        info->dwReserved = 0;
    }
    return ERROR_SUCCESS;
}

}  // namespace

HCLUSTER WINAPI OpenCluster(LPCWSTR lpszClusterName) {
    ApiCall call("OpenCluster");
    const DWORD status = call.enterCluster(lpszClusterName);
    if (status != ERROR_SUCCESS) return failedHandle<HCLUSTER>(status);
    // A null or empty name means the local cluster and skips the name check; another name must be
    // one that the cluster answers to.
    const bool local = lpszClusterName == nullptr || *lpszClusterName == u'\0';
    if (!local && !call.cluster().answersTo(lpszClusterName)) return failedHandle<HCLUSTER>(RPC_S_SERVER_UNAVAILABLE);
    // The handle carries noObject, which ApiCall::enter reads as the cluster itself.
    return static_cast<HCLUSTER>(call.service().handles().open({HandleKind::Cluster, noObject, {}}));
}

BOOL WINAPI CloseCluster(HCLUSTER hCluster) { return ClusterApi::close("CloseCluster", hCluster); }

DWORD WINAPI GetClusterInformation(HCLUSTER hCluster, LPWSTR lpszClusterName, LPDWORD lpcchClusterName,
                                   LPCLUSTERVERSIONINFO lpClusterInfo) {
    ApiCall call("GetClusterInformation", CallStyle::WritesOutput);
    DWORD status = call.enter(hCluster, HandleKind::Cluster);
    if (status != ERROR_SUCCESS) return status;
    // The version record is optional and is filled before the name. A name buffer that is too
    // short therefore still leaves the record filled, while a bad record size ends the call before
    // the name is handled.
    if (lpClusterInfo != nullptr) {
        status = fillVersion(call.cluster().version, lpClusterInfo);
        if (status != ERROR_SUCCESS) return status;
    }
    return OutputBuffer::text(call.cluster().name, lpszClusterName, lpcchClusterName, call.moreDataInjected());
}

DWORD WINAPI GetClusterQuorumResource(HCLUSTER hCluster, LPWSTR lpszResourceName, LPDWORD lpcchResourceName,
                                      LPWSTR lpszDeviceName, LPDWORD lpcchDeviceName, LPDWORD lpdwMaxQuorumLogSize) {
    ApiCall call("GetClusterQuorumResource", CallStyle::WritesOutput);
    const DWORD status = call.enter(hCluster, HandleKind::Cluster);
    if (status != ERROR_SUCCESS) return status;
    const SimQuorum& quorum = call.cluster().quorum;
    const std::u16string resource = call.cluster().nameOf(ObjectKind::Resource, quorum.resource);
    // Without a quorum resource the device is answered as empty, even if the quorum still stores a
    // device text.
    const std::u16string device = quorum.resource == noObject ? std::u16string() : quorum.device;
    // Both texts are handled before their codes are combined, so a short name buffer does not keep
    // the device name or the log size from the caller.
    const DWORD nameStatus = OutputBuffer::text(resource, lpszResourceName, lpcchResourceName, call.moreDataInjected());
    const DWORD deviceStatus = OutputBuffer::text(device, lpszDeviceName, lpcchDeviceName, call.moreDataInjected());
    if (lpdwMaxQuorumLogSize != nullptr) *lpdwMaxQuorumLogSize = quorum.maxLogSize;
    return OutputBuffer::combine(nameStatus, deviceStatus);
}

DWORD WINAPI ClusterControl(HCLUSTER hCluster, HNODE hHostNode, DWORD dwControlCode, LPVOID lpInBuffer,
                            DWORD nInBufferSize, LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned) {
    // The host node goes on as the raw handle; it is not resolved here.
    return ClusterApi::control("ClusterControl", hCluster, hHostNode, dwControlCode, lpInBuffer, nInBufferSize,
                               lpOutBuffer, nOutBufferSize, lpBytesReturned);
}

HCLUSENUM WINAPI ClusterOpenEnum(HCLUSTER hCluster, DWORD dwType) {
    // The handle returned here serves the count, enumerate and close calls below, and works on
    // what it already holds.
    return ClusterEnumApi::open("ClusterOpenEnum", hCluster, dwType);
}

DWORD WINAPI ClusterGetEnumCount(HCLUSENUM hEnum) { return ClusterEnumApi::count("ClusterGetEnumCount", hEnum); }

DWORD WINAPI ClusterEnum(HCLUSENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName) {
    return ClusterEnumApi::enumerate("ClusterEnum", hEnum, dwIndex, lpdwType, lpszName, lpcchName);
}

DWORD WINAPI ClusterCloseEnum(HCLUSENUM hEnum) { return ClusterEnumApi::close("ClusterCloseEnum", hEnum); }
