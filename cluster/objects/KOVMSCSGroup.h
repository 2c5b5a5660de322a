#ifndef KOVMSCSGROUP_H
#define KOVMSCSGROUP_H

#include <list>
#include <vector>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSObject.h"
#include "KOVMSCSObjectList.h"
#include "KOVRequest.h"
#include "KOVResourceKeyList.h"
#include "windows.h"
#include "clusapi.h"

// One cluster resource group, published as one collection resource of class
// "MSCS.Group" whose members are the group's resources. The group handle is
// opened on first use and kept for the wrapper's lifetime; copies start
// without one.
class KOVCLUSTER_API KOVMSCSGroup : public KOVMSCSObject {
public:
    KOVMSCSGroup();
    explicit KOVMSCSGroup(const WCHAR* name);
    explicit KOVMSCSGroup(const icu::UnicodeString& name);
    KOVMSCSGroup(const KOVMSCSGroup& other);
    KOVMSCSGroup& operator=(const KOVMSCSGroup& other);
    // Never throws: a failing close is traced and dropped.
    ~KOVMSCSGroup() override;

    KOVMSCSBase* clone() const override;
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;
    // "HasMember" from the group to each of its resources.
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;
    bool preMatchFilter(const KOVFilterCriteriaList& filter) const override;
    KOVResourceKey getRelationKey() const override;

    static bool isEligibleForKey(const KOVResourceKey& key);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    // The cluster's groups that may pass the filter, as values without handles.
    static int enumMatchingMSCSGroups(std::list<KOVMSCSGroup>& groups, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSGroups(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter);
    // The existing groups that eligible keys name, in key order.
    static int enumMatchingMSCSGroups(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys);
    static int enumAllMSCSGroups(KOVMSCSObjectList& objects);
    static int enumSupportedResourceClasses(std::list<icu::UnicodeString>& classes);

    // The names of the group's resources, in the cluster's order.
    std::list<icu::UnicodeString> enumGroupMemberNames();
    // The node that owns the group now.
    icu::UnicodeString getOwningNodeName();
    // When that node owns the group, the cluster moves it to a node of its choice.
    void moveAwayFromNode(const icu::UnicodeString& nodeName);

    // "Online" brings the group online; every other request name takes it offline.
    static void executeRequest(const KOVRequest& request);
    void bringOnline(const KOVRequest& request);
    // Refused for the group of the quorum resource and the group of the
    // adapter's own service resource.
    void takeOffline(const KOVRequest& request);
    bool isEligibleForOffline();

    // A new group of that name; the wrapper opens its own handle on first use.
    static KOVMSCSGroup createGroup(const icu::UnicodeString& name);
    // These nodes, in order of preference, become the group's preferred owners.
    void setPreferredNodes(const std::list<icu::UnicodeString>& nodeNames);
    // No failover limit within the period, no failback.
    void setCommonProperties();

private:
    void initKOVMSCSGroup();
    std::u16string clusterName(const char* method) const;
    void openGroupHandle(const char* method);
    static void closeNodes(std::vector<HNODE>& nodes, const char* method);

    HGROUP hGroup;
};

#endif
