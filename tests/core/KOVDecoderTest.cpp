#include <cstdio>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KOVCapabilityXMLHandler.h"
#include "KOVCharacterConversionException.h"
#include "KOVDecoder.h"
#include "KOVEncoder.h"
#include "KOVInteropDump.h"
#include "KOVModelSamples.h"
#include "KOVRelationList.h"
#include "KOVTestCaseName.h"
#include "KOVTestText.h"
#include "KOVXMLEncoderFrame.h"

using icu::UnicodeString;
namespace Samples = KOVModelSamples;

namespace {

// Takes the common base class, so one function serves all the model classes, and returns by value,
// so the text outlives the temporary encoder.
UnicodeString encode(const KOVObject& object)
{
    return KOVEncoder(object).getXMLString();
}

// A document of the given root element, in the JDK's frame.
UnicodeString javaDocument(const std::string& root)
{
    return UnicodeString::fromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\n" +
                                   root + "\n</java>\n");
}

// The content goes in unescaped, here and in the builders below, so a test can pass markup,
// references or faulty text.
std::string object(const std::string& className, const std::string& content)
{
    return "<object class=\"com.norvak.kov.sdk." + className + "\">" + content + "</object>";
}

std::string property(const std::string& name, const std::string& value)
{
    return "<void property=\"" + name + "\">" + value + "</void>";
}

std::string string(const std::string& content)
{
    return "<string>" + content + "</string>";
}

// A list element in XMLEncoder's form: a call of add() with the element as its argument.
std::string add(const std::string& element)
{
    return "<void method=\"add\">" + element + "</void>";
}

// A one-property list whose value element holds the given content.
UnicodeString propertyValueDocument(const std::string& content)
{
    return javaDocument(object("KOVPropertyList", add(object("KOVProperty", property("value", string(content))))));
}

// Equal, and shown as their dumps when not.
template <class Value>
void expectSame(const Value& actual, const Value& expected)
{
    // The dumps show where two values differ; the comparison after them exercises the class's own
    // operator.
    EXPECT_EQ(KOVInteropDump::of(actual), KOVInteropDump::of(expected));
    EXPECT_TRUE(actual == expected);
}

// How many of the decoder's members hold anything.
int filledMembers(const KOVDecoder& decoder)
{
    // Each condition adds 0 or 1. A key has no empty(), so it is compared with a default one. A
    // document that was read but holds an empty list or a default key therefore counts as 0 too,
    // and tests that expect 0 need content in their documents to tell the two apart.
    return !decoder.getKOVFilterCriteriaList().empty() + !decoder.getKOVResourceKeyList().empty() +
           (decoder.getKOVResourceKey() != KOVResourceKey()) + !decoder.getKOVRequestList().empty() +
           !decoder.getKOVPropertyList().empty() + !decoder.getKOVResourceList().empty();
}

// The value of the only property in a decoded property list document.
UnicodeString decodedValue(const UnicodeString& document)
{
    const KOVPropertyList properties = KOVDecoder(document).getKOVPropertyList();
    // The marker makes the caller's comparison fail readably instead of calling front() on an
    // empty list.
    return properties.size() == 1 ? properties.front().getValue() : UnicodeString(u"<no single property>");
}

} // namespace

// ---- round trips through the encoder

TEST(KOVDecoderTest, EveryRootClassComesBackEqualFromTheEncodersDocument)
{
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special ? "special texts" : "plain texts");
        const KOVFilterCriteriaList criteria = Samples::criteriaList(u"criteria", 3, special);
        const KOVResourceKeyList keys = Samples::keyList(u"keys", 3, special);
        const KOVResourceKey key = Samples::key(u"key", special);
        const KOVRequestList requests = Samples::requestList(u"requests", 2, special);
        const KOVPropertyList properties = Samples::properties(u"properties", 3, special);
        const KOVResourceList resources = Samples::resourceList(u"resources", 2, special);

        expectSame(KOVDecoder(encode(criteria)).getKOVFilterCriteriaList(), criteria);
        expectSame(KOVDecoder(encode(keys)).getKOVResourceKeyList(), keys);
        expectSame(KOVDecoder(encode(key)).getKOVResourceKey(), key);
        expectSame(KOVDecoder(encode(requests)).getKOVRequestList(), requests);
        expectSame(KOVDecoder(encode(properties)).getKOVPropertyList(), properties);
        expectSame(KOVDecoder(encode(resources)).getKOVResourceList(), resources);

        // One document fills one member only.
        for (const KOVObject* root : std::vector<const KOVObject*>{&criteria, &keys, &key, &requests, &properties,
                                                                   &resources}) {
            // The samples are not empty, so a decoder that also filled a second member would give
            // 2 here.
            EXPECT_EQ(filledMembers(KOVDecoder(encode(*root))), 1);
        }
    }
}

TEST(KOVDecoderTest, EmptyListsAndDefaultsComeBackEqual)
{
    // These lists hold elements that consist of defaults only. They must come back as elements and
    // not be dropped as empty.
    KOVResourceList resources;
    resources.add(KOVResource());
    KOVRequestList requests;
    requests.add(KOVRequest());
    KOVFilterCriteriaList criteria;
    // One empty text as a value has to come back as one value, not as none.
    criteria.add(KOVFilterCriteria(u"", u"", {u""}));
    criteria.add(KOVFilterCriteria());

    EXPECT_EQ(KOVDecoder(encode(resources)).getKOVResourceList(), resources);
    EXPECT_EQ(KOVDecoder(encode(requests)).getKOVRequestList(), requests);
    EXPECT_EQ(KOVDecoder(encode(criteria)).getKOVFilterCriteriaList(), criteria);
    EXPECT_TRUE(KOVDecoder(encode(KOVPropertyList())).getKOVPropertyList().empty());
    EXPECT_EQ(KOVDecoder(encode(KOVResourceKey())).getKOVResourceKey(), KOVResourceKey());
}

TEST(KOVDecoderTest, AvailabilityTargetIsNotRead)
{
    KOVResourceList resources = Samples::resourceList(u"r", 1);
    resources.front().setAvailabilityTarget(5);
    const KOVResourceList decoded = KOVDecoder(encode(resources)).getKOVResourceList();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded.front().getAvailabilityTarget(), -1);
    // Setting the original back to -1 removes the one expected difference, so the comparison below
    // shows that everything else was read.
    resources.front().setAvailabilityTarget(-1);
    EXPECT_EQ(decoded, resources);
}

TEST(KOVDecoderTest, FilterCriteriaGetterAlwaysGivesTheDefault)
{
    const KOVDecoder decoder(encode(Samples::criteriaList(u"c", 2)));
    // The list is filled, so the default value below is the getter's own behaviour and not the
    // sign of an unread document.
    EXPECT_EQ(decoder.getKOVFilterCriteriaList().size(), 2u);
    EXPECT_EQ(decoder.getKOVFilterCriteria(), KOVFilterCriteria());
}

// ---- what the readers take from a document

TEST(KOVDecoderTest, OnlyTheFirstObjectOfOneOfTheSixRootClassesIsDecoded)
{
    const std::string propertyList = object("KOVPropertyList", add(object("KOVProperty", property("name", string("n")))));
    // A single request is no root class; only the list of requests is.
    EXPECT_EQ(filledMembers(KOVDecoder(encode(Samples::request(u"single")))), 0);
    EXPECT_EQ(filledMembers(KOVDecoder(encode(KOVRelationList()))), 0);
    // The unsuitable object stands first and ends the search: the readable list behind it is not
    // looked at.
    EXPECT_EQ(filledMembers(KOVDecoder(javaDocument(object("KOVRequest", "") + propertyList))), 0);
    // With the suitable object in front, whatever follows it is ignored and does no harm.
    EXPECT_EQ(KOVDecoder(javaDocument(propertyList + object("KOVResourceKeyList", ""))).getKOVPropertyList().size(), 1u);
}

TEST(KOVDecoderTest, BooleanIsTrueOnlyForExactlyTrue)
{
    // The text is compared letter by letter: other case, a leading blank, 1 and an empty text all
    // read as false.
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true}, {"TRUE", false}, {"1", false}, {" true", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KOVRequestList requests = KOVDecoder(javaDocument(object(
            "KOVRequestList", add(object("KOVRequest", property("vote", std::string("<boolean>") + c.text +
                                                                                "</boolean>"))))))
                                            .getKOVRequestList();
        // Tells a request that was read with false from a document that was not read at all.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().getVote(), c.value);
    }
}

// Wraps the given element as the values of a single criterion. The marker text separates an unread
// document from an empty array, since both would otherwise give an empty list.
std::list<UnicodeString> decodedValues(const std::string& values)
{
    const KOVFilterCriteriaList criteria =
        KOVDecoder(javaDocument(object("KOVFilterCriteriaList",
                                       add(object("KOVFilterCriteria", property("values", values))))))
            .getKOVFilterCriteriaList();
    return criteria.size() == 1 ? criteria.front().getValues() : std::list<UnicodeString>{u"<not decoded>"};
}

// An empty index leaves the attribute out instead of writing it without a value.
std::string item(const std::string& index, const std::string& value)
{
    return "<void" + (index.empty() ? std::string() : " index=\"" + index + "\"") + ">" + string(value) + "</void>";
}

// An empty length leaves the attribute out as well. Lengths are passed as text, so that -1 or
// 4000000000 can be written.
std::string stringArray(const std::string& length, const std::string& items)
{
    return "<array class=\"java.lang.String\"" + (length.empty() ? std::string() : " length=\"" + length + "\"") +
           ">" + items + "</array>";
}

// XMLEncoder writes a String[] with its length and only the elements that are
// not null, each with its index: the slots it leaves out read as empty texts.
TEST(KOVDecoderTest, StringArraySlotsFollowLengthAndIndex)
{
    // With a length the result has exactly that many slots: length 5 with a at 3 and b at 0 gives
    // b, two empty texts, a and one more empty text. Indexes past the end or without a number are
    // skipped, an element without index takes the slot after the one before it, and a repeated
    // slot keeps its last text, with +0 read as 0. Without a length the indexes count for nothing,
    // and a at 3 and b at 0 come out as a, b.
    const struct {
        const char* what;
        std::string array;
        std::list<UnicodeString> values;
    } cases[] = {
        {"a null in the middle", stringArray("3", item("0", "a") + item("2", "c")), {u"a", u"", u"c"}},
        {"only nulls", stringArray("2", ""), {u"", u""}},
        {"indexes out of order", stringArray("5", item("3", "a") + item("0", "b")), {u"b", u"", u"", u"a", u""}},
        {"an index past the end", stringArray("2", item("0", "a") + item("2", "x") + item("7", "y")), {u"a", u""}},
        {"an index that is no number", stringArray("2", item("one", "x") + item("1", "b")), {u"", u"b"}},
        {"elements without index follow the one before", stringArray("3", item("1", "a") + item("", "b")),
         {u"", u"a", u"b"}},
        {"a repeated index", stringArray("1", item("0", "a") + item("+0", "b")), {u"b"}},
        {"no length: the elements in order", stringArray("", item("3", "a") + item("0", "b")), {u"a", u"b"}},
        {"an empty array", stringArray("0", ""), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodedValues(c.array), c.values);
    }
}

// A String[] with nulls survives the trip through the JDK's own form.
TEST(KOVDecoderTest, StringArrayWithEmptySlotsComesBackWhole)
{
    // The empty texts stand first and last, so the number of slots and the place of b must both
    // survive.
    const KOVFilterCriteria criterion(u"filterResourceName", u"=", {u"", u"b", u""});
    KOVFilterCriteriaList list;
    list.add(criterion);
    expectSame(KOVDecoder(encode(list)).getKOVFilterCriteriaList(), list);
}

TEST(KOVDecoderTest, ListsKeepOnlyElementsOfTheirOwnClassAndPropertiesMatchExactly)
{
    // If names were matched without regard to case, the second property would overwrite "kept",
    // because the last of a repeated property wins.
    const std::string key = object("KOVResourceKey", property("resourceName", string("kept")) +
                                                         property("ResourceName", string("case differs")) +
                                                         "<void>" + string("no property name") + "</void>");
    // An object of another class, a null and an empty add() surround the key, and none of them may
    // become an element or stop the reading.
    const KOVResourceKeyList keys =
        KOVDecoder(javaDocument(object("KOVResourceKeyList", add(object("KOVProperty", "")) + add(key) +
                                                                 add("<null/>") + add(""))))
            .getKOVResourceKeyList();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front(), KOVResourceKey(u"", u"", u"kept", u""));
}

TEST(KOVDecoderTest, LastOfARepeatedPropertyWins)
{
    EXPECT_EQ(decodedValue(javaDocument(object(
                  "KOVPropertyList", add(object("KOVProperty", property("value", string("first")) +
                                                                   property("value", string("second"))))))),
              u"second");
}

// ---- values are whole

// A value's text is every text and CDATA part of its string element, with
// each <char> element read as its character.
TEST(KOVDecoderTest, ValueTextIsAllOfItsParts)
{
    const struct {
        const char* what;
        std::string content;
        UnicodeString value;
    } cases[] = {
        {"split CDATA section", "<![CDATA[a]]]]><![CDATA[>b]]>", u"a]]>b"},
        {"text, CDATA and text", "a<![CDATA[<b>]]>c", u"a<b>c"},
        {"entity and character references", "&lt;&amp;&gt;&quot;&apos;&#x41;&#66;", u"<&>\"'AB"},
        {"comment in between", "x<!-- note -->y", u"xy"},
        {"char code in hexadecimal after #", "a<char code=\"#1\"/>b<char code=\"#1B\"/>", u"a\u0001b\u001B"},
        {"char code in decimal", "<char code=\"65\"/><char code=\"0\"/>", UnicodeString(u"A\0", 2)},
        {"char code 0x and octal", "<char code=\"0x7f\"/><char code=\"010\"/>", u"\u007F\u0008"},
        {"char code FFFF", "<char code=\"#ffff\"/>", u"\uFFFF"},
        {"lone surrogate", "<char code=\"#d800\"/>x", UnicodeString(u'\xD800') + u"x"},
        {"pair as two codes", "<char code=\"#d83d\"/><char code=\"#de00\"/>", u"\U0001F600"},
        {"code point beyond the BMP", "<char code=\"#1F600\"/>", u"\U0001F600"},
        {"char with text", "<char>q</char>", u"q"},
        {"other elements are not text", "a<int>1</int>b", u"ab"},
        {"empty", "", u""},
        // Whitespace inside a value is data, however it is written.
        {"blanks only", "        ", u"        "},
        {"whitespace of every kind", " \t\n&#13;\n ", u" \t\n\r\n "},
        {"whitespace-only CDATA section", "<![CDATA[ \t ]]>", u" \t "},
        {"blanks around a CDATA section", "  <![CDATA[x]]>  ", u"  x  "},
        {"blanks around a char code", " <char code=\"#9\"/> ", u" \t "},
        {"blank character references", "&#32;&#9;&#32;", u" \t "},
        {"blanks around a comment", " <!-- note --> ", u"  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodedValue(propertyValueDocument(c.content)), c.value);
    }
}

TEST(KOVDecoderTest, CharCodeThatNamesNoCharacterLeavesTheDocumentUnread)
{
    // No digits at all, none after # or 0x, a sign, a trailing letter, the first number past the
    // last code point 10FFFF, and one too large for 64 bits. Each rejects the whole document,
    // because leaving out just the character would hand over a value that differs from the one
    // written.
    for (const char* code : {"", "#", "#zz", "-1", "12a", "#110000", "99999999999999999999", "0x"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(filledMembers(KOVDecoder(propertyValueDocument(std::string("<char code=\"") + code + "\"/>"))), 0);
    }
}

TEST(KOVDecoderTest, LineFeedsInsideValuesAreKept)
{
    KOVPropertyList properties;
    properties.add(KOVProperty(u"multi-line", u"a\nb"));
    // Line feeds at the start, at the end and doubled are the ones that trimming or skipping blank
    // text would lose.
    properties.add(KOVProperty(u"lines", u"\nfirst\n\nlast\n"));
    // This value is nothing but white space, so it looks like formatting and still has to be kept.
    properties.add(KOVProperty(u"only a line feed", u"\n"));
    EXPECT_EQ(KOVDecoder(encode(properties)).getKOVPropertyList(), properties);

    KOVRequestList requests;
    KOVRequest request;
    request.setComment(u"line 1\nline 2");
    requests.add(request);
    EXPECT_EQ(KOVDecoder(encode(requests)).getKOVRequestList().front().getComment(), u"line 1\nline 2");
}

TEST(KOVDecoderTest, CarriageReturnsComeBackWhereTheDocumentCarriesThem)
{
    // The encoder's own form and the JDK's (&#13; then a raw line feed).
    KOVPropertyList properties;
    // Holds a CR before a line feed and one at the very end, so neither may be merged or trimmed.
    properties.add(KOVProperty(u"crlf", u"line 1\r\nline 2\r"));
    EXPECT_EQ(KOVDecoder(encode(properties)).getKOVPropertyList(), properties);
    EXPECT_EQ(decodedValue(propertyValueDocument("line 1&#13;\nline 2&#13;")), u"line 1\r\nline 2\r");
    // XML line-end handling reads a raw CR LF or CR as one line feed.
    EXPECT_EQ(decodedValue(propertyValueDocument("a\r\nb\rc")), u"a\nb\nc");
}

TEST(KOVDecoderTest, FormattingBetweenElementsIsNotRead)
{
    const UnicodeString expected = u"value";
    // Line ends and blanks stand between the elements but not inside the string element, so the
    // value must come back without them.
    const std::string indented = "<object class=\"com.norvak.kov.sdk.KOVPropertyList\">\r\n"
                                 " <void method=\"add\">\r\n"
                                 "  <object class=\"com.norvak.kov.sdk.KOVProperty\">\r\n"
                                 "   <void property=\"value\">\r\n"
                                 "    <string>value</string>\r\n"
                                 "   </void>\r\n"
                                 "  </object>\r\n"
                                 " </void>\r\n"
                                 "</object>";
    EXPECT_EQ(decodedValue(javaDocument(indented)), expected);
}

// ---- XMLEncoder's forms

TEST(KOVDecoderTest, InstanceWrittenAsReferenceDecodesAsACopy)
{
    // The id marks this object as the target. Another key stands between it and the references, so
    // a reader that took the element just before the reference would return the wrong one.
    const std::string first = "<object class=\"com.norvak.kov.sdk.KOVResourceKey\" id=\"KOVResourceKey0\">" +
                              property("resourceName", string("twice")) + "</object>";
    const std::string second = object("KOVResourceKey", property("resourceName", string("once")));
    const KOVResourceKeyList keys =
        KOVDecoder(javaDocument(object("KOVResourceKeyList", add(first) + add(second) +
                                                                 add("<object idref=\"KOVResourceKey0\"/>") +
                                                                 add("<object idref=\"KOVResourceKey0\"/>"))))
            .getKOVResourceKeyList();
    const KOVResourceKey twice(u"", u"", u"twice", u"");
    // Each reference adds an element of its own in its place in the list: twice, once, twice,
    // twice.
    KOVResourceKeyList expected;
    expected.add(twice);
    expected.add(KOVResourceKey(u"", u"", u"once", u""));
    expected.add(twice);
    expected.add(twice);
    EXPECT_EQ(keys, expected);
}

// XMLEncoder writes a String[] that two criteria share once, then as a
// reference; losing it would leave a criterion without values, which accepts
// everything.
TEST(KOVDecoderTest, SharedStringArrayDecodesAsACopy)
{
    // The id stands on an array element, while the reference to it is written as an object
    // element, so the lookup has to go by id and not by tag name.
    const std::string array = "<array class=\"java.lang.String\" length=\"2\" id=\"StringArray0\">"
                              "<void index=\"0\">" + string("x") + "</void><void index=\"1\">" + string("y") +
                              "</void></array>";
    const std::string first = object("KOVFilterCriteria", property("name", string("filterResourceName")) +
                                                              property("values", array));
    const std::string second = object("KOVFilterCriteria", property("name", string("filterResourceNode")) +
                                                               property("values", "<object idref=\"StringArray0\"/>"));
    const KOVFilterCriteriaList criteria =
        KOVDecoder(javaDocument(object("KOVFilterCriteriaList", add(first) + add(second)))).getKOVFilterCriteriaList();
    KOVFilterCriteriaList expected;
    expected.add(KOVFilterCriteria(u"filterResourceName", u"", {u"x", u"y"}));
    expected.add(KOVFilterCriteria(u"filterResourceNode", u"", {u"x", u"y"}));
    EXPECT_EQ(criteria, expected);
}

TEST(KOVDecoderTest, ReferenceToANestedDefaultTakesItsPropertyElements)
{
    // XMLEncoder puts the id of an instance that a getter produced on the
    // getter's property element.
    const std::string first =
        object("KOVResource", property("resourceName", string("first")) +
                                  "<void id=\"KOVResourceKey0\" property=\"preferredMember\">" +
                                  property("nodeName", string("preferred-node")) + "</void>" +
                                  "<void id=\"KOVPropertyList0\" property=\"properties\">" +
                                  add(object("KOVProperty", property("name", string("p")))) + "</void>");
    // The key is used under another property than the one that defined it: its content comes from
    // preferredMember, but it is stored as the referenced key.
    const std::string second = object(
        "KOVResource", property("resourceName", string("second")) +
                           property("referencedResourceKey", "<object idref=\"KOVResourceKey0\"/>") +
                           property("properties", "<object idref=\"KOVPropertyList0\"/>"));
    const KOVResourceList resources =
        KOVDecoder(javaDocument(object("KOVResourceList", add(first) + add(second)))).getKOVResourceList();
    ASSERT_EQ(resources.size(), 2u);
    const KOVResource& decoded = resources.back();
    EXPECT_EQ(decoded.getResourceName(), u"second");
    EXPECT_EQ(decoded.getReferencedResourceKey(), KOVResourceKey(u"", u"preferred-node", u"", u""));
    EXPECT_EQ(decoded.getProperties(), resources.front().getProperties());
    // Keeps two empty lists from passing the comparison above.
    EXPECT_EQ(decoded.getProperties().size(), 1u);
}

TEST(KOVDecoderTest, ReferenceThatNamesNoEarlierElementOutsideItselfIsDropped)
{
    // Following the self-reference would never end: reading the resource name leads back to the
    // object that is still being read. The later id shows that references look backwards only.
    const struct {
        const char* what;
        std::string elements;
    } cases[] = {
        {"unknown id", add("<object idref=\"nowhere\"/>")},
        {"id defined later", add("<object idref=\"later\"/>") +
                                 add("<object class=\"com.norvak.kov.sdk.KOVResourceKey\" id=\"later\"/>")},
        {"reference to itself",
         add("<object class=\"com.norvak.kov.sdk.KOVResourceKey\" id=\"self\">" +
             property("resourceName", "<object idref=\"self\"/>") + "</object>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KOVResourceKeyList keys =
            KOVDecoder(javaDocument(object("KOVResourceKeyList", c.elements))).getKOVResourceKeyList();
        // Only the element objects themselves remain, with no value taken through a reference.
        for (const KOVResourceKey& key : keys) {
            EXPECT_EQ(key, KOVResourceKey());
        }
        // The unknown id leaves no element behind. The other two cases leave at most the object
        // that carries the id.
        EXPECT_LE(keys.size(), 1u);
    }
}

// Properties of a nested object written in place (XMLEncoder's form for a
// default that is not null) belong to the nested object only.
TEST(KOVDecoderTest, NestedDefaultsApplyToTheNestedObjectOnly)
{
    const std::string resource =
        object("KOVResource", property("preferredMember", property("domainName", string("preferred-domain")) +
                                                              property("resourceName", string("preferred"))) +
                                  property("properties", add(object("KOVProperty", property("name", string("n"))))) +
                                  property("nodeName", string("own-node")));
    const KOVResourceList resources =
        KOVDecoder(javaDocument(object("KOVResourceList", add(resource)))).getKOVResourceList();
    ASSERT_EQ(resources.size(), 1u);
    const KOVResource& decoded = resources.front();
    // This and the next name would be "preferred-domain" and "preferred" if the nested properties
    // reached the holder.
    EXPECT_EQ(decoded.getDomainName(), u"");
    EXPECT_EQ(decoded.getResourceName(), u"");
    // This property stands after the nested ones, so it also shows that reading returns to the
    // holder.
    EXPECT_EQ(decoded.getNodeName(), u"own-node");
    EXPECT_EQ(decoded.getPreferredMember(), KOVResourceKey(u"preferred-domain", u"", u"preferred", u""));
    ASSERT_EQ(decoded.getProperties().size(), 1u);
    EXPECT_EQ(decoded.getProperties().front(), KOVProperty(u"n", u""));
}

TEST(KOVDecoderTest, NestedObjectsWithTheirOwnElementDoNotChangeTheirHolder)
{
    KOVResourceList resources;
    // Holder and member both carry a resource name, with different texts, so that a mix-up shows
    // in either direction.
    KOVResource resource(u"dom", u"node", u"own-name", u"Class");
    resource.setPreferredMember(KOVResourceKey(u"", u"", u"preferred-name", u""));
    resources.add(resource);
    const KOVResourceList decoded = KOVDecoder(encode(resources)).getKOVResourceList();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded.front().getResourceName(), u"own-name");
    EXPECT_EQ(decoded.front().getPreferredMember().getResourceName(), u"preferred-name");
}

// ---- bad input

namespace {

// The document is a function and not a text, so that a large input is built, and the outside file
// written, only when its test runs.
struct BadInput : KOVTestCase {
    std::function<UnicodeString()> document;
};

// Puts all the opening tags before all the closing ones: <void> with depth 2 gives
// <void><void></void></void>. Loops do this, so the test's own stack does not grow with the depth.
std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    // One allocation for the full length: the void case has 13 characters per level, which makes
    // 1300000 for 100000 levels.
    text.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// A readable document: a list of one property whose value is the text.
std::string propertyList(const std::string& value)
{
    // The value is not escaped, so an entity reference such as &x; stays a reference.
    return object("KOVPropertyList", add(object("KOVProperty", property("value", string(value)))));
}

// Where a file that the document names lies; the test writes it, so a reader
// that opened it would find content.
std::string outsideFile()
{
    // The initializer of a static runs once, so the first call writes the file and later calls
    // only return its path.
    static const std::string path = [] {
        const std::string file = ::testing::TempDir() + "kov-decoder-outside.xml";
        // The temporary stream closes at the end of this statement, so the content is written
        // before the path is handed out.
        std::ofstream(file) << "outside";
        return file;
    }();
    return path;
}

// The DOCTYPE goes between the XML declaration and the root element, where XML wants it.
// Everything else is the readable document, so with a plain value the DOCTYPE alone accounts for
// an empty decoder.
UnicodeString withDoctype(const std::string& doctype, const std::string& value)
{
    return UnicodeString::fromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
                                   "\n<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\n" +
                                   propertyList(value) + "\n</java>\n");
}

std::string entityBomb()
{
    // Each level names the one below ten times: e1 stands for 10 copies of lol and e10 for 10^10,
    // which is 30000000000 characters from declarations of less than a thousand.
    std::string declarations = "<!ENTITY e0 \"lol\">";
    for (int level = 1; level <= 10; ++level) {
        std::string expansion;
        for (int i = 0; i < 10; ++i) {
            expansion += "&e" + std::to_string(level - 1) + ";";
        }
        declarations += "<!ENTITY e" + std::to_string(level) + " \"" + expansion + "\">";
    }
    return "<!DOCTYPE java [" + declarations + "]>";
}

// Lists of references to the level below: without a bound, decoding would
// copy 10^7 properties.
UnicodeString referenceBomb()
{
    std::string requests = "<object class=\"com.norvak.kov.sdk.KOVPropertyList\" id=\"P\">";
    for (int i = 0; i < 100; ++i) {
        requests += add(object("KOVProperty", property("name", string("p"))));
    }
    requests += "</object>";
    std::string level1;
    for (int i = 0; i < 1000; ++i) {
        level1 += add(object("KOVRequest", property("properties", "<object idref=\"P\"/>")));
    }
    std::string resources = add(object(
        "KOVResource", property("requests", "<object class=\"com.norvak.kov.sdk.KOVRequestList\" id=\"R\">" +
                                                level1 + "</object>") +
                           property("properties", requests)));
    for (int i = 0; i < 100; ++i) {
        resources += add(object("KOVResource", property("requests", "<object idref=\"R\"/>")));
    }
    return javaDocument(object("KOVResourceList", resources));
}

// One long array of empty slots, shared by many criteria: each copy would
// fill all of its slots again.
UnicodeString arrayLengthBomb()
{
    // The array has a length but no items, so its text is tiny. It comes first so that the
    // references after it can find its id. With the 200 references that makes 201 criteria of
    // 60000 slots, or 12060000 texts.
    std::string criteria = add(object(
        "KOVFilterCriteria",
        property("values", "<array class=\"java.lang.String\" length=\"60000\" id=\"StringArray0\"/>")));
    for (int i = 0; i < 200; ++i) {
        criteria += add(object("KOVFilterCriteria", property("values", "<object idref=\"StringArray0\"/>")));
    }
    return javaDocument(object("KOVFilterCriteriaList", criteria));
}

class KOVDecoderBadInputTest : public ::testing::TestWithParam<BadInput> {
};

} // namespace

TEST_P(KOVDecoderBadInputTest, DecodesNothing)
{
    // The constructor has to return normally: for these inputs the empty members are the only sign
    // of failure.
    const KOVDecoder decoder(GetParam().document());
    EXPECT_EQ(filledMembers(decoder), 0);
    EXPECT_EQ(decoder.getKOVFilterCriteria(), KOVFilterCriteria());
}

// NulInside, TextAfterTheRoot and HarmlessDoctype, among others, start from a document with a
// readable property. An empty decoder then means that the document was rejected, not that it had
// nothing to offer.
INSTANTIATE_TEST_SUITE_P(
    KOVDecoderTest, KOVDecoderBadInputTest,
    ::testing::Values(
        BadInput{{"NotXML"}, [] { return UnicodeString(u"not a document at all"); }},
        BadInput{{"Empty"}, [] { return UnicodeString(); }},
        BadInput{{"OnlyTheDeclaration"}, [] { return UnicodeString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }},
        // A parser without error handling keeps the part before the break;
        // here that part holds a whole property.
        BadInput{{"Truncated"},
                 [] {
                     // Three properties are encoded and the last one is cut off, so complete
                     // elements stand before the break.
                     const UnicodeString whole = encode(Samples::properties(u"p", 3));
                     // The index also serves as the length, because the part starts at 0.
                     return UnicodeString(whole, 0, whole.lastIndexOf(u"<void method=\"add\">"));
                 }},
        BadInput{{"TextAfterTheRoot"}, [] { return javaDocument(propertyList("v") + "</java><java>"); }},
        BadInput{{"NulInside"},
                 [] {
                     UnicodeString document = javaDocument(propertyList("before-after"));
                     // Set afterwards in place of the hyphen, since a NUL inside the literal would
                     // end the text there.
                     document.setCharAt(document.indexOf(u"-after"), u'\0');
                     return document;
                 }},
        BadInput{{"UnsupportedXMLVersion"},
                 [] {
                     UnicodeString document = javaDocument(propertyList("v"));
                     // This matches the XML declaration only; the java element's version is a
                     // different text.
                     document.findAndReplace(u"version=\"1.0\"", u"version=\"1.5\"");
                     return document;
                 }},
        BadInput{{"UnknownRootClass"}, [] { return javaDocument(object("KOVRelationList", "")); }},
        BadInput{{"NoClassAttribute"}, [] { return javaDocument("<object>" + add(propertyList("v")) + "</object>"); }},
        BadInput{{"NoObjectElement"}, [] { return javaDocument("<void/>"); }},
        BadInput{{"DeepNesting"},
                 [] {
                     // A reader that recursed once per level would need 100000 nested calls here
                     // and could run out of stack.
                     return javaDocument(object("KOVPropertyList", add(nested("<void>", "</void>", 100000))));
                 }},
        BadInput{{"DeepNestingOfObjects"},
                 [] { return javaDocument(nested("<object class=\"x\">", "</object>", 100000)); }},
        BadInput{{"EntityBomb"}, [] { return withDoctype(entityBomb(), "&e10;"); }},
        BadInput{{"ExternalEntity"},
                 [] { return withDoctype("<!DOCTYPE java [<!ENTITY x SYSTEM \"" + outsideFile() + "\">]>", "&x;"); }},
        BadInput{{"ExternalDTD"}, [] { return withDoctype("<!DOCTYPE java SYSTEM \"" + outsideFile() + "\">", "v"); }},
        BadInput{{"HarmlessDoctype"}, [] { return withDoctype("<!DOCTYPE java>", "v"); }},
        BadInput{{"ReferenceBomb"}, referenceBomb},
        BadInput{{"HugeArrayLength"},
                 [] {
                     // 4000000000 is above the signed 32-bit maximum of 2147483647 but fits into
                     // an unsigned one, so neither a wrapped number nor an attempt to fill that
                     // many slots may get through.
                     return javaDocument(object("KOVFilterCriteriaList",
                                                add(object("KOVFilterCriteria",
                                                           property("values", stringArray("4000000000", ""))))));
                 }},
        BadInput{{"ArrayLengthThatIsNoNumber"},
                 [] {
                     // Stored in an unsigned type, -1 would become the largest length there is. It
                     // counts as no number, and the document stays unread.
                     return javaDocument(object("KOVFilterCriteriaList",
                                                add(object("KOVFilterCriteria",
                                                           property("values", stringArray("-1", ""))))));
                 }},
        BadInput{{"ArrayLengthBomb"}, arrayLengthBomb}),
    KOVTestCaseName());

TEST(KOVDecoderTest, EncodingDeclarationDoesNotChangeHowTheTextIsRead)
{
    // The decoder makes the text UTF-8 itself; a declaration naming another
    // encoding must not make the parser read those bytes differently.
    const UnicodeString value = u"caf\u00E9 \u20AC";
    UnicodeString document = propertyValueDocument(utf8(value));
    // If the parser followed this declaration, the two UTF-8 bytes C3 A9 of the accented letter
    // would come back as two separate characters.
    document.findAndReplace(u"encoding=\"UTF-8\"", u"encoding=\"ISO-8859-1\"");
    EXPECT_EQ(decodedValue(document), value);
}

TEST(KOVDecoderTest, TextThatCannotBecomeUTF8RaisesTheConversionFailure)
{
    UnicodeString document = propertyValueDocument("x");
    // The index of ">x<" plus 1 is the x itself. It is replaced by the second half of a surrogate
    // pair without its first, which has no UTF-8 form.
    document.setCharAt(document.indexOf(u">x<") + 1, u'\xDC00');
    // The constructor itself throws, unlike for the malformed documents above, which give an empty
    // decoder.
    EXPECT_THROW(KOVDecoder decoder(document), KOVCharacterConversionException);
}

// ---- the XML platform is shared by the whole process

TEST(KOVDecoderTest, ConcurrentDecodersAndCapabilityHandlersAreSafe)
{
    const KOVResourceList resources = Samples::resourceList(u"r", 2, true);
    const UnicodeString document = encode(resources);
    const int threadCount = 8;
    // Each thread adds to its own element and the vector keeps its size, so no lock is needed. It
    // holds int because the elements of a vector<bool> may share storage, and writing to them from
    // several threads would conflict.
    std::vector<int> equal(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The number is captured by value, because the loop changes it while earlier threads are
        // already running. The rest is captured by reference and stays alive until the joins
        // below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                // Threads 3 and 7 build capability documents, and the other six decode.
                if (t % 4 == 3) {
                    // Holds the platform across its lifetime while decoders come and go.
                    KOVCapabilityXMLHandler handler;
                    // Adds 1 for a document that is not empty, so a complete run ends at 25 here
                    // just as it does for the decoding threads.
                    equal[t] += !handler.toXML().isEmpty();
                } else {
                    equal[t] += KOVDecoder(document).getKOVResourceList() == resources;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        // The counts may be read only after every thread has ended, and a std::thread destroyed
        // while still joinable would end the process.
        thread.join();
    }
    for (int t = 0; t < threadCount; ++t) {
        // Checked in the main thread, so that a failure names the thread whose rounds fell short.
        EXPECT_EQ(equal[t], 25) << "thread " << t;
    }
}
