#ifndef KOVMSCSNODE_H
#define KOVMSCSNODE_H

#include <list>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSObject.h"
#include "KOVMSCSObjectList.h"
#include "KOVRequest.h"
#include "KOVResourceKeyList.h"
#include "windows.h"
#include "clusapi.h"

// One cluster node, published as one resource of class "MSCS.Node" on
// itself. Wrappers are made from names without touching the cluster; the
// node handle is opened when the node first publishes and kept until the
// wrapper goes.
class KOVCLUSTER_API KOVMSCSNode : public KOVMSCSObject {
public:
    KOVMSCSNode();
    explicit KOVMSCSNode(const WCHAR* name);
    explicit KOVMSCSNode(const icu::UnicodeString& name);
    KOVMSCSNode(const KOVMSCSNode& other);
    KOVMSCSNode& operator=(const KOVMSCSNode& other);
    // Never throws: a failing close is traced and dropped.
    ~KOVMSCSNode() override;

    KOVMSCSBase* clone() const override;
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;
    bool preMatchFilter(const KOVFilterCriteriaList& filter) const override;
    KOVResourceKey getRelationKey() const override;

    static bool isEligibleForKey(const KOVResourceKey& key);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNodes(std::list<KOVMSCSNode>& nodes, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNodes(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNodes(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys);
    static int enumAllMSCSNodes(KOVMSCSObjectList& objects);
    static int enumSupportedResourceClasses(std::list<icu::UnicodeString>& classes);

    // "IncludeNode" resumes the node; every other request name excludes it.
    static void executeRequest(const KOVRequest& request);
    void include(const KOVRequest& request);
    // Pauses the node and moves every group it owns away; refused while it
    // owns the group of the adapter's own service resource.
    void exclude(const KOVRequest& request);
    // The group that forbids excluding this node, or "".
    icu::UnicodeString isEligibleForExclude();

private:
    void initKOVMSCSNode();
    void openNodeHandle(const char* method);
    static void moveGroupsAway(const KOVRequest& request);

    HNODE hNode;
};

#endif
