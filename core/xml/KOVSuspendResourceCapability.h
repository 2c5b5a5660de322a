#ifndef KOVSUSPENDRESOURCECAPABILITY_H
#define KOVSUSPENDRESOURCECAPABILITY_H

#include <list>

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// Whether, and for which resource classes, resources can be suspended;
// reported in the capability document.
class KOVCORE_API KOVSuspendResourceCapability {
public:
    KOVSuspendResourceCapability(const icu::UnicodeString& support,
                                 const std::list<icu::UnicodeString>& suspendableResourceClasses);

    icu::UnicodeString getSupport() const;
    std::list<icu::UnicodeString> getSuspendableResourceClasses() const;

private:
    icu::UnicodeString support;
    std::list<icu::UnicodeString> suspendableResourceClasses;
};

#endif
