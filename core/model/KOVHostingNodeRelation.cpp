/*
 * Specializes KOVRelation by type code and XML element name, and leaves text form and equality to
 * the base.
 */
#include "KOVHostingNodeRelation.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 15;

} // namespace

KOVHostingNodeRelation::KOVHostingNodeRelation() : KOVRelation()
{
    // The field belongs to the base, so it can't be set in this class's initializer list.
    type = TYPE_CODE;
}

// The base's copy carries the plain relation's code; a copy of this kind keeps its own.
KOVHostingNodeRelation::KOVHostingNodeRelation(const KOVHostingNodeRelation& other) : KOVRelation(other)
{
    type = TYPE_CODE;
}

KOVHostingNodeRelation::~KOVHostingNodeRelation() = default;

UnicodeString KOVHostingNodeRelation::toString() const
{
    return KOVRelation::toString();
}

UnicodeString KOVHostingNodeRelation::toXML() const
{
    return relationXML(u"KOVHostingNodeRelation");
}

bool operator==(const KOVHostingNodeRelation& lhs, const KOVHostingNodeRelation& rhs)
{
    // Comparing as KOVRelation is what ends the call: uncast operands would select this same
    // operator again.
    return static_cast<const KOVRelation&>(lhs) == static_cast<const KOVRelation&>(rhs);
}

bool operator!=(const KOVHostingNodeRelation& lhs, const KOVHostingNodeRelation& rhs)
{
    return !(lhs == rhs);
}
