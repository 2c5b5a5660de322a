/*
 * Connects the network operations to the Windows cluster API. Each method is a thin call into one
 * shared, constant binding, which receives the API function together with the method name and line
 * to report on failure. The object handle must come from open, and an enumeration runs from
 * openEnum through enumerate to closeEnum on a handle of its own.
 */
#include "KOVMSCSNetworkTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// The first error code belongs to a network name that can't be opened, the second to a network
// that is gone when used through its handle. Network interfaces are the one enumeration type
// listed.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSNetwork>", __FILE__, ERROR_CLUSTER_NETWORK_NOT_FOUND, ERROR_NETWORK_NOT_AVAILABLE,
                             {CLUSCTL_NETWORK_GET_COMMON_PROPERTIES, CLUSCTL_NETWORK_GET_PRIVATE_PROPERTIES},
                             {CLUSTER_NETWORK_ENUM_NETINTERFACES});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSNetwork>;

HNETWORK Traits::open(HCLUSTER hCluster, LPCWSTR lpszName)
{
    return binding.open({"open", __LINE__}, hCluster, lpszName, OpenClusterNetwork, "OpenClusterNetwork");
}

void Traits::close(HNETWORK hObject)
{
    binding.close({"close", __LINE__}, hObject, CloseClusterNetwork, "CloseClusterNetwork");
}

CLUSTER_NETWORK_STATE Traits::getState(HNETWORK hObject)
{
    // The lambda wraps the API call so that the binding can check the handle first and run it
    // afterwards.
    return binding.state<CLUSTER_NETWORK_STATE>({"getState", __LINE__}, hObject, [hObject] { return GetClusterNetworkState(hObject); },
                               "GetClusterNetworkState");
}

DWORD Traits::clusterControl(HNETWORK hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    return binding.control({"clusterControl", __LINE__}, hObject, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterNetworkControl, controlFunction);
}

HNETWORKENUM Traits::openEnum(HNETWORK hObject, DWORD dwType)
{
    return binding.openEnum({"openEnum", __LINE__}, hObject, dwType, ClusterNetworkOpenEnum, "ClusterNetworkOpenEnum");
}

DWORD Traits::enumerate(HNETWORKENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName)
{
    return binding.enumerate({"enumerate", __LINE__}, hEnum, dwIndex, lpdwType, lpszName, lpcchName,
                             ClusterNetworkEnum, enumerateFunction);
}

void Traits::closeEnum(HNETWORKENUM hEnum)
{
    // This releases the enumeration only; the network handle stays open and needs its own close.
    binding.closeEnum({"closeEnum", __LINE__}, hEnum, ClusterNetworkCloseEnum, "ClusterNetworkCloseEnum");
}

DWORD Traits::getEnumCount(HNETWORKENUM hEnum)
{
    return binding.enumCount({"getEnumCount", __LINE__}, hEnum, ClusterNetworkGetEnumCount);
}
