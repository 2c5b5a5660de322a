#ifndef KOVMSCSOWNSNETINTERFACE_H
#define KOVMSCSOWNSNETINTERFACE_H

#include "KOVClusterExport.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSRelationshipPair.h"

// A node (first) and one of its network interfaces (second).
class KOVCLUSTER_API KOVMSCSOwnsNetInterface : public KOVMSCSRelationshipPair<KOVMSCSNode, KOVMSCSNetInterface> {
public:
    KOVMSCSOwnsNetInterface();
    KOVMSCSOwnsNetInterface(const KOVMSCSNode& node, const KOVMSCSNetInterface& netInterface);
    KOVMSCSOwnsNetInterface(const KOVMSCSOwnsNetInterface& other);
    KOVMSCSOwnsNetInterface& operator=(const KOVMSCSOwnsNetInterface& other);
    ~KOVMSCSOwnsNetInterface() override;

    KOVMSCSBase* clone() const override;
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    // One relationship per interface of the node. A node that does not exist
    // raises KOVMSCSObjectNotFoundException.
    static int enumMSCSOwnsNetInterfaceFrom(KOVMSCSRelationshipList& relationships, const KOVMSCSNode& node);
    // The one relationship to the interface's node; none when the interface
    // has no node (it did not open).
    static int enumMSCSOwnsNetInterfaceTo(KOVMSCSRelationshipList& relationships,
                                          const KOVMSCSNetInterface& netInterface);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSOwnsNetInterface(KOVMSCSRelationshipList& relationships,
                                                const KOVFilterCriteriaList& filter);
};

#endif
