/*
 * Connects the group operations to the Windows cluster API. Each method passes its arguments, the
 * matching API function and its own name and line to one shared, constant binding, which makes the
 * call and turns failures into exceptions. An object handle from open is needed for state,
 * controls and openEnum; the handle from openEnum then serves enumerate and getEnumCount until
 * closeEnum.
 */
#include "KOVMSCSGroupTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// Groups have two different error codes here, one for a name that can't be opened and one for a
// group that is gone when used through its handle. The lists hold the control codes and
// enumeration types that belong to groups.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSGroup>", __FILE__, ERROR_GROUP_NOT_FOUND,
                             ERROR_GROUP_NOT_AVAILABLE,
                             {CLUSCTL_GROUP_GET_COMMON_PROPERTIES, CLUSCTL_GROUP_GET_PRIVATE_PROPERTIES},
                             {CLUSTER_GROUP_ENUM_CONTAINS, CLUSTER_GROUP_ENUM_NODES});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSGroup>;

HGROUP Traits::open(HCLUSTER hCluster, LPCWSTR lpszName)
{
    return binding.open({"open", __LINE__}, hCluster, lpszName, OpenClusterGroup, "OpenClusterGroup");
}

void Traits::close(HGROUP hObject)
{
    binding.close({"close", __LINE__}, hObject, CloseClusterGroup, "CloseClusterGroup");
}

CLUSTER_GROUP_STATE Traits::getState(HGROUP hObject)
{
    // The null name arguments ask for the state alone. The lambda delays the call, so the binding
    // can check the handle before the cluster is asked.
    return binding.state<CLUSTER_GROUP_STATE>(
        {"getState", __LINE__}, hObject, [hObject] { return GetClusterGroupState(hObject, nullptr, nullptr); },
        "GetClusterGroupState");
}

DWORD Traits::getOwningNodeName(HGROUP hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName)
{
    // The owner's name is a by-product of the state query, so this calls the same API function as
    // getState but with a buffer. The lambda copies the pointers, not what they point to, so the
    // name and its length land in the caller's variables.
    return binding.nameFromState(
        {"getOwningNodeName", __LINE__}, hObject, lpszNodeName, lpcchNodeName, u"NULL == lpszNodeName",
        [=] { return GetClusterGroupState(hObject, lpszNodeName, lpcchNodeName); }, owningNodeNameFunction);
}

DWORD Traits::clusterControl(HGROUP hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    return binding.control({"clusterControl", __LINE__}, hObject, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterGroupControl, controlFunction);
}

HGROUPENUM Traits::openEnum(HGROUP hObject, DWORD dwType)
{
    return binding.openEnum({"openEnum", __LINE__}, hObject, dwType, ClusterGroupOpenEnum, "ClusterGroupOpenEnum");
}

DWORD Traits::enumerate(HGROUPENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName)
{
    return binding.enumerate({"enumerate", __LINE__}, hEnum, dwIndex, lpdwType, lpszName, lpcchName,
                             ClusterGroupEnum, enumerateFunction);
}

void Traits::closeEnum(HGROUPENUM hEnum)
{
    binding.closeEnum({"closeEnum", __LINE__}, hEnum, ClusterGroupCloseEnum, "ClusterGroupCloseEnum");
}

DWORD Traits::getEnumCount(HGROUPENUM hEnum)
{
    return binding.enumCount({"getEnumCount", __LINE__}, hEnum, ClusterGroupGetEnumCount);
}
