/*
 * Connects the node operations to the Windows cluster API. One shared, constant binding makes the
 * calls, and the methods supply the API function, the arguments and the position to report on
 * failure. A node handle from open is required for state, controls and openEnum, and the
 * enumeration handle must be given back through closeEnum separately from the node.
 */
#include "KOVMSCSNodeTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// A node name that can't be opened and a node that is gone when used through its handle have
// separate error codes, in this order. Swapping them would confuse the two cases.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSNode>", __FILE__, ERROR_CLUSTER_NODE_NOT_FOUND, ERROR_HOST_NODE_NOT_AVAILABLE,
                             {CLUSCTL_NODE_GET_COMMON_PROPERTIES, CLUSCTL_NODE_GET_PRIVATE_PROPERTIES},
                             {CLUSTER_NODE_ENUM_NETINTERFACES});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSNode>;

HNODE Traits::open(HCLUSTER hCluster, LPCWSTR lpszName)
{
    return binding.open({"open", __LINE__}, hCluster, lpszName, OpenClusterNode, "OpenClusterNode");
}

void Traits::close(HNODE hObject)
{
    binding.close({"close", __LINE__}, hObject, CloseClusterNode, "CloseClusterNode");
}

CLUSTER_NODE_STATE Traits::getState(HNODE hObject)
{
    // The template argument fixes the type of the returned state. The lambda holds a copy of the
    // handle and runs only when the binding calls it.
    return binding.state<CLUSTER_NODE_STATE>({"getState", __LINE__}, hObject, [hObject] { return GetClusterNodeState(hObject); },
                               "GetClusterNodeState");
}

DWORD Traits::clusterControl(HNODE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    return binding.control({"clusterControl", __LINE__}, hObject, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterNodeControl, controlFunction);
}

HNODEENUM Traits::openEnum(HNODE hObject, DWORD dwType)
{
    return binding.openEnum({"openEnum", __LINE__}, hObject, dwType, ClusterNodeOpenEnum, "ClusterNodeOpenEnum");
}

DWORD Traits::enumerate(HNODEENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName)
{
    return binding.enumerate({"enumerate", __LINE__}, hEnum, dwIndex, lpdwType, lpszName, lpcchName,
                             ClusterNodeEnum, enumerateFunction);
}

void Traits::closeEnum(HNODEENUM hEnum)
{
    binding.closeEnum({"closeEnum", __LINE__}, hEnum, ClusterNodeCloseEnum, "ClusterNodeCloseEnum");
}

DWORD Traits::getEnumCount(HNODEENUM hEnum)
{
    // No function name is passed here, unlike in the other calls, as the API function returns a
    // plain count and no error code.
    return binding.enumCount({"getEnumCount", __LINE__}, hEnum, ClusterNodeGetEnumCount);
}
