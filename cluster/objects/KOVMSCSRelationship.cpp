/*
 * Supplies what the relationship kinds share: filtered adding of a relation, and reading from a
 * filter which ends to walk from.
 */
#include "KOVMSCSRelationship.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSWrapperSupport.h"

KOVMSCSRelationship::~KOVMSCSRelationship() = default;

int KOVMSCSRelationship::toKOVResourceList(KOVResourceList&, const KOVFilterCriteriaList&) { return 0; }

// Returns the number added, 0 or 1, so that callers can sum results.
int KOVMSCSRelationship::addIfMatches(KOVRelationList& relations, const KOVRelation& relation,
                                      const KOVFilterCriteriaList& filter)
{
    if (!relation.matchFilter(filter)) {
        return 0;
    }
    relations.add(relation);
    return 1;
}

// Both flags may be true, and walkSelectedEnds then walks from both ends.
KOVMSCSRelationship::Directions KOVMSCSRelationship::directionsOf(const KOVFilterCriteriaList& criteria)
{
    const KOVMSCSFilter filter(criteria);
    return {KOVMSCSWrapperSupport::directionHolds(filter, KOVCommonConstants::FILTER_VALUE_DIRECTION_FORWARD),
            KOVMSCSWrapperSupport::directionHolds(filter, KOVCommonConstants::FILTER_VALUE_DIRECTION_BACKWARD)};
}
