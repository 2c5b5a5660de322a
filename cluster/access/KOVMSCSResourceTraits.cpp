/*
 * Connects the generic cluster-object operations to the cluster API's resource functions. Each
 * method passes its name and line, the handle, its arguments and the native function, or a lambda
 * around it, to one shared binding object and returns what that gives back. A handle from open
 * serves the state, name, control and openEnum calls until close takes it. An enumeration handle
 * from openEnum serves enumerate and getEnumCount in the same way, until closeEnum.
 */
#include "KOVMSCSResourceTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// The two control codes are the same pair as commonPropertiesCode and privatePropertiesCode in the
// class, so a change to one place belongs in the other too.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSResource>", __FILE__, ERROR_RESOURCE_NOT_FOUND,
                             ERROR_RESOURCE_NOT_AVAILABLE,
                             {CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES},
                             {CLUSTER_RESOURCE_ENUM_DEPENDS, CLUSTER_RESOURCE_ENUM_PROVIDES,
                              CLUSTER_RESOURCE_ENUM_NODES});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSResource>;

HRESOURCE Traits::open(HCLUSTER hCluster, LPCWSTR lpszName)
{
    return binding.open({"open", __LINE__}, hCluster, lpszName, OpenClusterResource, "OpenClusterResource");
}

void Traits::close(HRESOURCE hObject)
{
    binding.close({"close", __LINE__}, hObject, CloseClusterResource, "CloseClusterResource");
}

CLUSTER_RESOURCE_STATE Traits::getState(HRESOURCE hObject)
{
    // The state is the function's return value, so all four name arguments stay null.
    return binding.state<CLUSTER_RESOURCE_STATE>(
        {"getState", __LINE__}, hObject,
        [hObject] { return GetClusterResourceState(hObject, nullptr, nullptr, nullptr, nullptr); },
        "GetClusterResourceState");
}

DWORD Traits::getOwningNodeName(HRESOURCE hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName)
{
    // The owner node comes back through the second and third arguments, while the group pair stays
    // null. The lambda copies only the pointers, so name and length land in the caller's own
    // variables.
    return binding.nameFromState(
        {"getOwningNodeName", __LINE__}, hObject, lpszNodeName, lpcchNodeName, u"NULL == lpszNodeName",
        [=] { return GetClusterResourceState(hObject, lpszNodeName, lpcchNodeName, nullptr, nullptr); },
        owningNodeNameFunction);
}

DWORD Traits::getOwningGroupName(HRESOURCE hObject, LPWSTR lpszGroupName, LPDWORD lpcchGroupName)
{
    // Same call as for the owner node, but with the fourth and fifth arguments filled: swapping
    // the pairs would return a node name as the group.
    return binding.nameFromState(
        {"getOwningGroupName", __LINE__}, hObject, lpszGroupName, lpcchGroupName, u"NULL == lpszGroupName",
        [=] { return GetClusterResourceState(hObject, nullptr, nullptr, lpszGroupName, lpcchGroupName); },
        owningGroupNameFunction);
}

DWORD Traits::clusterControl(HRESOURCE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    // Both buffer sizes count bytes, unlike the name lengths elsewhere in these methods, which
    // count characters.
    return binding.control({"clusterControl", __LINE__}, hObject, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterResourceControl, controlFunction);
}

HRESENUM Traits::openEnum(HRESOURCE hObject, DWORD dwType)
{
    return binding.openEnum({"openEnum", __LINE__}, hObject, dwType, ClusterResourceOpenEnum,
                            "ClusterResourceOpenEnum");
}

DWORD Traits::enumerate(HRESENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName)
{
    // cluster_enum_iterator acts on the returned code: ERROR_MORE_DATA makes it grow its buffer
    // and ask again, ERROR_NO_MORE_ITEMS ends it. The length reported for a short buffer leaves
    // out the NUL, so a name of 70 characters needs room for 71.
    return binding.enumerate({"enumerate", __LINE__}, hEnum, dwIndex, lpdwType, lpszName, lpcchName,
                             ClusterResourceEnum, enumerateFunction);
}

void Traits::closeEnum(HRESENUM hEnum)
{
    binding.closeEnum({"closeEnum", __LINE__}, hEnum, ClusterResourceCloseEnum, "ClusterResourceCloseEnum");
}

DWORD Traits::getEnumCount(HRESENUM hEnum)
{
    // Valid indexes for enumerate run from 0 to one below this count: with 3 entries, 0 to 2.
    return binding.enumCount({"getEnumCount", __LINE__}, hEnum, ClusterResourceGetEnumCount);
}
