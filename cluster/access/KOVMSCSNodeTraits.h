#ifndef KOVMSCSNODETRAITS_H
#define KOVMSCSNODETRAITS_H

#include "KOVClusterExport.h"
#include "KOVMSCSObjectTraits.h"
#include "windows.h"
#include "clusapi.h"

// Only a tag for choosing the specialisation, so this declaration is sufficient.
class KOVMSCSNode;

// Nodes: their state, controls and the enumeration of their network interfaces.
template <>
class KOVCLUSTER_API KOVMSCSObjectTraits<KOVMSCSNode> {
public:
    typedef HNODE ObjectHandle;
    typedef HNODEENUM EnumHandle;
    typedef CLUSTER_NODE_STATE State;

    // The node binding in the .cpp repeats both control codes, so keep the two places in step.
    static constexpr DWORD commonPropertiesCode = CLUSCTL_NODE_GET_COMMON_PROPERTIES;
    static constexpr DWORD privatePropertiesCode = CLUSCTL_NODE_GET_PRIVATE_PROPERTIES;
    static constexpr const char* controlFunction = "ClusterNodeControl";
    static constexpr const char* enumerateFunction = "ClusterNodeEnum";

    static HNODE open(HCLUSTER hCluster, LPCWSTR lpszName);
    static void close(HNODE hObject);
    static CLUSTER_NODE_STATE getState(HNODE hObject);
    static DWORD clusterControl(HNODE hObject, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned);
    static HNODEENUM openEnum(HNODE hObject, DWORD dwType);
    static DWORD enumerate(HNODEENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName);
    static void closeEnum(HNODEENUM hEnum);
    static DWORD getEnumCount(HNODEENUM hEnum);
};

#endif
