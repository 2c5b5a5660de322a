#ifndef KOVRESOURCEKEYLIST_H
#define KOVRESOURCEKEYLIST_H

#include "KOVCoreExport.h"
#include "KOVResourceKey.h"
#include "KOVModelList.h"

// Resource keys, as an enumeration by key brings them.
class KOVCORE_API KOVResourceKeyList : public KOVModelList<KOVResourceKey> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
