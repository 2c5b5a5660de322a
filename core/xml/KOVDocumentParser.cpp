#include "KOVDocumentParser.h"

#include <algorithm>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include "KOVDocumentRefused.h"

using namespace xercesc;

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

void KOVDocumentParser::doctypeDecl(const DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool)
{
    // Called before the internal subset is read and before any external
    // subset is looked for.
    throw KOVDocumentRefused();
}
