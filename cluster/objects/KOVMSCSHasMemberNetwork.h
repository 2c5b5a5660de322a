#ifndef KOVMSCSHASMEMBERNETWORK_H
#define KOVMSCSHASMEMBERNETWORK_H

#include "KOVClusterExport.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSRelationshipPair.h"

// A network (first) and one of the interfaces on it (second).
class KOVCLUSTER_API KOVMSCSHasMemberNetwork
    : public KOVMSCSRelationshipPair<KOVMSCSNetwork, KOVMSCSNetInterface> {
public:
    KOVMSCSHasMemberNetwork();
    KOVMSCSHasMemberNetwork(const KOVMSCSNetwork& network, const KOVMSCSNetInterface& member);
    KOVMSCSHasMemberNetwork(const KOVMSCSHasMemberNetwork& other);
    KOVMSCSHasMemberNetwork& operator=(const KOVMSCSHasMemberNetwork& other);
    ~KOVMSCSHasMemberNetwork() override;

    KOVMSCSBase* clone() const override;
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    // One relationship per interface of the network that still exists.
    static int enumMSCSHasMemberNetworkFrom(KOVMSCSRelationshipList& relationships, const KOVMSCSNetwork& network);
    // The one relationship from the interface's network; none when the
    // interface does not open.
    static int enumMSCSHasMemberNetworkTo(KOVMSCSRelationshipList& relationships, const KOVMSCSNetInterface& member);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSHasMemberNetwork(KOVMSCSRelationshipList& relationships,
                                                const KOVFilterCriteriaList& filter);
};

#endif
