#ifndef KOVFILTERCRITERIALIST_H
#define KOVFILTERCRITERIALIST_H

#include "KOVCoreExport.h"
#include "KOVFilterCriteria.h"
#include "KOVModelList.h"

// The criteria of an enumeration by filter.
class KOVCORE_API KOVFilterCriteriaList : public KOVModelList<KOVFilterCriteria> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
