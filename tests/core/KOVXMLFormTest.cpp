/*
 * Pins the XML that toXML() writes for the model, in the element form of Java's XMLEncoder. Small
 * helpers build the expected markup from an object line, properties in order and closing tags, and
 * cases compare the whole text, line feeds included. Unset strings, ints, objects and lists are
 * left out, while booleans are written even when false. A second group wraps an element in the
 * encoder's header and footer and parses it with Xerces, because equal text alone does not prove a
 * well-formed document. That group needs the Xerces platform started before its first test.
 */
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "KOVDomainEvent.h"
#include "KOVEventList.h"
#include "KOVFilterCriteria.h"
#include "KOVGroupMembershipRelation.h"
#include "KOVHostingNodeRelation.h"
#include "KOVPropertyList.h"
#include "KOVRelationEvent.h"
#include "KOVRequest.h"
#include "KOVResource.h"
#include "KOVResourceEvent.h"
#include "KOVResourceList.h"
#include "KOVResourceToResourceRelation.h"
#include "KOVTest.h"
#include "KOVTestText.h"
#include "KOVXMLEncoderFrame.h"

using icu::UnicodeString;

namespace {

// Carries its own line feed, as the property helpers do, so pieces can be joined directly. The
// outermost "</object>" has none after it.
std::string objectLine(const std::string& className)
{
    return "<object class=\"com.norvak.kov.sdk." + className + "\">\n";
}

std::string booleanProperty(const std::string& property, bool value)
{
    return "<void property=\"" + property + "\">\n<boolean>" + (value ? "true" : "false") + "</boolean>\n</void>\n";
}

// Takes the content ready-made: callers pass cdata(), <char> elements or a mix of both, which a
// helper that wrapped the text itself could not express.
std::string stringProperty(const std::string& property, const std::string& string)
{
    return "<void property=\"" + property + "\">\n<string>" + string + "</string>\n</void>\n";
}

// Wraps without splitting, so it fits just texts free of "]]>"; cases with a section end spell out
// their markup.
std::string cdata(const std::string& text)
{
    return "<![CDATA[" + text + "]]>";
}

// Returns the first line with its line feed, ready to compare with objectLine(). Without a line
// feed, npos + 1 wraps to 0 and the result is empty, which matches no object line.
std::string classOf(const KOVObject& object)
{
    const std::string xml = utf8(object.toXML());
    return xml.substr(0, xml.find('\n') + 1);
}

} // namespace

TEST(KOVXMLFormTest, DefaultResourceWritesOnlyItsBooleans)
{
    // Empty strings, the target of -1, missing objects and the empty string list all vanish; a
    // boolean has no value that counts as unset.
    EXPECT_EQ(utf8(KOVResource().toXML()), objectLine("KOVResource") + booleanProperty("includedForAutomation", false) +
                                               booleanProperty("mergeProperties", false) + "</object>");
}

TEST(KOVXMLFormTest, DefaultRequestWritesVoteAndWinning)
{
    EXPECT_EQ(utf8(KOVRequest().toXML()),
              objectLine("KOVRequest") + booleanProperty("vote", false) + booleanProperty("winning", false) +
                  "</object>");
}

TEST(KOVXMLFormTest, ResourceWithNestedObjectsAndAStringArray)
{
    KOVResource resource;
    resource.setDomainName(u"D");
    // Zero is a real target, so the int element must appear; -1 is the value that counts as unset.
    resource.setAvailabilityTarget(0);
    resource.setIncludedForAutomation(true);
    KOVResourceKey key;
    key.setResourceName(u"R");
    resource.setReferencedResourceKey(key);
    // Within an array the empty string is written as an empty CDATA section, so that index and
    // length stay right. As a property of its own it would be left out.
    resource.setOperationalState({u"a", u""});
    KOVPropertyList properties;
    properties.add(KOVProperty(u"n", u"v"));
    resource.setProperties(properties);

    EXPECT_EQ(utf8(resource.toXML()),
              objectLine("KOVResource") + stringProperty("domainName", cdata("D")) +
                  "<void property=\"availabilityTarget\">\n<int>0</int>\n</void>\n" +
                  booleanProperty("includedForAutomation", true) + booleanProperty("mergeProperties", false) +
                  "<void property=\"referencedResourceKey\">\n" + objectLine("KOVResourceKey") +
                  stringProperty("resourceName", cdata("R")) + "</object>\n</void>\n" +
                  "<void property=\"operationalState\">\n<array class=\"java.lang.String\" length=\"2\">\n"
                  "<void index=\"0\">\n<string><![CDATA[a]]></string>\n</void>\n"
                  "<void index=\"1\">\n<string><![CDATA[]]></string>\n</void>\n"
                  "</array>\n</void>\n"
                  "<void property=\"properties\">\n" +
                  objectLine("KOVPropertyList") + "<void method=\"add\">\n" + objectLine("KOVProperty") +
                  stringProperty("name", cdata("n")) + stringProperty("value", cdata("v")) +
                  "</object>\n</void>\n</object>\n</void>\n</object>");
}

TEST(KOVXMLFormTest, IntPropertyIsLeftOutOnlyForMinusOne)
{
    // The neighbours -2 and 0 guard against a check that treats negative numbers or zero as unset;
    // the limits show that all digits and the sign are written.
    const struct {
        int value;
        std::string written;
    } cases[] = {
        {-1, ""},
        {0, "0"},
        {-2, "-2"},
        {std::numeric_limits<int>::max(), std::to_string(std::numeric_limits<int>::max())},
        {std::numeric_limits<int>::min(), std::to_string(std::numeric_limits<int>::min())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        KOVTest test;
        test.setTestint(c.value);
        // An empty expectation means that the whole property is missing: for -1 the object holds
        // testbool alone, for -2 it also has "<int>-2</int>".
        const std::string property =
            c.written.empty() ? "" : "<void property=\"testint\">\n<int>" + c.written + "</int>\n</void>\n";
        EXPECT_EQ(utf8(test.toXML()),
                  objectLine("KOVTest") + property + booleanProperty("testbool", false) + "</object>");
    }
}

TEST(KOVXMLFormTest, EventsWriteOnlyWhatTheyHold)
{
    EXPECT_EQ(utf8(KOVEvent().toXML()), objectLine("KOVEvent") + "</object>");

    // The property name is spelled DomainName here but domainName for the domain event below. The
    // spelling depends on the event's class, and both forms are pinned.
    KOVResourceEvent resourceEvent;
    resourceEvent.setDomainName(u"dom");
    EXPECT_EQ(utf8(resourceEvent.toXML()),
              objectLine("KOVResourceEvent") + stringProperty("DomainName", cdata("dom")) + "</object>");

    KOVDomainEvent domainEvent;
    domainEvent.setDomainName(u"dom");
    domainEvent.setSequenceNumber(3);
    EXPECT_EQ(utf8(domainEvent.toXML()), objectLine("KOVDomainEvent") + stringProperty("domainName", cdata("dom")) +
                                             "<void property=\"sequenceNumber\">\n<int>3</int>\n</void>\n</object>");

    // The class is chosen from the relation type even for a nested relation: the object set here
    // is a plain KOVRelation, yet it is written as KOVHostingNodeRelation.
    KOVRelationEvent relationEvent;
    KOVRelation relation;
    relation.setRelationType(u"typeHostingNode");
    relationEvent.setRelation(relation);
    EXPECT_EQ(utf8(relationEvent.toXML()), objectLine("KOVRelationEvent") + "<void property=\"relation\">\n" +
                                               objectLine("KOVHostingNodeRelation") +
                                               stringProperty("relationType", cdata("typeHostingNode")) +
                                               "</object>\n</void>\n</object>");
}

TEST(KOVXMLFormTest, RelationClassFollowsItsKind)
{
    // The type must match exactly, case included: "TypeHostingNode" falls back to KOVRelation, as
    // do an empty type and any other unknown word tried here.
    const struct {
        UnicodeString relationType;
        std::string className;
    } cases[] = {
        {u"typeGroupMembership", "KOVGroupMembershipRelation"},
        {u"typeHostingNode", "KOVHostingNodeRelation"},
        {u"typeResourceToResource", "KOVResourceToResourceRelation"},
        {u"TypeHostingNode", "KOVRelation"},
        {u"", "KOVRelation"},
        {u"HasMember", "KOVRelation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        KOVRelation relation;
        relation.setRelationType(c.relationType);
        EXPECT_EQ(classOf(relation), objectLine(c.className));
    }
    // The subclasses always name themselves.
    KOVGroupMembershipRelation membership;
    // A type that belongs to another class is set on purpose, to show that the subclass's own name
    // wins over it.
    membership.setRelationType(u"typeHostingNode");
    EXPECT_EQ(classOf(membership), objectLine("KOVGroupMembershipRelation"));
    EXPECT_EQ(classOf(KOVHostingNodeRelation()), objectLine("KOVHostingNodeRelation"));
    EXPECT_EQ(classOf(KOVResourceToResourceRelation()), objectLine("KOVResourceToResourceRelation"));
}

TEST(KOVXMLFormTest, ListsWriteOneAddPerElement)
{
    EXPECT_EQ(utf8(KOVResourceList().toXML()), objectLine("KOVResourceList") + "</object>");

    KOVPropertyList properties;
    properties.add(KOVProperty(u"a", u"1"));
    // The empty value leaves its property out, so the second element is written with a name alone.
    properties.add(KOVProperty(u"b", u""));
    EXPECT_EQ(utf8(properties.toXML()),
              objectLine("KOVPropertyList") + "<void method=\"add\">\n" + objectLine("KOVProperty") +
                  stringProperty("name", cdata("a")) + stringProperty("value", cdata("1")) + "</object>\n</void>\n" +
                  "<void method=\"add\">\n" + objectLine("KOVProperty") + stringProperty("name", cdata("b")) +
                  "</object>\n</void>\n</object>");
}

TEST(KOVXMLFormTest, EventListSkipsNullsAndWritesEachEventsOwnClass)
{
    // Nulls leave no trace, not even an empty "add" element, and each remaining event is written
    // under the name of its own class.
    KOVEventList events;
    events.add(nullptr);
    events.add(new KOVResourceEvent());
    events.add(nullptr);
    events.add(new KOVDomainEvent());
    EXPECT_EQ(utf8(events.toXML()), objectLine("KOVEventList") + "<void method=\"add\">\n" +
                                        objectLine("KOVResourceEvent") + "</object>\n</void>\n" +
                                        "<void method=\"add\">\n" + objectLine("KOVDomainEvent") +
                                        "</object>\n</void>\n</object>");
}

TEST(KOVXMLFormTest, StringArrayWithOneEmptyElementIsWrittenAnEmptyOneIsLeftOut)
{
    // One empty string is still an element, so the array appears with length 1; a list without
    // elements drops the property, as the last check shows. The empty name and operation are left
    // out in both.
    const KOVFilterCriteria oneEmpty(u"", u"", {u""});
    EXPECT_EQ(utf8(oneEmpty.toXML()),
              objectLine("KOVFilterCriteria") +
                  "<void property=\"values\">\n<array class=\"java.lang.String\" length=\"1\">\n"
                  "<void index=\"0\">\n<string><![CDATA[]]></string>\n</void>\n</array>\n</void>\n</object>");
    EXPECT_EQ(utf8(KOVFilterCriteria().toXML()), objectLine("KOVFilterCriteria") + "</object>");
}

// A value goes into CDATA sections unchanged; a "]]>" splits the section and a
// character XML cannot carry becomes the decoder's <char> element.
TEST(KOVXMLFormTest, StringValuesSurviveAsXML)
{
    // "]]>" would end a section early, so the writer closes it after "]]" and opens the next with
    // ">": "a]]>b" becomes sections holding "a]]" and ">b". References are not recognised within
    // CDATA, so a carriage return has to stand outside as "&#13;". A <char> code is lower-case hex
    // without leading zeros, such as "#1" or "#1f". A surrogate pair is kept as one character,
    // while a lone half becomes a <char>. Where no ordinary text lies between such characters, no
    // empty section is written.
    const struct {
        const char* what;
        UnicodeString value;
        std::string written;
    } cases[] = {
        {"markup characters", u"<a & \"b\">", cdata("<a & \"b\">")},
        {"end of section", u"a]]>b", "<![CDATA[a]]]]><![CDATA[>b]]>"},
        {"two ends", u"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {"brackets without end", u"a]]b]>", cdata("a]]b]>")},
        {"three brackets", u"]]]>", "<![CDATA[]]]]]><![CDATA[>]]>"},
        {"tab, line feed, carriage return", u"\t\n\r", cdata("\t\n") + "&#13;"},
        {"carriage return line feed", u"a\r\nb", cdata("a") + "&#13;" + cdata("\nb")},
        {"control character", u"a\u0001b", cdata("a") + "<char code=\"#1\"/>" + cdata("b")},
        {"only control characters", UnicodeString(u"\u001f\u0000", 2), "<char code=\"#1f\"/><char code=\"#0\"/>"},
        {"nul inside", UnicodeString(u"x\0y", 3), cdata("x") + "<char code=\"#0\"/>" + cdata("y")},
        {"non-characters FFFE FFFF", u"\uFFFE\uFFFF", "<char code=\"#fffe\"/><char code=\"#ffff\"/>"},
        {"lone high surrogate", UnicodeString(u'\xD800'), "<char code=\"#d800\"/>"},
        {"lone low surrogate after text", UnicodeString(u"a") + UnicodeString(u'\xDC00'),
         cdata("a") + "<char code=\"#dc00\"/>"},
        {"surrogate pair", u"\U0001F600", cdata("\xF0\x9F\x98\x80")},
        {"last allowed below surrogates", u"\uD7FF\uE000\uFFFD", cdata("\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD")},
        {"control character next to an end", u"]]>\u0002]]>",
         "<![CDATA[]]]]><![CDATA[>]]><char code=\"#2\"/><![CDATA[]]]]><![CDATA[>]]>"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows fail at the same source lines.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8(KOVProperty(u"n", c.value).toXML()),
                  objectLine("KOVProperty") + stringProperty("name", cdata("n")) +
                      stringProperty("value", c.written) + "</object>");
        // String arrays write their elements the same way.
        EXPECT_EQ(utf8(KOVFilterCriteria(u"", u"", {c.value}).toXML()),
                  objectLine("KOVFilterCriteria") +
                      "<void property=\"values\">\n<array class=\"java.lang.String\" length=\"1\">\n"
                      "<void index=\"0\">\n<string>" +
                      c.written + "</string>\n</void>\n</array>\n</void>\n</object>");
    }
}

namespace {

class XercesDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Xerces must be initialised before any of its classes are used. Doing it once per suite
        // covers all tests of this fixture.
        xercesc::XMLPlatformUtils::Initialize();
    }

    static void TearDownTestSuite()
    {
        // Must come after the last Xerces object is gone; the parser and input below are locals of
        // one call, so none is left by then.
        xercesc::XMLPlatformUtils::Terminate();
    }

    // The text of the one <string> element of a document, or why it failed.
    static std::string stringContent(const UnicodeString& element)
    {
        const std::string document = utf8(KOVXMLEncoderHeader + element + KOVXMLEncoderFooter);
        // The source reads the string's bytes in place, so document has to live until parsing is
        // done. "value" merely names the input.
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "value");
        xercesc::XercesDOMParser parser;
        parser.parse(input);
        // Looked at first, because after an error the document may be incomplete and its content
        // would mislead.
        if (parser.getErrorCount() != 0) {
            return "not well-formed";
        }
        // Spelled out as single units with a closing 0, because XMLCh is a 16-bit type that need
        // not be char16_t, and a u"" literal would then not fit.
        XMLCh tag[] = {u's', u't', u'r', u'i', u'n', u'g', 0};
        // The list belongs to the document and the document to the parser, so the text is copied
        // out before the parser is destroyed.
        const xercesc::DOMNodeList* strings = parser.getDocument()->getElementsByTagName(tag);
        if (strings->getLength() != 1) {
            return "no single string element";
        }
        // getTextContent joins neighbouring sections, so a value split into "a]]" and ">b" comes
        // back as "a]]>b".
        return utf8(UnicodeString(strings->item(0)->getTextContent()));
    }
};

} // namespace

TEST_F(XercesDocumentTest, ValuesWithSectionEndsAndControlCharactersStayWellFormed)
{
    const struct {
        UnicodeString value;
        std::string text;  // <char> elements carry no text of their own
    } cases[] = {
        {u"a]]>b", "a]]>b"},
        {u"]]]>]]>", "]]]>]]>"},
        {u"x\u0001y\u001f", "xy"},
        {UnicodeString(u'\xD800') + u"]]>", "]]>"},
        {u"\uFFFF", ""},
        // A raw carriage return would come back as a line feed.
        {u"a\r\nb\r", "a\r\nb\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The empty name is left out of the XML, which makes the value the one <string> element
        // that stringContent insists on.
        EXPECT_EQ(stringContent(KOVProperty(u"", c.value).toXML()), c.text);
    }
}
