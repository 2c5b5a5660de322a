#include "KOVMSCSRelationship.h"

KOVMSCSRelationship::~KOVMSCSRelationship() = default;

int KOVMSCSRelationship::toKOVResourceList(KOVResourceList&, const KOVFilterCriteriaList&) { return 0; }

int KOVMSCSRelationship::addIfMatches(KOVRelationList& relations, const KOVRelation& relation,
                                      const KOVFilterCriteriaList& filter)
{
    if (!relation.matchFilter(filter)) {
        return 0;
    }
    relations.add(relation);
    return 1;
}
