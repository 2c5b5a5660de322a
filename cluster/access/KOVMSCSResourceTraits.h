#ifndef KOVMSCSRESOURCETRAITS_H
#define KOVMSCSRESOURCETRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

// The class serves only as the template argument here, so a declaration is enough.
class KOVMSCSResource;

// Resources: their state with the owner node and the owning group, controls,
// and the enumeration of their dependencies, dependents and possible owners.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSResource> {
public:
    typedef HRESOURCE ObjectHandle;
    typedef HRESENUM EnumHandle;
    typedef CLUSTER_RESOURCE_STATE State;

    static constexpr DWORD commonPropertiesCode = CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES;
    static constexpr const char* controlFunction = "ClusterResourceControl";
    static constexpr const char* enumerateFunction = "ClusterResourceEnum";
    // Both name constants hold the same function, because one native call reports the state, the
    // owner node and the owning group.
    static constexpr const char* owningNodeNameFunction = "GetClusterResourceState";
    static constexpr const char* owningGroupNameFunction = "GetClusterResourceState";

    static HRESOURCE open(HCLUSTER hCluster, LPCWSTR lpszName);
    static void close(HRESOURCE hObject);
    static CLUSTER_RESOURCE_STATE getState(HRESOURCE hObject);
    static DWORD getOwningNodeName(HRESOURCE hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName);
    static DWORD getOwningGroupName(HRESOURCE hObject, LPWSTR lpszGroupName, LPDWORD lpcchGroupName);
    static DWORD clusterControl(HRESOURCE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);
    // The CLUSTER_RESOURCE_ENUM values are bit flags, so one enumeration can cover several kinds.
    static HRESENUM openEnum(HRESOURCE hObject, DWORD dwType);
    static DWORD enumerate(HRESENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName);
    static void closeEnum(HRESENUM hEnum);
    static DWORD getEnumCount(HRESENUM hEnum);
};

#endif
