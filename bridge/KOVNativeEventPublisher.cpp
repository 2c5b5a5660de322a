/*
 * Encodes an event list as XML text with a fresh encoder for each call, so no state passes from
 * one notification to the next. Construction and destruction only write entering and exiting trace
 * records, which are dropped while no Java logger is bound.
 */
#include "KOVNativeEventPublisher.h"

#include "KOVEncoder.h"
#include "KOVEventList.h"
#include "KOVNativeLogger.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVNativeEventPublisherN";

}  // namespace

KOVNativeEventPublisher::KOVNativeEventPublisher()
{
    KOVNativeLogger::getNativeLogger().entering(TRACE_CLASS, "ctor");
    KOVNativeLogger::getNativeLogger().exiting(TRACE_CLASS, "ctor");
}

KOVNativeEventPublisher::~KOVNativeEventPublisher()
{
    KOVNativeLogger::getNativeLogger().entering(TRACE_CLASS, "dtor");
    KOVNativeLogger::getNativeLogger().exiting(TRACE_CLASS, "dtor");
}

UnicodeString KOVNativeEventPublisher::getEventXML(const KOVEventList* events) const
{
    if (events == nullptr) {
        return UnicodeString();
    }
    KOVEncoder encoder;
    encoder.setObject(*events);
    return encoder.getXMLString();
}
