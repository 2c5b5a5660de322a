// White-box: the parser under the decoder, through the library's objects.
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "KOVDocumentParser.h"
#include "KOVXMLPlatform.h"

using namespace xercesc;

namespace {

// The node types and texts of the element's children, e.g. "E T( ) C(x)".
std::u16string children(const DOMNode* element)
{
    std::u16string shown;
    for (const DOMNode* child = element->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (!shown.empty()) {
            shown += u" ";
        }
        switch (child->getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            shown += u"E";
            break;
        case DOMNode::TEXT_NODE:
            shown += u"T(" + std::u16string(child->getNodeValue()) + u")";
            break;
        case DOMNode::CDATA_SECTION_NODE:
            shown += u"C(" + std::u16string(child->getNodeValue()) + u")";
            break;
        default:
            shown += u"?";
        }
    }
    return shown;
}

const DOMNode* firstNamed(const DOMDocument& document, const char16_t* name)
{
    return document.getElementsByTagName(name)->item(0);
}

class KOVDocumentParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KOVXMLPlatform::acquire();
    }

    void TearDown() override
    {
        KOVXMLPlatform::release();
    }
};

} // namespace

// The formatting between elements of the bean vocabulary builds no nodes;
// the text of value elements, whitespace included, stays whole.
TEST_F(KOVDocumentParserTest, WhitespaceBetweenBeanElementsBuildsNoNodes)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<java version=\"17\" class=\"java.beans.XMLDecoder\">\n"
                             " <object class=\"C\">\n  <void property=\"p\">\n   <array length=\"1\">\t\r\n"
                             "    <void index=\"0\"> <string> </string> </void>\n"
                             "   </array>\n  </void>\n"
                             "  <void property=\"q\"><![CDATA[ ]]> x </void>\n"
                             "  <void property=\"r\"> <boolean> true </boolean><int>\n</int> </void>\n"
                             " </object>\n</java>\n";
    KOVDocumentParser parser;
    const DOMDocument* document = parser.parseText(text);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(children(document->getDocumentElement()), u"E");
    EXPECT_EQ(children(firstNamed(*document, u"object")), u"E E E");
    EXPECT_EQ(children(firstNamed(*document, u"array")), u"E");
    EXPECT_EQ(children(firstNamed(*document, u"string")), u"T( )");
    EXPECT_EQ(children(firstNamed(*document, u"boolean")), u"T( true )");
    EXPECT_EQ(children(firstNamed(*document, u"int")), u"T(\n)");
    // A CDATA section and text that is not only whitespace are kept.
    const DOMNode* q = document->getElementsByTagName(u"void")->item(2);
    EXPECT_EQ(children(q), u"C( ) T( x )");
}
