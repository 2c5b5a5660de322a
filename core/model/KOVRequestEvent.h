/*
 * Ties a request to the event data of KOVEvent. The default constructor marks the request as not
 * initialized, and both constructors set type code 13 after the base has been built, since the
 * base writes its own code first. Equality needs equal event data and equal requests.
 */
#ifndef KOVREQUESTEVENT_H
#define KOVREQUESTEVENT_H

#include "KOVCoreExport.h"
#include "KOVEvent.h"
#include "KOVRequest.h"

// A request was added or deleted. The request it concerns holds no value until set.
class KOVCORE_API KOVRequestEvent : public KOVEvent {
public:
    KOVRequestEvent();
    KOVRequestEvent(const KOVRequestEvent& other);
    KOVRequestEvent& operator=(const KOVRequestEvent& other) = default;

    KOVRequest getRequest() const;
    void setRequest(const KOVRequest& request);

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    ~KOVRequestEvent() override;

private:
    friend KOVCORE_API bool operator==(const KOVRequestEvent& lhs, const KOVRequestEvent& rhs);

    KOVRequest request;
};

KOVCORE_API bool operator==(const KOVRequestEvent& lhs, const KOVRequestEvent& rhs);
KOVCORE_API bool operator!=(const KOVRequestEvent& lhs, const KOVRequestEvent& rhs);

#endif
