#ifndef KOVMSCSHASPOSSIBLEOWNERRES_H
#define KOVMSCSHASPOSSIBLEOWNERRES_H

#include "KOVClusterExport.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSRelationshipPair.h"
#include "KOVMSCSResource.h"

// A resource (first) and a node that may own it (second): the move-group
// view has the fixed view on that node as a member, and both views are
// hosted by the node.
class KOVCLUSTER_API KOVMSCSHasPossibleOwnerRes : public KOVMSCSRelationshipPair<KOVMSCSResource, KOVMSCSNode> {
public:
    KOVMSCSHasPossibleOwnerRes();
    KOVMSCSHasPossibleOwnerRes(const KOVMSCSResource& resource, const KOVMSCSNode& node);
    KOVMSCSHasPossibleOwnerRes(const KOVMSCSHasPossibleOwnerRes& other);
    KOVMSCSHasPossibleOwnerRes& operator=(const KOVMSCSHasPossibleOwnerRes& other);
    ~KOVMSCSHasPossibleOwnerRes() override;

    KOVMSCSBase* clone() const override;
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    // One relationship per possible owner of the resource.
    static int enumMSCSHasPossibleOwnerResFrom(KOVMSCSRelationshipList& relationships,
                                               const KOVMSCSResource& resource);
    // One relationship per resource of the cluster that the node may own.
    static int enumMSCSHasPossibleOwnerResTo(KOVMSCSRelationshipList& relationships, const KOVMSCSNode& node);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSHasPossibleOwnerRes(KOVMSCSRelationshipList& relationships,
                                                   const KOVFilterCriteriaList& filter);
};

#endif
