#ifndef KOVPROPERTYLIST_H
#define KOVPROPERTYLIST_H

#include "KOVCoreExport.h"
#include "KOVProperty.h"
#include "KOVModelList.h"

// Properties of a resource, request, relation or domain, or of the plug-in.
class KOVCORE_API KOVPropertyList : public KOVModelList<KOVProperty> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
