#include "KOVRelationEvent.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 14;

} // namespace

KOVRelationEvent::KOVRelationEvent() : KOVEvent()
{
    type = TYPE_CODE;
    setNotInitialized(relation);
}

// The base's copy carries the plain event's code; a copy of this kind keeps its
// own. The relation is copied as a value of its own, so it holds one.
KOVRelationEvent::KOVRelationEvent(const KOVRelationEvent& other) : KOVEvent(other), relation(other.relation)
{
    type = TYPE_CODE;
}

KOVRelationEvent::~KOVRelationEvent() = default;

KOVRelation KOVRelationEvent::getRelation() const
{
    return relation;
}

void KOVRelationEvent::setRelation(const KOVRelation& relation)
{
    this->relation = relation;
}

UnicodeString KOVRelationEvent::toString() const
{
    return carrierText(u"relation", relation);
}

UnicodeString KOVRelationEvent::toXML() const
{
    return carrierXML(u"KOVRelationEvent", u"domainName", u"relation", relation);
}

bool operator==(const KOVRelationEvent& lhs, const KOVRelationEvent& rhs)
{
    return static_cast<const KOVEvent&>(lhs) == static_cast<const KOVEvent&>(rhs) && lhs.relation == rhs.relation;
}

bool operator!=(const KOVRelationEvent& lhs, const KOVRelationEvent& rhs)
{
    return !(lhs == rhs);
}
