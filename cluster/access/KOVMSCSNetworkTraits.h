#ifndef KOVMSCSNETWORKTRAITS_H
#define KOVMSCSNETWORKTRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

// Used only as a tag to select the specialisation, so the full class isn't needed.
class KOVMSCSNetwork;

// Networks: their state, controls and the enumeration of their network interfaces.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSNetwork> {
public:
    typedef HNETWORK ObjectHandle;
    typedef HNETWORKENUM EnumHandle;
    typedef CLUSTER_NETWORK_STATE State;

    static constexpr DWORD commonPropertiesCode = CLUSCTL_NETWORK_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_NETWORK_GET_PRIVATE_PROPERTIES;
    // The .cpp passes this same constant to the binding, so failures raised there and in generic
    // readers give one function name.
    static constexpr const char* controlFunction = "ClusterNetworkControl";
    static constexpr const char* enumerateFunction = "ClusterNetworkEnum";

    static HNETWORK open(HCLUSTER hCluster, LPCWSTR lpszName);
    static void close(HNETWORK hObject);
    static CLUSTER_NETWORK_STATE getState(HNETWORK hObject);
    static DWORD clusterControl(HNETWORK hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);
    static HNETWORKENUM openEnum(HNETWORK hObject, DWORD dwType);
    static DWORD enumerate(HNETWORKENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName);
    static void closeEnum(HNETWORKENUM hEnum);
    static DWORD getEnumCount(HNETWORKENUM hEnum);
};

#endif
