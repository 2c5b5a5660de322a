/*
 * Ties a resource to the event data of KOVEvent under type code 11, which both constructors set
 * after the base has written its own.
 */
#ifndef KOVRESOURCEEVENT_H
#define KOVRESOURCEEVENT_H

#include "KOVCoreExport.h"
#include "KOVEvent.h"
#include "KOVResource.h"

// A resource was added, deleted or changed. The resource it concerns holds no value until set.
class KOVCORE_API KOVResourceEvent : public KOVEvent {
public:
    KOVResourceEvent();
    // With copy operations and a destructor declared, the event gets no implicit move: even
    // std::move on an event copies the resource inside.
    KOVResourceEvent(const KOVResourceEvent& other);
    KOVResourceEvent& operator=(const KOVResourceEvent& other) = default;

    KOVResource getResource() const;
    void setResource(const KOVResource& resource);

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    ~KOVResourceEvent() override;

private:
    friend KOVCORE_API bool operator==(const KOVResourceEvent& lhs, const KOVResourceEvent& rhs);

    KOVResource resource;
};

KOVCORE_API bool operator==(const KOVResourceEvent& lhs, const KOVResourceEvent& rhs);
KOVCORE_API bool operator!=(const KOVResourceEvent& lhs, const KOVResourceEvent& rhs);

#endif
