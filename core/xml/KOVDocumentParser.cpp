#include "KOVDocumentParser.h"

#include <algorithm>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLString.hpp>

#include "KOVDocumentRefused.h"

using namespace xercesc;

namespace {

// The elements whose own text is only the formatting between their children.
bool holdsOnlyElements(const DOMNode* node)
{
    if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE) {
        return false;
    }
    const XMLCh* name = node->getNodeName();
    return XMLString::equals(name, u"void") || XMLString::equals(name, u"object") ||
           XMLString::equals(name, u"array") || XMLString::equals(name, u"java");
}

bool isWhitespace(const XMLCh* chars, XMLSize_t length)
{
    return std::all_of(chars, chars + length,
                       [](XMLCh c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

} // namespace

KOVDocumentParser::KOVDocumentParser()
{
    setValidationScheme(Val_Auto);
    setDoNamespaces(false);
    setDoSchema(false);
    setValidationSchemaFullChecking(false);
    // Entity references are expanded into the text around them.
    setCreateEntityReferenceNodes(false);
    // Second line of defence behind the DOCTYPE refusal: nothing outside the
    // document is ever opened.
    setLoadExternalDTD(false);
    setDisableDefaultEntityResolution(true);
}

const DOMDocument* KOVDocumentParser::parseText(const std::string& utf8Text)
{
    // A NUL byte ends the text, as it ends a C string.
    const std::size_t length = std::min(utf8Text.find('\0'), utf8Text.size());
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(utf8Text.data()), length, "dummy");
    // The text is UTF-8 whatever its declaration says: the decoder made it so.
    source.setEncoding(u"UTF-8");
    try {
        XercesDOMParser::parse(source);
    } catch (const DOMException&) {
        // Raised while building the tree, for instance for an XML version the
        // DOM does not support.
        return nullptr;
    }
    // Without an error handler the parser keeps the tree built up to the first
    // fatal error; only an error count of 0 means a whole document.
    if (getErrorCount() != 0) {
        return nullptr;
    }
    return getDocument();
}

void KOVDocumentParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection)
{
    if (!cdataSection && holdsOnlyElements(fCurrentParent) && isWhitespace(chars, length)) {
        return;
    }
    XercesDOMParser::docCharacters(chars, length, cdataSection);
}

void KOVDocumentParser::doctypeDecl(const DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool)
{
    // Called before the internal subset is read and before any external
    // subset is looked for.
    throw KOVDocumentRefused();
}
