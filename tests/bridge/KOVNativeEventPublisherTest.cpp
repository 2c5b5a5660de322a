/*
 * Compares the publisher's text with what the encoder makes of the same event list; no JVM is
 * involved.
 */
#include <gtest/gtest.h>

#include "KOVEncoder.h"
#include "KOVEventList.h"
#include "KOVNativeEventPublisher.h"
#include "KOVResourceEvent.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace {

UnicodeString encoderDocumentOf(const KOVObject& object)
{
    KOVEncoder encoder;
    encoder.setObject(object);
    return encoder.getXMLString();
}

TEST(KOVNativeEventPublisherTest, NoListGivesTheEmptyText)
{
    // A bogus string does not equal an empty one in ICU, so the result has to be a valid empty
    // text.
    EXPECT_EQ(KOVNativeEventPublisher().getEventXML(nullptr), UnicodeString());
}

TEST(KOVNativeEventPublisherTest, AnEmptyListGivesTheDocumentOfAnEmptyList)
{
    const KOVEventList events;
    const UnicodeString document = KOVNativeEventPublisher().getEventXML(&events);
    // Without this, the comparison below would also pass if both documents were empty.
    EXPECT_FALSE(document.isEmpty());
    EXPECT_EQ(document, encoderDocumentOf(events));
}

TEST(KOVNativeEventPublisherTest, GivesTheEncoderDocumentOfTheEvents)
{
    KOVEventList events;
    auto* event = new KOVResourceEvent;
    event->setEventType(u"ResourceChanged");
    event->setDomainName(u"domain \U0001F600");
    events.add(event);
    const UnicodeString document = KOVNativeEventPublisher().getEventXML(&events);
    EXPECT_EQ(document, encoderDocumentOf(events));
    // Equality alone cannot show that the encoder kept the name, as both sides come from it;
    // indexOf gives -1 when the text is absent.
    EXPECT_NE(document.indexOf(u"domain \U0001F600"), -1) << ::testing::PrintToString(document);
}

}  // namespace
