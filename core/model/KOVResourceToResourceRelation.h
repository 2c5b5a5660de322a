#ifndef KOVRESOURCETORESOURCERELATION_H
#define KOVRESOURCETORESOURCERELATION_H

#include "KOVCoreExport.h"
#include "KOVRelation.h"

class KOVResourceToResourceRelation;

KOVCORE_API bool operator==(const KOVResourceToResourceRelation& lhs, const KOVResourceToResourceRelation& rhs);
KOVCORE_API bool operator!=(const KOVResourceToResourceRelation& lhs, const KOVResourceToResourceRelation& rhs);

// A relation between two resources, such as "DependsOn". The class names the kind;
// relationType stays empty until set. Its XML always names this class.
class KOVCORE_API KOVResourceToResourceRelation : public KOVRelation {
public:
    KOVResourceToResourceRelation();
    KOVResourceToResourceRelation(const KOVResourceToResourceRelation& other);
    KOVResourceToResourceRelation& operator=(const KOVResourceToResourceRelation& other) = default;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    virtual ~KOVResourceToResourceRelation();
};

#endif
