#include "KOVCapabilityXMLHandler.h"

#include <iostream>
#include <list>
#include <memory>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "KOVXMLPlatform.h"

using icu::UnicodeString;
using namespace xercesc;

namespace {

// The namespace is a build setting (KOV_CAPABILITY_NAMESPACE in CMake).
const XMLCh* const CAPABILITY_NAMESPACE = u"" KOV_CAPABILITY_NAMESPACE;
const XMLCh* const SCHEMA_LOCATION = u"" KOV_CAPABILITY_NAMESPACE ".xml Capability.xsd";
const XMLCh* const XML_SCHEMA_INSTANCE = u"http://www.w3.org/2001/XMLSchema-instance";

// Xerces objects that the caller gives back with release().
struct Releaser {
    template <typename T>
    void operator()(T* object) const { object->release(); }
};

DOMElement* appendElement(DOMDocument& document, DOMNode& parent, const XMLCh* name)
{
    DOMElement* element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

void appendTextElement(DOMDocument& document, DOMNode& parent, const XMLCh* name, const UnicodeString& text)
{
    UnicodeString terminated(text);
    appendElement(document, parent, name)->appendChild(document.createTextNode(terminated.getTerminatedBuffer()));
}

const XMLCh* booleanText(bool value)
{
    return value ? u"true" : u"false";
}

void appendValues(DOMDocument& document, DOMNode& parent, const std::list<UnicodeString>& values)
{
    for (const UnicodeString& value : values) {
        appendTextElement(document, parent, u"Value", value);
    }
}

DOMElement* appendRoot(DOMDocument& document)
{
    DOMElement* root = document.createElement(u"tns:Capability");
    root->setAttribute(u"xmlns:tns", CAPABILITY_NAMESPACE);
    root->setAttribute(u"xmlns:xsi", XML_SCHEMA_INSTANCE);
    root->setAttribute(u"xsi:schemaLocation", SCHEMA_LOCATION);
    document.appendChild(root);
    return root;
}

void appendFilter(DOMDocument& document, DOMNode& root, const KOVResourceClassFilterCapability* filter)
{
    DOMElement* filterElement = appendElement(document, root, u"Filter");
    if (filter == nullptr || filter->getResourceClasses().empty()) {
        return;
    }
    DOMElement* classes = appendElement(document, *filterElement, u"FilterResourceClasses");
    appendValues(document, *classes, filter->getResourceClasses());
    appendTextElement(document, *classes, u"WildcardsSupported", booleanText(filter->hasWildcardSupport()));
}

void appendOperation(DOMDocument& document, DOMNode& root, bool requestsSupported,
                     const KOVSuspendResourceCapability* suspend)
{
    DOMElement* operation = appendElement(document, root, u"Operation");
    appendTextElement(document, *operation, u"OperatorRequests", booleanText(requestsSupported));
    if (suspend == nullptr) {
        return;
    }
    DOMElement* suspendResources = appendElement(document, *operation, u"SuspendResources");
    appendTextElement(document, *suspendResources, u"Supported", suspend->getSupport());
    if (!suspend->getSuspendableResourceClasses().empty()) {
        DOMElement* classes = appendElement(document, *suspendResources, u"SuspendableResourceClasses");
        appendValues(document, *classes, suspend->getSuspendableResourceClasses());
    }
}

void setIfSupported(DOMConfiguration& configuration, const XMLCh* parameter)
{
    if (configuration.canSetParameter(parameter, true)) {
        configuration.setParameter(parameter, true);
    }
}

UnicodeString serialise(DOMImplementation& implementation, const DOMNode& node)
{
    const std::unique_ptr<DOMLSSerializer, Releaser> writer(implementation.createLSSerializer());
    DOMConfiguration& configuration = *writer->getDomConfig();
    setIfSupported(configuration, XMLUni::fgDOMWRTDiscardDefaultContent);
    setIfSupported(configuration, XMLUni::fgDOMWRTFormatPrettyPrint);

    XMLCh* text = writer->writeToString(&node);
    if (text == nullptr) {
        return UnicodeString();
    }
    const UnicodeString result(text);
    XMLString::release(&text);
    return result;
}

} // namespace

KOVCapabilityXMLHandler::KOVCapabilityXMLHandler()
    : requestsSupported(false), resourceCapabilityFilter(nullptr), suspendResourceCapability(nullptr),
      platformAcquired(false)
{
    try {
        KOVXMLPlatform::acquire();
        platformAcquired = true;
    } catch (const XMLException& e) {
        std::cout << "Error during initialization! :\n" << KOVXMLPlatform::localMessage(e) << "\n" << std::flush;
    }
}

KOVCapabilityXMLHandler::~KOVCapabilityXMLHandler()
{
    if (platformAcquired) {
        KOVXMLPlatform::release();
    }
}

void KOVCapabilityXMLHandler::setResourceCapabilityFilter(const KOVResourceClassFilterCapability* filter)
{
    resourceCapabilityFilter = filter;
}

const KOVResourceClassFilterCapability* KOVCapabilityXMLHandler::getResourceCapabilityFilter() const
{
    return resourceCapabilityFilter;
}

void KOVCapabilityXMLHandler::setSupportsRequests(const bool& supported)
{
    requestsSupported = supported;
}

bool KOVCapabilityXMLHandler::supportsRequests() const
{
    return requestsSupported;
}

void KOVCapabilityXMLHandler::setSuspendResourceCapability(const KOVSuspendResourceCapability* suspend)
{
    suspendResourceCapability = suspend;
}

const KOVSuspendResourceCapability* KOVCapabilityXMLHandler::getSuspendResourceCapability() const
{
    return suspendResourceCapability;
}

UnicodeString KOVCapabilityXMLHandler::toXML() const
{
    // Without the platform no Xerces call is safe.
    if (!platformAcquired) {
        return UnicodeString();
    }
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    const std::unique_ptr<DOMDocument, Releaser> document(implementation->createDocument(nullptr, nullptr, nullptr));
    DOMElement* root = appendRoot(*document);
    appendFilter(*document, *root, resourceCapabilityFilter);
    appendOperation(*document, *root, requestsSupported, suspendResourceCapability);
    // The root, not the document: the text carries no XML declaration.
    return serialise(*implementation, *root);
}
