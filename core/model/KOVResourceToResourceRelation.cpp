/*
 * Gives the general relation a type code and an XML name of its own, and leaves storage, text
 * output and comparison to KOVRelation.
 */
#include "KOVResourceToResourceRelation.h"

using icu::UnicodeString;

namespace {

constexpr std::int32_t TYPE_CODE = 15;

} // namespace

KOVResourceToResourceRelation::KOVResourceToResourceRelation() : KOVRelation()
{
    // Assigned in the body because type belongs to the base, and a constructor cannot initialise
    // inherited members in its initializer list.
    type = TYPE_CODE;
}

// The base's copy carries the plain relation's code; a copy of this kind keeps its own.
KOVResourceToResourceRelation::KOVResourceToResourceRelation(const KOVResourceToResourceRelation& other)
    : KOVRelation(other)
{
    type = TYPE_CODE;
}

KOVResourceToResourceRelation::~KOVResourceToResourceRelation() = default;

UnicodeString KOVResourceToResourceRelation::toString() const
{
    return KOVRelation::toString();
}

UnicodeString KOVResourceToResourceRelation::toXML() const
{
    return relationXML(u"KOVResourceToResourceRelation");
}

bool operator==(const KOVResourceToResourceRelation& lhs, const KOVResourceToResourceRelation& rhs)
{
    // The casts select the base's operator; without them this function would call itself
    // endlessly.
    return static_cast<const KOVRelation&>(lhs) == static_cast<const KOVRelation&>(rhs);
}

bool operator!=(const KOVResourceToResourceRelation& lhs, const KOVResourceToResourceRelation& rhs)
{
    return !(lhs == rhs);
}
