/*
 * Declares a list that holds domains by value and adds its own text and XML output.
 */
#ifndef KOVDOMAINLIST_H
#define KOVDOMAINLIST_H

#include "KOVCoreExport.h"
#include "KOVDomain.h"
#include "KOVModelList.h"

// Domain records.
class KOVCORE_API KOVDomainList : public KOVModelList<KOVDomain> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
