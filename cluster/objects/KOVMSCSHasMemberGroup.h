#ifndef KOVMSCSHASMEMBERGROUP_H
#define KOVMSCSHASMEMBERGROUP_H

#include "KOVClusterExport.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSRelationshipPair.h"
#include "KOVMSCSResource.h"

// A group (first) and one of the resources it contains (second).
class KOVCLUSTER_API KOVMSCSHasMemberGroup : public KOVMSCSRelationshipPair<KOVMSCSGroup, KOVMSCSResource> {
public:
    KOVMSCSHasMemberGroup();
    KOVMSCSHasMemberGroup(const KOVMSCSGroup& group, const KOVMSCSResource& member);
    KOVMSCSHasMemberGroup(const KOVMSCSHasMemberGroup& other);
    KOVMSCSHasMemberGroup& operator=(const KOVMSCSHasMemberGroup& other);
    ~KOVMSCSHasMemberGroup() override;

    KOVMSCSBase* clone() const override;
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    // One relationship per member of the group.
    static int enumMSCSHasMemberGroupFrom(KOVMSCSRelationshipList& relationships, const KOVMSCSGroup& group);
    // The one relationship from the resource's group; none when the
    // resource does not open.
    static int enumMSCSHasMemberGroupTo(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& member);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSHasMemberGroup(KOVMSCSRelationshipList& relationships,
                                              const KOVFilterCriteriaList& filter);
};

#endif
