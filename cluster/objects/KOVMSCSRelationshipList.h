#ifndef KOVMSCSRELATIONSHIPLIST_H
#define KOVMSCSRELATIONSHIPLIST_H

#include "KOVClusterExport.h"
#include "KOVFilterCriteriaList.h"
#include "KOVMSCSBaseList.h"
#include "KOVRelationList.h"

// The owning list of relationships that the relation enumerations fill and
// then turn into model relations.
class KOVCLUSTER_API KOVMSCSRelationshipList : public KOVMSCSBaseList {
public:
    KOVMSCSRelationshipList();
    KOVMSCSRelationshipList(const KOVMSCSRelationshipList& other);
    KOVMSCSRelationshipList& operator=(const KOVMSCSRelationshipList& other);
    ~KOVMSCSRelationshipList() override;

    // Every member's relations in list order; returns their number.
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter);
};

#endif
