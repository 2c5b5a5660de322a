#ifndef KOVRESOURCECLASSFILTERCAPABILITY_H
#define KOVRESOURCECLASSFILTERCAPABILITY_H

#include <list>

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// The resource classes that filters may name, and whether filter values may
// hold wildcards; reported in the capability document.
class KOVCORE_API KOVResourceClassFilterCapability {
public:
    KOVResourceClassFilterCapability(const std::list<icu::UnicodeString>& resourceClasses,
                                     bool wildcardSupport);

    std::list<icu::UnicodeString> getResourceClasses() const;
    bool hasWildcardSupport() const;

private:
    std::list<icu::UnicodeString> resourceClasses;
    bool wildcardSupport;
};

#endif
