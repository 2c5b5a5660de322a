/*
 * Declares a list of KOVPolicyInfo elements that adds only its own text and XML forms to
 * KOVModelList.
 */
#ifndef KOVPOLICYINFOLIST_H
#define KOVPOLICYINFOLIST_H

#include "KOVCoreExport.h"
#include "KOVPolicyInfo.h"
#include "KOVModelList.h"

// Policy records.
class KOVCORE_API KOVPolicyInfoList : public KOVModelList<KOVPolicyInfo> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
