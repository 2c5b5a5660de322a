// White-box: how the writers hand a holder's text down to nested elements.
#include <stdexcept>

#include <gtest/gtest.h>

#include "KOVResourceKey.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVXMLElementBuffer.h"

using icu::UnicodeString;

namespace {

// An element written through a buffer, which then fails half-way.
class FailingObject : public KOVObject {
public:
    UnicodeString toXML() const override
    {
        KOVXMLElementBuffer buffer;
        buffer.text() += u"<partial>";
        throw std::runtime_error("failed while writing");
    }
};

// An element that does not write through a buffer at all.
class PlainObject : public KOVObject {
public:
    UnicodeString toXML() const override
    {
        return u"<plain/>";
    }
};

const KOVResourceKey KEY(u"d", u"n", u"r", u"C");

} // namespace

TEST(KOVXMLElementBufferTest, NestedElementsGoIntoTheHoldersTextAndToXMLStaysWhole)
{
    UnicodeString text(u"[");
    KOVXMLElementBuffer::appendElement(text, KEY);
    KOVXMLElementBuffer::appendElement(text, PlainObject());
    text += u"]";
    EXPECT_EQ(text, u"[" + KEY.toXML() + u"<plain/>]");
    EXPECT_TRUE(KEY.toXML().startsWith(u"<object class=\"com.norvak.kov.sdk.KOVResourceKey\">"));
}

// Nothing handed down outlives the element it was meant for: neither after an
// element that took no buffer nor after one that failed.
TEST(KOVXMLElementBufferTest, NoHolderTextIsLeftBehind)
{
    const UnicodeString whole = KEY.toXML();
    UnicodeString text;
    KOVXMLElementBuffer::appendElement(text, KOVObject());
    EXPECT_EQ(KEY.toXML(), whole);
    EXPECT_THROW(KOVXMLElementBuffer::appendElement(text, FailingObject()), std::runtime_error);
    EXPECT_EQ(KEY.toXML(), whole);
    EXPECT_EQ(text, u"<partial>");
}
