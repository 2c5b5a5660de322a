#ifndef KOVMSCSNETINTERFACETRAITS_H
#define KOVMSCSNETINTERFACETRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

class KOVMSCSNetInterface;

// Network interfaces: their state, controls, and the node and network each
// belongs to. They enumerate nothing; every failure through the handle that
// names a missing interface uses the same code as the open.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSNetInterface> {
public:
    typedef HNETINTERFACE ObjectHandle;
    typedef CLUSTER_NETINTERFACE_STATE State;

    static constexpr DWORD commonPropertiesCode = CLUSCTL_NETINTERFACE_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_NETINTERFACE_GET_PRIVATE_PROPERTIES;
    static constexpr const char* controlFunction = "ClusterNetInterfaceControl";
    static constexpr const char* owningNodeNameFunction = "ClusterNetInterfaceControl";
    static constexpr const char* networkNameFunction = "ClusterNetInterfaceControl";

    static HNETINTERFACE open(HCLUSTER hCluster, LPCWSTR lpszName);
    static void close(HNETINTERFACE hObject);
    static CLUSTER_NETINTERFACE_STATE getState(HNETINTERFACE hObject);
    static DWORD getOwningNodeName(HNETINTERFACE hObject, LPWSTR lpszNodeName, LPDWORD lpcchNodeName);
    static DWORD getNetworkName(HNETINTERFACE hObject, LPWSTR lpszNetworkName, LPDWORD lpcchNetworkName);
    static DWORD clusterControl(HNETINTERFACE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);

private:
    static DWORD readName(HNETINTERFACE hObject, DWORD dwControlCode, LPWSTR lpszName, LPDWORD lpcchName);
};

#endif
