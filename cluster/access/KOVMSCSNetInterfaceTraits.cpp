/*
 * Connects the network interface operations to the Windows cluster API through one shared,
 * constant binding. Opening, closing and state queries go straight to it. The names of the node
 * and the network have no API function of their own here: both come from a control code sent by
 * readName through clusterControl, so they share its checks and failure handling.
 */
#include "KOVMSCSNetInterfaceTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// One code stands for a missing interface both on open and on later use. The control list includes
// the two codes that readName sends, and the last list is empty because there are no enumeration
// methods.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSNetInterface>", __FILE__,
                             ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, ERROR_CLUSTER_NETINTERFACE_NOT_FOUND,
                             {CLUSCTL_NETINTERFACE_GET_COMMON_PROPERTIES, CLUSCTL_NETINTERFACE_GET_PRIVATE_PROPERTIES,
                              CLUSCTL_NETINTERFACE_GET_NODE, CLUSCTL_NETINTERFACE_GET_NETWORK},
                             {});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSNetInterface>;

HNETINTERFACE Traits::open(HCLUSTER hCluster, LPCWSTR lpszName)
{
    return binding.open({"open", __LINE__}, hCluster, lpszName, OpenClusterNetInterface, "OpenClusterNetInterface");
}

void Traits::close(HNETINTERFACE hObject)
{
    binding.close({"close", __LINE__}, hObject, CloseClusterNetInterface, "CloseClusterNetInterface");
}

CLUSTER_NETINTERFACE_STATE Traits::getState(HNETINTERFACE hObject)
{
    return binding.state<CLUSTER_NETINTERFACE_STATE>(
        {"getState", __LINE__}, hObject, [hObject] { return GetClusterNetInterfaceState(hObject); },
        "GetClusterNetInterfaceState");
}

DWORD Traits::getOwningNodeName(HNETINTERFACE hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName)
{
    return readName(hObject, CLUSCTL_NETINTERFACE_GET_NODE, lpszNodeName, lpcchNodeName);
}

DWORD Traits::getNetworkName(HNETINTERFACE hObject, LPWSTR lpszNetworkName, LPDWORD lpcchNetworkName)
{
    return readName(hObject, CLUSCTL_NETINTERFACE_GET_NETWORK, lpszNetworkName, lpcchNetworkName);
}

DWORD Traits::clusterControl(HNETINTERFACE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    return binding.control({"clusterControl", __LINE__}, hObject, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterNetInterfaceControl,
                           controlFunction);
}

// The control answers in bytes; the caller counts characters. An odd byte
// count is rounded up to whole characters. Without a count there is no room.
DWORD Traits::readName(HNETINTERFACE hObject, DWORD dwControlCode, LPWSTR lpszName, LPDWORD lpcchName)
{
    // The count is both input and output, so the capacity is taken before the count is overwritten
    // at the end.
    const DWORD capacity = lpcchName != nullptr ? *lpcchName : 0;
    DWORD bytesReturned = 0;
    // Room for 16 characters is passed on as 32 bytes. If this call throws, the caller's count
    // keeps its old value.
    const DWORD result = clusterControl(hObject, dwControlCode, nullptr, 0, lpszName,
                                        static_cast<DWORD>(capacity * sizeof(WCHAR)), &bytesReturned);
    // An answer of 13 bytes is raised to 14 and reported as 7 characters; plain division would
    // give 6 and lose the last, partial one.
    if (bytesReturned % 2 != 0) {
        ++bytesReturned;
    }
    // The count is set whatever code is returned, so after ERROR_MORE_DATA the caller learns the
    // size to allocate before asking again.
    if (lpcchName != nullptr) {
        *lpcchName = bytesReturned / 2;
    }
    return result;
}
