/*
 * Pins the exact text getXMLString() returns: a two-line header, a line feed, the XML of the
 * current object, a line feed and the java end tag. The encoder reads its object at each call, so
 * tests change or replace the object between calls and compare again. With no object set, the call
 * throws instead.
 */
#include <string>

#include <gtest/gtest.h>

#include "KOVCalendar.h"
#include "KOVEncoder.h"
#include "KOVNativeException.h"
#include "KOVPropertyList.h"
#include "KOVResourceList.h"
#include "KOVTestText.h"
#include "KOVXMLEncoderFrame.h"

using icu::UnicodeString;

namespace {

const std::string HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<java version=\"1.4.2\" class=\"java.beans.XMLDecoder\">";

} // namespace

// Two header lines, the object's start and end tags and the java end tag make five; no line feed
// follows the last.
TEST(KOVEncoderTest, EmptyListIsFiveLines)
{
    const KOVResourceList resources;
    EXPECT_EQ(utf8(KOVEncoder(resources).getXMLString()),
              HEADER + "\n<object class=\"com.norvak.kov.sdk.KOVResourceList\">\n</object>\n</java>");
}

TEST(KOVEncoderTest, ObjectWithoutElementLeavesTwoLineFeedsBetweenTheFrame)
{
    KOVCalendar calendar;
    setNotInitialized(calendar);
    EXPECT_EQ(utf8(KOVEncoder(calendar).getXMLString()), HEADER + "\n\n</java>");
    // The temporary KOVObject lives until the end of the full expression, so the encoder can still
    // read it there.
    EXPECT_EQ(utf8(KOVEncoder(KOVObject()).getXMLString()), HEADER + "\n\n</java>");
}

TEST(KOVEncoderTest, DocumentIsBuiltFromTheCurrentObjectOnEveryCall)
{
    KOVPropertyList properties;
    KOVEncoder encoder;
    EXPECT_EQ(encoder.setObject(properties), 0);
    const UnicodeString first = encoder.getXMLString();
    EXPECT_EQ(encoder.getXMLString(), first);

    // Not a copy: the document shows the object as it is now.
    properties.add(KOVProperty(u"n", u"v"));
    EXPECT_EQ(encoder.getXMLString(), KOVXMLEncoderHeader + u"\n" + properties.toXML() + u"\n" + KOVXMLEncoderFooter);

    const KOVResourceList resources;
    encoder.setObject(resources);
    EXPECT_EQ(encoder.getXMLString(), KOVXMLEncoderHeader + u"\n" + resources.toXML() + u"\n" + KOVXMLEncoderFooter);
}

TEST(KOVEncoderTest, DynamicClassDecidesTheElement)
{
    KOVResourceList resources;
    const KOVObject& asBase = resources;
    EXPECT_NE(utf8(KOVEncoder(asBase).getXMLString()).find("com.norvak.kov.sdk.KOVResourceList"), std::string::npos);
}

TEST(KOVEncoderTest, NoObjectRaisesANativeException)
{
    KOVEncoder encoder;
    try {
        encoder.getXMLString();
        FAIL() << "no exception";
    } catch (const KOVNativeException& e) {
        EXPECT_EQ(e.getMethodName(), u"getXMLString");
        // The return code stays 0 here, so the exception itself is the only sign of failure.
        EXPECT_EQ(e.getRC(), 0);
    }
}
