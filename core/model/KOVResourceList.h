/*
 * Declares a list that holds whole resources by value and adds its own text and XML output.
 */
#ifndef KOVRESOURCELIST_H
#define KOVRESOURCELIST_H

#include "KOVCoreExport.h"
#include "KOVResource.h"
#include "KOVModelList.h"

// Resources, as an enumeration returns them.
class KOVCORE_API KOVResourceList : public KOVModelList<KOVResource> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
