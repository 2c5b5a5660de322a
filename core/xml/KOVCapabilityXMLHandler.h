#ifndef KOVCAPABILITYXMLHANDLER_H
#define KOVCAPABILITYXMLHANDLER_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"
#include "KOVResourceClassFilterCapability.h"
#include "KOVSuspendResourceCapability.h"

// Builds the capability document: which resource classes filters may name,
// whether operator requests are supported, and what can be suspended.
// Holds the XML platform from construction to destruction; the capabilities
// it points to are not owned and must outlive every toXML() call.
class KOVCORE_API KOVCapabilityXMLHandler {
public:
    KOVCapabilityXMLHandler();
    ~KOVCapabilityXMLHandler();

    // One platform hold per handler: a copy would release it twice.
    KOVCapabilityXMLHandler(const KOVCapabilityXMLHandler&) = delete;
    KOVCapabilityXMLHandler& operator=(const KOVCapabilityXMLHandler&) = delete;

    void setResourceCapabilityFilter(const KOVResourceClassFilterCapability* resourceCapabilityFilter);
    const KOVResourceClassFilterCapability* getResourceCapabilityFilter() const;
    void setSupportsRequests(const bool& requestsSupported);
    bool supportsRequests() const;
    void setSuspendResourceCapability(const KOVSuspendResourceCapability* suspendResourceCapability);
    const KOVSuspendResourceCapability* getSuspendResourceCapability() const;

    // The document's root element as text, without an XML declaration; empty
    // when the XML platform could not be initialised.
    icu::UnicodeString toXML() const;

private:
    bool requestsSupported;
    const KOVResourceClassFilterCapability* resourceCapabilityFilter;
    const KOVSuspendResourceCapability* suspendResourceCapability;
    bool platformAcquired;
};

#endif
