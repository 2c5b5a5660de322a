#ifndef KOVREQUESTLIST_H
#define KOVREQUESTLIST_H

#include "KOVCoreExport.h"
#include "KOVRequest.h"
#include "KOVModelList.h"

// Requests to carry out, or the requests pending on a resource.
class KOVCORE_API KOVRequestList : public KOVModelList<KOVRequest> {
public:
    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
