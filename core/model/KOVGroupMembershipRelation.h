#ifndef KOVGROUPMEMBERSHIPRELATION_H
#define KOVGROUPMEMBERSHIPRELATION_H

#include "KOVCoreExport.h"
#include "KOVRelation.h"

class KOVGroupMembershipRelation;

KOVCORE_API bool operator==(const KOVGroupMembershipRelation& lhs, const KOVGroupMembershipRelation& rhs);
KOVCORE_API bool operator!=(const KOVGroupMembershipRelation& lhs, const KOVGroupMembershipRelation& rhs);

// A group's relation to one of its members. The class names the kind;
// relationType stays empty until set. Its XML always names this class.
class KOVCORE_API KOVGroupMembershipRelation : public KOVRelation {
public:
    KOVGroupMembershipRelation();
    KOVGroupMembershipRelation(const KOVGroupMembershipRelation& other);
    KOVGroupMembershipRelation& operator=(const KOVGroupMembershipRelation& other) = default;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    virtual ~KOVGroupMembershipRelation();
};

#endif
