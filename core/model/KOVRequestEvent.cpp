#include "KOVRequestEvent.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 13;

} // namespace

KOVRequestEvent::KOVRequestEvent() : KOVEvent()
{
    type = TYPE_CODE;
    setNotInitialized(request);
}

// The base's copy carries the plain event's code; a copy of this kind keeps its
// own. The request is copied as a value of its own, so it holds one.
KOVRequestEvent::KOVRequestEvent(const KOVRequestEvent& other) : KOVEvent(other), request(other.request)
{
    type = TYPE_CODE;
}

KOVRequestEvent::~KOVRequestEvent() = default;

KOVRequest KOVRequestEvent::getRequest() const
{
    return request;
}

void KOVRequestEvent::setRequest(const KOVRequest& request)
{
    this->request = request;
}

UnicodeString KOVRequestEvent::toString() const
{
    return carrierText(u"request", request);
}

UnicodeString KOVRequestEvent::toXML() const
{
    return carrierXML(u"KOVRequestEvent", u"domainName", u"request", request);
}

bool operator==(const KOVRequestEvent& lhs, const KOVRequestEvent& rhs)
{
    return static_cast<const KOVEvent&>(lhs) == static_cast<const KOVEvent&>(rhs) && lhs.request == rhs.request;
}

bool operator!=(const KOVRequestEvent& lhs, const KOVRequestEvent& rhs)
{
    return !(lhs == rhs);
}
