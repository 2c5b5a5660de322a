/*
 * Checks the capability document by parsing it with Xerces and comparing the element tree with an
 * expected one, so that indentation between elements does not matter. Each table row gives the
 * optional filter and suspend capabilities, the request flag and the expected tree, which small
 * builder functions assemble from the leaves up. documentOf() feeds a row to a fresh handler, and
 * parse() and toElement() turn its text into Elements for the comparison. The plain tests at the
 * end cover what the trees do not show: escaping, the namespace and repeated calls.
 */
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "KOVCapabilityXMLHandler.h"
#include "KOVResourceClassFilterCapability.h"
#include "KOVSuspendResourceCapability.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using icu::UnicodeString;
using Classes = std::list<UnicodeString>;
using namespace xercesc;

namespace {

// The empty u"" literal makes the whole concatenation UTF-16, even where the macro is a plain
// literal.
const std::u16string NS = u"" KOV_CAPABILITY_NAMESPACE;

static_assert(!std::is_copy_constructible<KOVCapabilityXMLHandler>::value, "a copy would release the platform twice");
static_assert(!std::is_copy_assignable<KOVCapabilityXMLHandler>::value, "a copy would release the platform twice");
// The table's rows hold these classes by value, and GoogleTest copies the rows, so both must stay
// copyable.
static_assert(std::is_copy_constructible<KOVResourceClassFilterCapability>::value, "value class");
static_assert(std::is_copy_constructible<KOVSuspendResourceCapability>::value, "value class");

// An element as the reader of the document sees it: the whitespace that
// pretty-printing puts between elements is not part of it.
struct Element {
    // The name as the document writes it, prefix included, such as tns:Capability.
    std::u16string name;
    std::u16string text;
    std::vector<Element> children;
    // Filled for the root element alone, since toElement() passes false when it descends to the
    // children.
    std::map<std::u16string, std::u16string> attributes;

    // Children must match in order; attributes match by name, whatever their order in the
    // document.
    bool operator==(const Element& other) const
    {
        return name == other.name && text == other.text && children == other.children
               && attributes == other.attributes;
    }
};

std::string utf8(const std::u16string& text)
{
    std::string out;
    return UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
}

// GoogleTest finds this function through argument-dependent lookup, so a failed comparison prints
// the tree as markup. The output is for reading only: texts are not escaped.
void PrintTo(const Element& element, std::ostream* out)
{
    *out << "<" << utf8(element.name);
    for (const auto& attribute : element.attributes) {
        *out << " " << utf8(attribute.first) << "=\"" << utf8(attribute.second) << "\"";
    }
    *out << ">" << utf8(element.text);
    for (const Element& child : element.children) {
        PrintTo(child, out);
    }
    *out << "</" << utf8(element.name) << ">";
}

bool isBlank(const std::u16string& text)
{
    // These four characters are XML's white space. An empty text counts as blank too.
    return text.find_first_not_of(u" \t\r\n") == std::u16string::npos;
}

Element toElement(const DOMElement& node, bool withAttributes)
{
    Element element{node.getTagName(), u"", {}, {}};
    std::u16string text;
    for (const DOMNode* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            element.children.push_back(toElement(*static_cast<const DOMElement*>(child), false));
        } else {
            // Joins the parts of a text that the parser delivers as several nodes, for example
            // a]]>b written as two CDATA sections.
            text += child->getNodeValue();
        }
    }
    // Blank text beside child elements is indentation and is dropped. A leaf keeps its text even
    // when it is blank, so a Supported value of one blank is compared exactly. Other text beside
    // children is kept too, so that stray text makes the comparison fail.
    element.text = element.children.empty() || !isBlank(text) ? text : u"";
    const DOMNamedNodeMap* attributes = node.getAttributes();
    for (XMLSize_t i = 0; withAttributes && i < attributes->getLength(); ++i) {
        element.attributes[attributes->item(i)->getNodeName()] = attributes->item(i)->getNodeValue();
    }
    return element;
}

// Parses the document as its readers do and returns the root element, or
// nothing when the text is not well-formed.
std::optional<Element> parse(const UnicodeString& xml, bool withNamespaces = false,
                             std::u16string* rootNamespace = nullptr)
{
    std::string bytes;
    xml.toUTF8String(bytes);
    // Xerces counts these calls, so this pair can run while a handler holds the platform as well.
    XMLPlatformUtils::Initialize();
    std::optional<Element> root;
    {
        // The inner block destroys the parser and the source before Terminate(), because they
        // still need the running platform. The result lives outside it and holds standard strings
        // only.
        XercesDOMParser parser;
        HandlerBase errors; // throws on every error
        parser.setErrorHandler(&errors);
        parser.setDoNamespaces(withNamespaces);
        // The source reads the bytes in place, so they have to outlive the parse.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "capability");
        try {
            // A SAXParseException from here leaves root empty, which tells the caller that the
            // text is not well-formed.
            parser.parse(source);
            const DOMElement* element = parser.getDocument()->getDocumentElement();
            // Copied out now, because the DOM belongs to the parser and goes with it.
            root = toElement(*element, true);
            // Useful only with withNamespaces: otherwise the element has no namespace URI and the
            // caller gets an empty string.
            if (rootNamespace != nullptr) {
                *rootNamespace = element->getNamespaceURI() == nullptr ? u"" : element->getNamespaceURI();
            }
        } catch (const SAXParseException&) {
        }
    }
    XMLPlatformUtils::Terminate();
    return root;
}

Element leaf(const std::u16string& name, const std::u16string& text)
{
    return Element{name, text, {}, {}};
}

Element node(const std::u16string& name, std::vector<Element> children)
{
    return Element{name, u"", std::move(children), {}};
}

std::vector<Element> values(const std::vector<std::u16string>& classes)
{
    std::vector<Element> elements;
    for (const std::u16string& name : classes) {
        elements.push_back(leaf(u"Value", name));
    }
    return elements;
}

Element capability(Element filter, Element operation)
{
    Element root = node(u"tns:Capability", {std::move(filter), std::move(operation)});
    // DOM lists the xmlns declarations among the attributes, so the expected tree must name them
    // too.
    root.attributes = {{u"xmlns:tns", NS},
                       {u"xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance"},
                       {u"xsi:schemaLocation", NS + u".xml Capability.xsd"}};
    return root;
}

// The wildcard flag follows the values inside the same element: classes B and A give Value B,
// Value A, WildcardsSupported.
Element filterOf(std::vector<std::u16string> classes, bool wildcards)
{
    std::vector<Element> content = values(classes);
    content.push_back(leaf(u"WildcardsSupported", wildcards ? u"true" : u"false"));
    return node(u"Filter", {node(u"FilterResourceClasses", std::move(content))});
}

// The vector is empty or holds the one element from suspendOf(), which then follows
// OperatorRequests.
Element operationOf(bool requests, std::vector<Element> suspend = {})
{
    std::vector<Element> content{leaf(u"OperatorRequests", requests ? u"true" : u"false")};
    content.insert(content.end(), suspend.begin(), suspend.end());
    return node(u"Operation", std::move(content));
}

Element suspendOf(const std::u16string& support, const std::vector<std::u16string>& classes)
{
    std::vector<Element> content{leaf(u"Supported", support)};
    // Without classes the SuspendableResourceClasses element is missing altogether, not merely
    // empty.
    if (!classes.empty()) {
        content.push_back(node(u"SuspendableResourceClasses", values(classes)));
    }
    return node(u"SuspendResources", std::move(content));
}

// The Filter element is expected even when no filter is set; only its content is missing.
const Element NO_FILTER = node(u"Filter", {});

Classes toClasses(const std::vector<std::u16string>& names)
{
    Classes classes;
    for (const std::u16string& name : names) {
        classes.push_back(UnicodeString(name.data(), static_cast<int32_t>(name.size())));
    }
    return classes;
}

// The first inner braces of a row initialize the base with the test's name; the members follow in
// the order declared here.
struct DocumentCase : KOVTestCase {
    // Empty passes a null pointer to the handler. A filter without classes gives the same empty
    // Filter element, even with wildcards on.
    std::optional<KOVResourceClassFilterCapability> filter;
    bool requests;
    // Here empty and "no classes" differ: empty writes no SuspendResources element, while a
    // capability without classes still writes its Supported text.
    std::optional<KOVSuspendResourceCapability> suspend;
    Element expected;
};

UnicodeString documentOf(const DocumentCase& c)
{
    KOVCapabilityXMLHandler handler;
    handler.setResourceCapabilityFilter(c.filter ? &*c.filter : nullptr);
    handler.setSupportsRequests(c.requests);
    handler.setSuspendResourceCapability(c.suspend ? &*c.suspend : nullptr);
    return handler.toXML();
}

class CapabilityDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(CapabilityDocumentTest, ElementTree)
{
    const UnicodeString xml = documentOf(GetParam());
    const std::optional<Element> root = parse(xml);
    // Stops the test here, because the next line dereferences the result.
    ASSERT_TRUE(root) << "not well-formed: " << ::testing::PrintToString(xml);
    EXPECT_EQ(*root, GetParam().expected) << ::testing::PrintToString(xml);
}

// Line breaks are the serializer's; the first markup is the root element itself.
TEST_P(CapabilityDocumentTest, RootElementWithoutXmlDeclaration)
{
    const UnicodeString xml = documentOf(GetParam());
    // Trims a copy, since trim() changes the string it is called on. The blank after the name
    // shows that the name ends there and attributes follow.
    EXPECT_TRUE(UnicodeString(xml).trim().startsWith(u"<tns:Capability ")) << ::testing::PrintToString(xml);
    EXPECT_EQ(xml.indexOf(u"<?"), -1);
}

// The cluster plug-in's own document: requests off, its resource classes
// with wildcards, suspension reported as not supported.
const std::vector<std::u16string> CLUSTER_CLASSES{
    u"MSCS.Group", u"MSCS.FixedResource.NetworkInterface", u"MSCS.Network", u"MSCS.Node",
    u"MSCS.MoveGroup.Generic Service", u"MSCS.FixedResource.Generic Service", u"MSCS.MoveGroup.IP Address",
    u"MSCS.FixedResource.IP Address"};

// Holds every character that XML markup reserves, and the sequence ]]>, which may stand neither in
// plain character data nor inside a CDATA section.
const std::u16string MARKUP = u"a<b&c>d\"e'f]]>g";

// Some inputs are chosen to catch a particular slip: B before A fails if the classes get sorted,
// the doubled and outer blanks fail if texts get trimmed or collapsed, and U+1F600 takes two
// UTF-16 units, so it fails if units are converted one by one.
INSTANTIATE_TEST_SUITE_P(
    Table, CapabilityDocumentTest,
    ::testing::Values(
        DocumentCase{{"NothingSet"}, std::nullopt, false, std::nullopt, capability(NO_FILTER, operationOf(false))},
        DocumentCase{{"RequestsSupported"}, std::nullopt, true, std::nullopt, capability(NO_FILTER, operationOf(true))},
        DocumentCase{{"FilterWithoutClassesIsEmpty"}, KOVResourceClassFilterCapability(Classes(), true), false,
                     std::nullopt, capability(NO_FILTER, operationOf(false))},
        DocumentCase{{"FilterClassesInOrder"}, KOVResourceClassFilterCapability(toClasses({u"B", u"A"}), false), false,
                     std::nullopt, capability(filterOf({u"B", u"A"}, false), operationOf(false))},
        DocumentCase{{"SuspendWithoutClasses"}, std::nullopt, false, KOVSuspendResourceCapability(u"no", Classes()),
                     capability(NO_FILTER, operationOf(false, {suspendOf(u"no", {})}))},
        DocumentCase{{"SuspendWithClasses"}, std::nullopt, true,
                     KOVSuspendResourceCapability(u"yes", toClasses({u"MSCS.Group", u"MSCS.Node"})),
                     capability(NO_FILTER, operationOf(true, {suspendOf(u"yes", {u"MSCS.Group", u"MSCS.Node"})}))},
        DocumentCase{{"ClusterPlugin"}, KOVResourceClassFilterCapability(toClasses(CLUSTER_CLASSES), true), false,
                     KOVSuspendResourceCapability(u"no", Classes()),
                     capability(filterOf(CLUSTER_CLASSES, true), operationOf(false, {suspendOf(u"no", {})}))},
        DocumentCase{{"MarkupCharactersComeBackExactly"}, KOVResourceClassFilterCapability(toClasses({MARKUP}), true),
                     false, KOVSuspendResourceCapability(UnicodeString(MARKUP.c_str()), toClasses({MARKUP})),
                     capability(filterOf({MARKUP}, true), operationOf(false, {suspendOf(MARKUP, {MARKUP})}))},
        DocumentCase{{"NonAsciiAndBlanksComeBackExactly"},
                     KOVResourceClassFilterCapability(toClasses({u"Gr\u00fcppe \U0001F600", u"  two  blanks "}), true),
                     false, KOVSuspendResourceCapability(u" ", Classes()),
                     capability(filterOf({u"Gr\u00fcppe \U0001F600", u"  two  blanks "}, true),
                                operationOf(false, {suspendOf(u" ", {})}))}),
    KOVTestCaseName());

TEST(CapabilityTextTest, MarkupCharactersAreEscaped)
{
    const KOVResourceClassFilterCapability filter(Classes{u"a<b&c"}, true);
    KOVCapabilityXMLHandler handler;
    handler.setResourceCapabilityFilter(&filter);
    const UnicodeString xml = handler.toXML();
    // Searches the raw text, because the tree comparison would accept a CDATA section just as
    // well.
    EXPECT_NE(xml.indexOf(u"a&lt;b&amp;c"), -1) << ::testing::PrintToString(xml);
}

TEST(CapabilityTextTest, NamespaceNamesTheCapabilitySchema)
{
    std::u16string rootNamespace;
    KOVCapabilityXMLHandler handler;
    const std::optional<Element> root = parse(handler.toXML(), true, &rootNamespace);
    ASSERT_TRUE(root);
    EXPECT_EQ(rootNamespace, NS);
    // Leaves the host open but fixes the path: /kov/, four numbers joined by dots, then
    // /Capability.
    EXPECT_TRUE(std::regex_match(utf8(NS), std::regex(R"([a-z]+://[^/]+/kov/\d+\.\d+\.\d+\.\d+/Capability)")))
        << utf8(NS);
}

TEST(CapabilityTextTest, EveryCallBuildsTheSameDocument)
{
    const KOVResourceClassFilterCapability filter(Classes{u"MSCS.Group"}, true);
    KOVCapabilityXMLHandler handler;
    handler.setResourceCapabilityFilter(&filter);
    const UnicodeString first = handler.toXML();
    // Keeps two empty texts from passing as equal documents.
    EXPECT_FALSE(first.isEmpty());
    // The second call has to start from nothing; content left over from the first would show up
    // twice.
    EXPECT_EQ(handler.toXML(), first);
}

} // namespace
