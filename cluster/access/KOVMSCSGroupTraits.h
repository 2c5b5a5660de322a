#ifndef KOVMSCSGROUPTRAITS_H
#define KOVMSCSGROUPTRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

// The class serves only as a tag that selects the specialisation, so a declaration is enough.
class KOVMSCSGroup;

// Groups: their state with the owner node, controls, and the enumeration of
// their resources and preferred nodes.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSGroup> {
public:
    typedef HGROUP ObjectHandle;
    typedef HGROUPENUM EnumHandle;
    typedef CLUSTER_GROUP_STATE State;

    // The binding in the .cpp lists these two control codes again, so a change has to be made in
    // both places.
    static constexpr DWORD commonPropertiesCode = CLUSCTL_GROUP_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_GROUP_GET_PRIVATE_PROPERTIES;
    static constexpr const char* controlFunction = "ClusterGroupControl";
    static constexpr const char* enumerateFunction = "ClusterGroupEnum";
    // Names the state function because the owner node is delivered together with the state.
    static constexpr const char* owningNodeNameFunction = "GetClusterGroupState";

    static HGROUP open(HCLUSTER hCluster, LPCWSTR lpszName);
    static void close(HGROUP hObject);
    static CLUSTER_GROUP_STATE getState(HGROUP hObject);
    static DWORD getOwningNodeName(HGROUP hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName);
    static DWORD clusterControl(HGROUP hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);
    static HGROUPENUM openEnum(HGROUP hObject, DWORD dwType);
    static DWORD enumerate(HGROUPENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName);
    static void closeEnum(HGROUPENUM hEnum);
    static DWORD getEnumCount(HGROUPENUM hEnum);
};

#endif
