#ifndef KOVMSCSRESOURCE_H
#define KOVMSCSRESOURCE_H

#include <list>
#include <set>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSObject.h"
#include "KOVMSCSObjectList.h"
#include "KOVRequest.h"
#include "KOVResourceKeyList.h"
#include "windows.h"
#include "clusapi.h"

// One cluster resource, published in two views: one move-group resource that
// moves with its group (class "MSCS.MoveGroup." + type, no node) and one
// fixed resource on every node that may own it (class "MSCS.FixedResource."
// + type). The type is read once, when the wrapper is made from a name; the
// handle it is read through is closed again, so that wrappers made while
// selecting hold no handle. Publishing opens the handle and keeps it.
class KOVMSCSPropertyListWriter;

class KOVCLUSTER_API KOVMSCSResource : public KOVMSCSObject {
public:
    KOVMSCSResource();
    // These read the type from the cluster: a resource that does not exist
    // fails with KOVMSCSObjectNotFoundException.
    explicit KOVMSCSResource(const WCHAR* name);
    explicit KOVMSCSResource(const icu::UnicodeString& name);
    KOVMSCSResource(const KOVMSCSResource& other);
    KOVMSCSResource& operator=(const KOVMSCSResource& other);
    // Never throws: a failing close is traced and dropped.
    ~KOVMSCSResource() override;

    KOVMSCSBase* clone() const override;
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;
    // "DependsOn" from the resource to each resource it depends on.
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;
    bool preMatchFilter(const KOVFilterCriteriaList& filter) const override;
    // The key of the move-group view.
    KOVResourceKey getRelationKey() const override;
    // The key of the fixed view on the node.
    virtual KOVResourceKey getFixedResourceKey(const icu::UnicodeString& nodeName) const;

    // The type name as the cluster reports it; "" for an empty name.
    icu::UnicodeString getMSCSResourceType();
    // The nodes that may own the resource, in the cluster's order.
    std::list<icu::UnicodeString> getPossibleOwnerNodeNames();

    static bool isEligibleForKey(const KOVResourceKey& key);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    // The cluster's resources that may pass the filter. A resource that
    // vanishes while they are walked is left out.
    static int enumMatchingMSCSResources(std::list<KOVMSCSResource>& resources, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSResources(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter);
    // The existing resources that eligible keys name, in key order.
    static int enumMatchingMSCSResources(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys);
    static int enumAllMSCSResources(KOVMSCSObjectList& objects);
    // Both classes of every resource type of the cluster.
    static int enumSupportedResourceClasses(std::list<icu::UnicodeString>& classes);

    // "Online" brings the resource of a move-group key online; every other
    // request name takes it offline. Requests on fixed views are refused.
    static void executeRequest(const KOVRequest& request);
    void bringOnline(const KOVRequest& request);
    // Refused for the quorum resource, the adapter's own service resource
    // and whatever either of them depends on.
    void takeOffline(const KOVRequest& request);
    bool isEligibleForOffline();
    // The "Generic Service" resource whose "ServiceName" is the adapter's
    // service, or "" when there is none. An empty service name of the
    // plug-in raises KOVMSCSObjectNotFoundException.
    static icu::UnicodeString getAdapterServiceResourceName();
    bool isServiceNameEqual(const icu::UnicodeString& serviceName);
    icu::UnicodeString getOwningGroupName();
    // Adds the resource and everything it depends on, directly or through
    // others, to the hull; returns the number of resources visited (one
    // reached along two paths counts twice), at most the largest int. A
    // dependency already on the path walked is not followed again. Each
    // resource's dependencies are read from the cluster once, and the walk
    // costs resources plus dependencies: a count inside a dependency loop is
    // that of the first walk through it.
    int getDependencyHull(std::set<icu::UnicodeString>& hull);

    // A new resource of that type in an existing group. A group that does not
    // exist raises KOVMSCSObjectNotFoundException.
    static KOVMSCSResource createResource(const icu::UnicodeString& name, const icu::UnicodeString& type,
                                          const icu::UnicodeString& groupName);
    // Exactly these nodes may own the resource; names compare without
    // regard to case. A node the cluster refuses fails with KOVZ0003E.
    void setPossibleNodes(const std::list<icu::UnicodeString>& nodeNames);
    // The cluster does not restart the resource after a failure.
    void setCommonProperties();
    // "CommandLine", "CurrentDirectory" and "InteractWithDesktop" from the
    // properties (the last of each name); others are ignored.
    void setPrivateProperties(const KOVPropertyList& properties);

private:
    void initKOVMSCSResource();
    std::u16string clusterName(const char* method) const;
    void openResourceHandle(const char* method);
    icu::UnicodeString readResourceType();
    struct HullWalk;
    std::list<icu::UnicodeString> readDependencyNames();
    // Is the name that of the root or of a resource in the root's hull?
    static bool isInHullOf(const icu::UnicodeString& root, const icu::UnicodeString& name);
    void changeOwner(const icu::UnicodeString& nodeName, DWORD (WINAPI* change)(HRESOURCE, HNODE), const char* function,
                     const char* method);
    void setProperties(DWORD controlCode, KOVMSCSPropertyListWriter& list, const char* method);
    icu::UnicodeString moveGroupClass() const;
    icu::UnicodeString fixedClass() const;
    KOVResource fixedView(const KOVResource& moveGroupView, const icu::UnicodeString& nodeName,
                          const icu::UnicodeString& ownerNodeName) const;

    HRESOURCE hResource;
    icu::UnicodeString mscsResourceType;
};

#endif
