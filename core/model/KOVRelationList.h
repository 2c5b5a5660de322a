#ifndef KOVRELATIONLIST_H
#define KOVRELATIONLIST_H

#include "KOVCoreExport.h"
#include "KOVRelation.h"
#include "KOVModelList.h"

// Relations. A relation subclass added here is stored as its KOVRelation part;
// its relationType still tells the kind.
class KOVCORE_API KOVRelationList : public KOVModelList<KOVRelation> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
