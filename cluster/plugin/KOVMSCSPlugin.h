#ifndef KOVMSCSPLUGIN_H
#define KOVMSCSPLUGIN_H

#include <string>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVPropertyList.h"
#include "clusapi.h"

// The cluster plug-in: the one process-wide object that holds the connection
// to the cluster, and through which the wrappers and the access layer reach
// the cluster handle, the domain name, the adapter's own service name and the
// quorum resource's name. It is started once per process from the plug-in
// properties and closes the cluster when the process ends.
//
// This is its cluster connection; the plug-in interface it serves to the
// bridge, its operations and the library's entry points build on it.
class KOVCLUSTER_API KOVMSCSPlugin {
public:
    KOVMSCSPlugin();
    // Never throws: the cluster is closed at process exit.
    ~KOVMSCSPlugin();
    KOVMSCSPlugin(const KOVMSCSPlugin&) = delete;
    KOVMSCSPlugin& operator=(const KOVMSCSPlugin&) = delete;

    static KOVMSCSPlugin* getMSCSPlugin();

    // Opens the cluster by name (the local cluster for an empty name) and
    // takes the domain and service names. A second start is refused.
    void initKOVMSCSPlugin(std::u16string clusterName, icu::UnicodeString domainName,
                           icu::UnicodeString serviceName);

    // A null name opens the local cluster.
    static HCLUSTER openCluster(LPCWSTR lpszClusterName);
    // The cluster's name as the cluster itself reports it.
    static std::u16string getMSCSClusterName(HCLUSTER hCluster);

    // Throws when the plug-in has not been started.
    HCLUSTER getHCluster() const;
    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getServiceName() const;
    std::u16string getMSCSClusterName() const;
    // Empty when the cluster has no quorum resource.
    icu::UnicodeString getMSCSQuorumResourceName() const;

private:
    icu::UnicodeString domainName;
    icu::UnicodeString serviceName;
    std::u16string wsMSCSClusterName;
    icu::UnicodeString clusterName;
    HCLUSTER hCluster;
};

// Starts the process-wide plug-in from the plug-in properties
// "mscs-cluster-name", "plugin-domain-name" and "service-name".
KOVCLUSTER_API void initMSCSPlugin(const KOVPropertyList& properties);

#endif
