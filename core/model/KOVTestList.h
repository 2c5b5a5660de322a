/*
 * Instantiates the KOVModelList template for KOVTest and overrides just the text and XML
 * renderings.
 */
#ifndef KOVTESTLIST_H
#define KOVTESTLIST_H

#include "KOVCoreExport.h"
#include "KOVTest.h"
#include "KOVModelList.h"

// Test records.
class KOVCORE_API KOVTestList : public KOVModelList<KOVTest> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
