/*
 * Keeps its own copies of a support text and a class list, stored independently as given; the
 * getters return copies, so callers cannot alter them.
 */
#include "KOVSuspendResourceCapability.h"

using icu::UnicodeString;

KOVSuspendResourceCapability::KOVSuspendResourceCapability(
    const UnicodeString& support, const std::list<UnicodeString>& suspendableResourceClasses)
    : support(support), suspendableResourceClasses(suspendableResourceClasses)
{
}

UnicodeString KOVSuspendResourceCapability::getSupport() const
{
    return support;
}

std::list<UnicodeString> KOVSuspendResourceCapability::getSuspendableResourceClasses() const
{
    return suspendableResourceClasses;
}
