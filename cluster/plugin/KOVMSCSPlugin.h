#ifndef KOVMSCSPLUGIN_H
#define KOVMSCSPLUGIN_H

#include <string>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVDomain.h"
#include "KOVMSCSEventSourceSlot.h"
#include "KOVMSCSQuorumResource.h"
#include "KOVNativePlugin.h"
#include "KOVPropertyList.h"
#include "windows.h"
#include "clusapi.h"

// The cluster plug-in: the one process-wide object that the bridge drives
// through the plug-in interface, and through which the wrappers and the
// access layer reach the cluster handle, the domain name, the adapter's own
// service name and the quorum resource's name. It is started once per
// process from the plug-in properties and lives until the process ends,
// which closes the cluster connection.
//
// The connection and the event operations are in KOVMSCSPlugin.cpp, the
// enumerations, requests and creation in KOVMSCSPluginOperations.cpp, the
// domain record in KOVMSCSPluginDomain.cpp.
class KOVCLUSTER_API KOVMSCSPlugin : public KOVNativePlugin {
public:
    KOVMSCSPlugin(const KOVMSCSPlugin&) = delete;
    KOVMSCSPlugin& operator=(const KOVMSCSPlugin&) = delete;

    // The one object, made on the first call and never destroyed.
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

    // The plug-in interface.
    const KOVDomain initDomain() const override;
    void termDomain() const override;
    const KOVDomain getDomain() const override;
    const KOVDomain checkHealth() const override;
    const KOVResourceList enumResByKey(const KOVResourceKeyList& keys) const override;
    const KOVRelationList enumRelByFilter(const KOVFilterCriteriaList& criteria) const override;
    void executeRequest(const KOVRequestList& requests) const override;
    const KOVResourceList enumerateGroupMembers(const KOVResourceKeyList& keys) const override;
    const KOVResourceList enumResByFilter(const KOVFilterCriteriaList& criteria) const override;
    // The next event document, "" when nothing happened within the poll time.
    const icu::UnicodeString getEventXML() const override;
    // A second call replaces the event source: the replaced one ends first,
    // a poll waiting on it still reports what it takes, and the call returns
    // once that poll has left the old port (at most the poll time).
    void initEventPublisher() override;
    // Terminates the event source: a poll waiting on it answers "" when its wait ends.
    void termEventPublisher() override;
    const KOVResourceList createResources(const KOVResourceList& resources) const override;

    // The domain record, read afresh from the cluster.
    KOVDomain obtainKOVDomain() const;
    KOVMSCSQuorumResource getMSCSQuorumResourceInformation() const;
    CLUSTERVERSIONINFO getMSCSClusterVersionInfo() const;

private:
    KOVMSCSPlugin();
    ~KOVMSCSPlugin() override;

    icu::UnicodeString domainName;
    icu::UnicodeString serviceName;
    std::u16string wsMSCSClusterName;
    icu::UnicodeString clusterName;
    HCLUSTER hCluster;
    KOVMSCSEventSourceSlot eventSource;
};

// Starts the process-wide plug-in from the plug-in properties
// "mscs-cluster-name", "plugin-domain-name" and "service-name".
KOVCLUSTER_API void initMSCSPlugin(const KOVPropertyList& properties);

// The entry points that the bridge's loader binds by name.
extern "C" KOVCLUSTER_API void initPlugin(KOVPropertyList* properties);
extern "C" KOVCLUSTER_API KOVNativePlugin* getPlugin();

#endif
