/*
 * Carries out controls and enumerations on the cluster itself by handing each call, with the
 * matching cluster API function, to one shared binding. The binding checks the arguments and
 * raises failures; the functions here add the method name and line for the error report.
 */
#include "KOVMSCSClusterTraits.h"

#include "KOVMSCSBinding.h"

namespace {

// Both not-found codes are absent, so no failure here counts as a vanished object. The binding is
// built during static initialisation, so static initialisers in other files must not call these
// functions.
const KOVMSCSBinding binding("KOVMSCSObjectTraits<KOVMSCSCluster>", __FILE__, std::nullopt, std::nullopt,
                             {CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, CLUSCTL_CLUSTER_GET_PRIVATE_PROPERTIES},
                             {CLUSTER_ENUM_NODE, CLUSTER_ENUM_RESTYPE, CLUSTER_ENUM_RESOURCE, CLUSTER_ENUM_GROUP,
                              CLUSTER_ENUM_NETWORK, CLUSTER_ENUM_NETINTERFACE, CLUSTER_ENUM_ALL,
                              CLUSTER_ENUM_INTERNAL_NETWORK});

} // namespace

using Traits = KOVMSCSObjectTraits<KOVMSCSCluster>;

DWORD Traits::clusterControl(HCLUSTER hCluster, DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                             LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned)
{
    return binding.control({"clusterControl", __LINE__}, hCluster, dwControlCode, lpInBuffer, nInBufferSize,
                           lpOutBuffer, nOutBufferSize, lpBytesReturned, ClusterControl, controlFunction);
}

HCLUSENUM Traits::openEnum(HCLUSTER hCluster, DWORD dwType)
{
    return binding.openEnum({"openEnum", __LINE__}, hCluster, dwType, ClusterOpenEnum, "ClusterOpenEnum");
}

DWORD Traits::enumerate(HCLUSENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName, LPDWORD lpcchName)
{
    // A name buffer that is too short and the end of the list come back as result codes; other
    // failures are raised.
    return binding.enumerate({"enumerate", __LINE__}, hEnum, dwIndex, lpdwType, lpszName, lpcchName, ClusterEnum,
                             enumerateFunction);
}

void Traits::closeEnum(HCLUSENUM hEnum)
{
    binding.closeEnum({"closeEnum", __LINE__}, hEnum, ClusterCloseEnum, "ClusterCloseEnum");
}

DWORD Traits::getEnumCount(HCLUSENUM hEnum)
{
    return binding.enumCount({"getEnumCount", __LINE__}, hEnum, ClusterGetEnumCount);
}
