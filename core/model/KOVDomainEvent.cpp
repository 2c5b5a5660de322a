#include "KOVDomainEvent.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 12;

} // namespace

KOVDomainEvent::KOVDomainEvent() : KOVEvent()
{
    type = TYPE_CODE;
    setNotInitialized(domain);
}

// The base's copy carries the plain event's code; a copy of this kind keeps its
// own. The domain is copied as a value of its own, so it holds one.
KOVDomainEvent::KOVDomainEvent(const KOVDomainEvent& other) : KOVEvent(other), domain(other.domain)
{
    type = TYPE_CODE;
}

KOVDomainEvent::~KOVDomainEvent() = default;

KOVDomain KOVDomainEvent::getDomain() const
{
    return domain;
}

void KOVDomainEvent::setDomain(const KOVDomain& domain)
{
    this->domain = domain;
}

UnicodeString KOVDomainEvent::toString() const
{
    return carrierText(u"domain", domain);
}

UnicodeString KOVDomainEvent::toXML() const
{
    return carrierXML(u"KOVDomainEvent", u"domainName", u"domain", domain);
}

bool operator==(const KOVDomainEvent& lhs, const KOVDomainEvent& rhs)
{
    return static_cast<const KOVEvent&>(lhs) == static_cast<const KOVEvent&>(rhs) && lhs.domain == rhs.domain;
}

bool operator!=(const KOVDomainEvent& lhs, const KOVDomainEvent& rhs)
{
    return !(lhs == rhs);
}
