#ifndef KOVBEANREADER_H
#define KOVBEANREADER_H

#include <cstddef>
#include <list>
#include <unordered_map>

#include <unicode/unistr.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "KOVFilterCriteriaList.h"
#include "KOVPropertyList.h"
#include "KOVRequestList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"

template <class Object>
struct KOVPropertyRule;

// Reads model values out of a parsed bean XML document, in the forms that both
// the native writers and the JDK's XMLEncoder produce:
// - a value's text is all of its text and CDATA parts joined, with each
//   <char code="..."/> element read as the character it names;
// - an element with idref="X" (XMLEncoder's form for an instance met a second
//   time) stands for the element with id="X" earlier in the document, and
//   gives a copy of its value;
// - a nested object changed in place (XMLEncoder's form for a property whose
//   default is not null) has its property elements, or its list's "add"
//   calls, directly inside the holder's property element;
// - an object's properties are the property elements directly inside it, so
//   the properties of a nested object never reach the object that holds it.
//
// Each reader takes an element, which may be null, and returns its value (the
// default value for null). The readers throw KOVDocumentRefused for a document
// they cannot read: a char code that names no character, an array length that
// is no number, or references and array lengths that would make decoding
// cost more elements than the document's size allows.
// Internal to kovcore.
class KOVBeanReader {
public:
    // Indexes the ids and references of the document, which must outlive the reader.
    explicit KOVBeanReader(const xercesc::DOMDocument& document);

    KOVBeanReader(const KOVBeanReader&) = delete;
    KOVBeanReader& operator=(const KOVBeanReader&) = delete;

    // The first element named "object" in document order, or null.
    const xercesc::DOMElement* getRootObject() const;

    // Whether the element is an object element of the model class of that
    // simple name in the Java package.
    static bool isModelObject(const xercesc::DOMElement& element, const char16_t* className);

    // The joined text of the node's text, CDATA and char children.
    static icu::UnicodeString getElementText(const xercesc::DOMNode* node);

    // The text of the first "string" element inside the element.
    icu::UnicodeString decodeString(const xercesc::DOMElement* element);
    // True only when the first "boolean" element inside holds exactly "true".
    bool decodeBoolean(const xercesc::DOMElement* element);
    // The strings of the first "array" inside: as many as its length says,
    // each element in the slot its index names, the empty text in the others.
    std::list<icu::UnicodeString> decodeStringList(const xercesc::DOMElement* element);

    // The list readers take a list object or a property element holding one,
    // and keep the elements of the list's own element class only.
    KOVFilterCriteriaList decodeKOVFilterCriteriaList(const xercesc::DOMElement* element);
    KOVResourceKeyList decodeKOVResourceKeyList(const xercesc::DOMElement* element);
    KOVRequestList decodeKOVRequestList(const xercesc::DOMElement* element);
    KOVPropertyList decodeKOVPropertyList(const xercesc::DOMElement* element);
    KOVResourceList decodeKOVResourceList(const xercesc::DOMElement* element);

    // The object readers take an object element or a property element holding one.
    KOVFilterCriteria decodeKOVFilterCriteria(const xercesc::DOMElement* element);
    KOVResourceKey decodeKOVResourceKey(const xercesc::DOMElement* element);
    KOVProperty decodeKOVProperty(const xercesc::DOMElement* element);
    KOVRequest decodeKOVRequest(const xercesc::DOMElement* element);
    KOVResource decodeKOVResource(const xercesc::DOMElement* element);

private:
    // The element itself, or for a reference the element it names (null when
    // it names no earlier element outside itself).
    const xercesc::DOMElement* resolve(const xercesc::DOMElement& element);
    // The element whose child elements are the statements (property elements
    // or "add" calls) of the object that the element stands for; null for
    // <null/> or a value that is no object.
    const xercesc::DOMElement* objectStatements(const xercesc::DOMElement* element);
    // Charges what decoding copies beyond the document itself to the budget.
    void spend(std::size_t elements);
    std::list<icu::UnicodeString> arrayElementsInOrder(const xercesc::DOMElement& array);
    std::list<icu::UnicodeString> arraySlots(const xercesc::DOMElement& array, std::size_t length);

    template <class Object, std::size_t count>
    Object decodeObject(const xercesc::DOMElement* element, const KOVPropertyRule<Object> (&rules)[count]);
    template <class List, class Element>
    List decodeList(const xercesc::DOMElement* element, const char16_t* elementClass,
                    Element (KOVBeanReader::*decodeElement)(const xercesc::DOMElement*));

    const xercesc::DOMElement* rootObject;
    // Every element that carries an idref, to the element it names.
    std::unordered_map<const xercesc::DOMElement*, const xercesc::DOMElement*> references;
    // The number of elements in the subtree of every element that carries an id.
    std::unordered_map<const xercesc::DOMElement*, std::size_t> subtreeSizes;
    // How many elements following references and filling array slots may
    // cost, and have cost so far.
    std::size_t expansionBudget;
    std::size_t expansion;
};

#endif
