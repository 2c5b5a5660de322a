/*
 * Gives KOVRelation a type code and an XML name of its own; text form and equality are those of
 * the base.
 */
#include "KOVGroupMembershipRelation.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 15;

} // namespace

KOVGroupMembershipRelation::KOVGroupMembershipRelation() : KOVRelation()
{
    // Assigned in the body because the base constructor has already run and set up the inherited
    // field.
    type = TYPE_CODE;
}

// The base's copy carries the plain relation's code; a copy of this kind keeps its own.
KOVGroupMembershipRelation::KOVGroupMembershipRelation(const KOVGroupMembershipRelation& other) : KOVRelation(other)
{
    type = TYPE_CODE;
}

KOVGroupMembershipRelation::~KOVGroupMembershipRelation() = default;

UnicodeString KOVGroupMembershipRelation::toString() const
{
    return KOVRelation::toString();
}

UnicodeString KOVGroupMembershipRelation::toXML() const
{
    return relationXML(u"KOVGroupMembershipRelation");
}

bool operator==(const KOVGroupMembershipRelation& lhs, const KOVGroupMembershipRelation& rhs)
{
    // The casts select the base's operator; without them this function would call itself without
    // end.
    return static_cast<const KOVRelation&>(lhs) == static_cast<const KOVRelation&>(rhs);
}

bool operator!=(const KOVGroupMembershipRelation& lhs, const KOVGroupMembershipRelation& rhs)
{
    return !(lhs == rhs);
}
