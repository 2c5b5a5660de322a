#ifndef KOVNATIVEEVENTPUBLISHER_H
#define KOVNATIVEEVENTPUBLISHER_H

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"

class KOVEventList;

// Base of a plug-in's event source: turns the events of one notification into
// the document that the Java side reads.
class KOVBRIDGE_API KOVNativeEventPublisher {
public:
    KOVNativeEventPublisher();
    ~KOVNativeEventPublisher();

    // The encoder document of the list; "" for a null pointer.
    icu::UnicodeString getEventXML(const KOVEventList* events) const;
};

#endif
