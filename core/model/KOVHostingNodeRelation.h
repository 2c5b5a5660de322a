#ifndef KOVHOSTINGNODERELATION_H
#define KOVHOSTINGNODERELATION_H

#include "KOVCoreExport.h"
#include "KOVRelation.h"

class KOVHostingNodeRelation;

KOVCORE_API bool operator==(const KOVHostingNodeRelation& lhs, const KOVHostingNodeRelation& rhs);
KOVCORE_API bool operator!=(const KOVHostingNodeRelation& lhs, const KOVHostingNodeRelation& rhs);

// A resource's relation to the node that hosts it. The class names the kind;
// relationType stays empty until set. Its XML always names this class.
class KOVCORE_API KOVHostingNodeRelation : public KOVRelation {
public:
    KOVHostingNodeRelation();
    KOVHostingNodeRelation(const KOVHostingNodeRelation& other);
    KOVHostingNodeRelation& operator=(const KOVHostingNodeRelation& other) = default;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    virtual ~KOVHostingNodeRelation();
};

#endif
