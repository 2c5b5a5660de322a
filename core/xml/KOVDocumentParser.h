#ifndef KOVDOCUMENTPARSER_H
#define KOVDOCUMENTPARSER_H

#include <string>

#include <xercesc/parsers/XercesDOMParser.hpp>

// The DOM parser of the documents that reach the decoder from outside the
// process. XMLEncoder never writes a document type declaration, so any DOCTYPE
// is refused as soon as it is met: no DTD or external entity is ever read and
// no declared entity is expanded. The whitespace between the elements of the
// bean vocabulary (text directly inside java, object, void and array, which
// the readers never look at) becomes no node: most of a formatted document's
// nodes would be those. Internal to kovcore.
class KOVDocumentParser final : private xercesc::XercesDOMParser {
public:
    KOVDocumentParser();

    // Parses the UTF-8 text (read as UTF-8 whatever its declaration names).
    // The document, or null when the text is not a well-formed document or
    // the DOM cannot hold it. A
    // DOCTYPE raises KOVDocumentRefused; XMLException and OutOfMemoryException
    // pass on. The document lives as long as the parser.
    const xercesc::DOMDocument* parseText(const std::string& utf8Text);

private:
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void doctypeDecl(const xercesc::DTDElementDecl& elemDecl, const XMLCh* publicId, const XMLCh* systemId,
                     bool hasIntSubset, bool hasExtSubset) override;
};

#endif
