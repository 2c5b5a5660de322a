/*
 * Adds a domain to the common event data: setDomain() stores a copy, and the writers pass it to
 * the base's carrier methods, which put it after the event's own properties.
 */
#ifndef KOVDOMAINEVENT_H
#define KOVDOMAINEVENT_H

#include "KOVCoreExport.h"
#include "KOVEvent.h"
#include "KOVDomain.h"

// The domain changed, such as its state. The domain it concerns holds no value until set.
class KOVCORE_API KOVDomainEvent : public KOVEvent {
public:
    KOVDomainEvent();
    KOVDomainEvent(const KOVDomainEvent& other);
    KOVDomainEvent& operator=(const KOVDomainEvent& other) = default;

    // The result is a copy and counts as initialized even while the event's own domain holds no
    // value.
    KOVDomain getDomain() const;
    void setDomain(const KOVDomain& domain);

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    ~KOVDomainEvent() override;

private:
    friend KOVCORE_API bool operator==(const KOVDomainEvent& lhs, const KOVDomainEvent& rhs);

    KOVDomain domain;
};

KOVCORE_API bool operator==(const KOVDomainEvent& lhs, const KOVDomainEvent& rhs);
KOVCORE_API bool operator!=(const KOVDomainEvent& lhs, const KOVDomainEvent& rhs);

#endif
