/*
 * Holds a list of resource classes and a wildcard flag, both copied in at construction; the
 * getters return copies, so callers cannot alter them.
 */
#include "KOVResourceClassFilterCapability.h"

using icu::UnicodeString;

KOVResourceClassFilterCapability::KOVResourceClassFilterCapability(
    const std::list<UnicodeString>& resourceClasses, bool wildcardSupport)
    : resourceClasses(resourceClasses), wildcardSupport(wildcardSupport)
{
}

std::list<UnicodeString> KOVResourceClassFilterCapability::getResourceClasses() const
{
    return resourceClasses;
}

bool KOVResourceClassFilterCapability::hasWildcardSupport() const
{
    return wildcardSupport;
}
