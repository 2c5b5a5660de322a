#ifndef KOVMSCSCLUSTERTRAITS_H
#define KOVMSCSCLUSTERTRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSCluster.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

// The cluster itself, through the cluster handle: controls and enumerations.
// It is never opened here and is never a vanished object.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSCluster> {
public:
    typedef HCLUSTER ObjectHandle;
    typedef HCLUSENUM EnumHandle;

    // Both property codes must also stand in the binding's list in the source file, or
    // clusterControl refuses them.
    static constexpr DWORD commonPropertiesCode = CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_CLUSTER_GET_PRIVATE_PROPERTIES;
    static constexpr const char* controlFunction = "ClusterControl";
    static constexpr const char* enumerateFunction = "ClusterEnum";

    static DWORD clusterControl(HCLUSTER hCluster, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);
    static HCLUSENUM openEnum(HCLUSTER hCluster, DWORD dwType);
    static DWORD enumerate(HCLUSENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName);
    static void closeEnum(HCLUSENUM hEnum);
    static DWORD getEnumCount(HCLUSENUM hEnum);
};

#endif
