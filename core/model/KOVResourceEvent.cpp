#include "KOVResourceEvent.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 11;

} // namespace

KOVResourceEvent::KOVResourceEvent() : KOVEvent()
{
    type = TYPE_CODE;
    setNotInitialized(resource);
}

// The base's copy carries the plain event's code; a copy of this kind keeps its
// own. The resource is copied as a value of its own, so it holds one.
KOVResourceEvent::KOVResourceEvent(const KOVResourceEvent& other) : KOVEvent(other), resource(other.resource)
{
    type = TYPE_CODE;
}

KOVResourceEvent::~KOVResourceEvent() = default;

KOVResource KOVResourceEvent::getResource() const
{
    return resource;
}

void KOVResourceEvent::setResource(const KOVResource& resource)
{
    this->resource = resource;
}

UnicodeString KOVResourceEvent::toString() const
{
    return carrierText(u"resource", resource);
}

UnicodeString KOVResourceEvent::toXML() const
{
    return carrierXML(u"KOVResourceEvent", u"DomainName", u"resource", resource);
}

bool operator==(const KOVResourceEvent& lhs, const KOVResourceEvent& rhs)
{
    return static_cast<const KOVEvent&>(lhs) == static_cast<const KOVEvent&>(rhs) && lhs.resource == rhs.resource;
}

bool operator!=(const KOVResourceEvent& lhs, const KOVResourceEvent& rhs)
{
    return !(lhs == rhs);
}
