#include "KOVDecoder.h"

#include <iostream>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "KOVBeanReader.h"
#include "KOVDocumentParser.h"
#include "KOVDocumentRefused.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVXMLPlatform.h"

using icu::UnicodeString;
using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::OutOfMemoryException;
using xercesc::XMLException;

namespace {

// Results of the parse step; the constructor does not pass them on.
enum ParseResult {
    PARSED = 0,
    PLATFORM_FAILED = 1,
    NOT_READ = 2,  // not well-formed, or refused
    XML_EXCEPTION = 4,
    OUT_OF_MEMORY = 5,
};

// Gives the XML platform back when the parse step ends, after its parser.
struct PlatformRelease {
    PlatformRelease() = default;
    PlatformRelease(const PlatformRelease&) = delete;
    PlatformRelease& operator=(const PlatformRelease&) = delete;
    ~PlatformRelease()
    {
        KOVXMLPlatform::release();
    }
};

void reportXMLException(const char* what, const XMLException& e)
{
    std::cerr << "\n" << what << ":\n" << "Exception message is:  \n" << KOVXMLPlatform::localMessage(e) << "\n"
              << std::endl;
}

} // namespace

KOVDecoder::KOVDecoder(const UnicodeString& xml) : xmlText(xml)
{
    prepareInput();
    parse();
}

void KOVDecoder::prepareInput()
{
    // The text stays as it is: line feeds inside values belong to them, and
    // the whitespace between elements is not read.
    utf8Text = KOVUnicodeStringUtils::createUTF8StringFromUnicodeString(xmlText);
}

int KOVDecoder::parse()
{
    try {
        KOVXMLPlatform::acquire();
    } catch (const XMLException& e) {
        reportXMLException("Error initialising", e);
        return PLATFORM_FAILED;
    }
    const PlatformRelease release;
    try {
        KOVDocumentParser parser;
        const DOMDocument* document = parser.parseText(utf8Text);
        if (document == nullptr) {
            return NOT_READ;
        }
        KOVBeanReader reader(*document);
        decodeRoot(reader);
        return PARSED;
    } catch (const KOVDocumentRefused&) {
        return NOT_READ;
    } catch (const OutOfMemoryException&) {
        std::cerr << "OutOfMemoryException" << std::endl;
        return OUT_OF_MEMORY;
    } catch (const XMLException& e) {
        reportXMLException("Error during parsing memory stream", e);
        return XML_EXCEPTION;
    }
}

void KOVDecoder::decodeRoot(KOVBeanReader& reader)
{
    // Each reader returns the whole value before it is assigned, so a refusal
    // part-way leaves the member empty.
    const DOMElement* root = reader.getRootObject();
    if (root == nullptr) {
        return;
    }
    if (KOVBeanReader::isModelObject(*root, u"KOVFilterCriteriaList")) {
        filterCriteriaList = reader.decodeKOVFilterCriteriaList(root);
    } else if (KOVBeanReader::isModelObject(*root, u"KOVResourceKeyList")) {
        resourceKeyList = reader.decodeKOVResourceKeyList(root);
    } else if (KOVBeanReader::isModelObject(*root, u"KOVResourceKey")) {
        resourceKey = reader.decodeKOVResourceKey(root);
    } else if (KOVBeanReader::isModelObject(*root, u"KOVRequestList")) {
        requestList = reader.decodeKOVRequestList(root);
    } else if (KOVBeanReader::isModelObject(*root, u"KOVPropertyList")) {
        propertyList = reader.decodeKOVPropertyList(root);
    } else if (KOVBeanReader::isModelObject(*root, u"KOVResourceList")) {
        resourceList = reader.decodeKOVResourceList(root);
    }
}

KOVFilterCriteriaList KOVDecoder::getKOVFilterCriteriaList() const
{
    return filterCriteriaList;
}

KOVResourceKeyList KOVDecoder::getKOVResourceKeyList() const
{
    return resourceKeyList;
}

KOVResourceKey KOVDecoder::getKOVResourceKey() const
{
    return resourceKey;
}

KOVRequestList KOVDecoder::getKOVRequestList() const
{
    return requestList;
}

KOVPropertyList KOVDecoder::getKOVPropertyList() const
{
    return propertyList;
}

KOVResourceList KOVDecoder::getKOVResourceList() const
{
    return resourceList;
}

KOVFilterCriteria KOVDecoder::getKOVFilterCriteria() const
{
    return KOVFilterCriteria();
}
