#include "KOVBeanReader.h"

#include <algorithm>
#include <string>
#include <vector>

#include <xercesc/util/XMLString.hpp>

#include "KOVCommonConstants.h"
#include "KOVDocumentRefused.h"

using icu::UnicodeString;
using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::XMLString;

// How one property element sets one field of an object.
template <class Object>
struct KOVPropertyRule {
    const XMLCh* name;
    void (*read)(KOVBeanReader& reader, const DOMElement& property, Object& object);
};

namespace {

const XMLCh* const OBJECT = u"object";
const XMLCh* const VOID = u"void";
const XMLCh* const STRING = u"string";
const XMLCh* const BOOLEAN = u"boolean";
const XMLCh* const ARRAY = u"array";
const XMLCh* const CHAR = u"char";
const XMLCh* const CLASS = u"class";
const XMLCh* const PROPERTY = u"property";
const XMLCh* const METHOD = u"method";
const XMLCh* const ADD = u"add";
const XMLCh* const ID = u"id";
const XMLCh* const IDREF = u"idref";
const XMLCh* const CODE = u"code";
const XMLCh* const LENGTH = u"length";
const XMLCh* const INDEX = u"index";

// Following references and filling array slots may cost this many elements
// per element of the document, and at least the floor: enough for instances
// shared many times and for arrays of many empty slots, while a document of
// nested references or huge array lengths cannot make decoding explode.
const std::size_t EXPANSION_BUDGET_PER_ELEMENT = 16;
const std::size_t EXPANSION_BUDGET_FLOOR = 65536;

// The largest code point.
const UChar32 MAX_CODE_POINT = 0x10FFFF;

bool isNamed(const DOMElement& element, const XMLCh* name)
{
    return XMLString::equals(element.getTagName(), name);
}

const DOMElement* parentElement(const DOMElement& element)
{
    return static_cast<const DOMElement*>(element.getParentNode());
}

// The first element of that name below top, in document order.
const DOMElement* firstDescendant(const DOMElement* top, const XMLCh* name)
{
    if (top == nullptr) {
        return nullptr;
    }
    const DOMElement* element = top->getFirstElementChild();
    while (element != nullptr) {
        if (isNamed(*element, name)) {
            return element;
        }
        if (const DOMElement* child = element->getFirstElementChild()) {
            element = child;
            continue;
        }
        // Up until an element with a next sibling, without leaving top.
        while (element != top && element->getNextElementSibling() == nullptr) {
            element = parentElement(*element);
        }
        element = element == top ? nullptr : element->getNextElementSibling();
    }
    return nullptr;
}

int digitValue(XMLCh c, int radix)
{
    int value = radix;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
        value = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        value = c - u'A' + 10;
    }
    return value < radix ? value : -1;
}

// A char element's code as the JDK's Integer.decode reads it: "#", "0x" or
// "0X" before hexadecimal digits, "0" before octal digits, decimal digits
// otherwise. False unless it names a code point.
bool parseCharacterCode(const XMLCh* code, UChar32& character)
{
    const XMLCh* digits = code;
    if (*digits == u'+') {
        ++digits;
    }
    int radix = 10;
    if (*digits == u'#') {
        radix = 16;
        digits += 1;
    } else if (digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        radix = 16;
        digits += 2;
    } else if (digits[0] == u'0' && digits[1] != 0) {
        radix = 8;
        digits += 1;
    }
    if (*digits == 0) {
        return false;
    }
    UChar32 value = 0;
    for (; *digits != 0; ++digits) {
        const int digit = digitValue(*digits, radix);
        if (digit < 0) {
            return false;
        }
        value = value * radix + digit;
        if (value > MAX_CODE_POINT) {
            return false;
        }
    }
    character = value;
    return true;
}

// A length or index attribute: decimal digits, with an optional "+" as the
// JDK's Integer.parseInt allows. False for anything else, and for a number
// above the bound.
bool parseCount(const XMLCh* text, std::size_t bound, std::size_t& count)
{
    if (*text == u'+') {
        ++text;
    }
    if (*text == 0) {
        return false;
    }
    std::size_t value = 0;
    for (; *text != 0; ++text) {
        const int digit = digitValue(*text, 10);
        if (digit < 0) {
            return false;
        }
        value = value * 10 + static_cast<std::size_t>(digit);
        if (value > bound) {
            return false;
        }
    }
    count = value;
    return true;
}

// The node's text and CDATA children joined, with its char elements when asked.
void appendText(UnicodeString& text, const DOMNode& node, bool withCharacters);

// <char code="#1"/> stands for the character of that code (XMLEncoder's form
// for a character that XML cannot carry); <char>c</char> for its text.
void appendCharacter(UnicodeString& text, const DOMElement& element)
{
    if (!element.hasAttribute(CODE)) {
        appendText(text, element, false);
        return;
    }
    UChar32 character = 0;
    if (!parseCharacterCode(element.getAttribute(CODE), character)) {
        throw KOVDocumentRefused();
    }
    // One UTF-16 unit as it is, so that a lone surrogate stays one.
    if (character <= 0xFFFF) {
        text.append(static_cast<UChar>(character));
    } else {
        text.append(character);
    }
}

void appendText(UnicodeString& text, const DOMNode& node, bool withCharacters)
{
    for (const DOMNode* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        const DOMNode::NodeType type = child->getNodeType();
        if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) {
            text.append(child->getNodeValue(), -1);
        } else if (withCharacters && type == DOMNode::ELEMENT_NODE &&
                   isNamed(*static_cast<const DOMElement*>(child), CHAR)) {
            appendCharacter(text, *static_cast<const DOMElement*>(child));
        }
    }
}

// The field's setter given the value that a reader returns for the property element.
template <class Setter>
struct SetterTraits;

template <class Object, class Value>
struct SetterTraits<void (Object::*)(const Value&)> {
    using ObjectType = Object;
};

template <auto setter, auto read>
void setProperty(KOVBeanReader& reader, const DOMElement& property,
                 typename SetterTraits<decltype(setter)>::ObjectType& object)
{
    (object.*setter)((reader.*read)(&property));
}

constexpr auto TEXT = &KOVBeanReader::decodeString;
constexpr auto FLAG = &KOVBeanReader::decodeBoolean;
constexpr auto STRINGS = &KOVBeanReader::decodeStringList;
constexpr auto KEY = &KOVBeanReader::decodeKOVResourceKey;
constexpr auto PROPERTIES = &KOVBeanReader::decodeKOVPropertyList;
constexpr auto REQUESTS = &KOVBeanReader::decodeKOVRequestList;

constexpr KOVPropertyRule<KOVFilterCriteria> FILTER_CRITERIA_RULES[] = {
    {u"name", setProperty<&KOVFilterCriteria::setName, TEXT>},
    {u"operation", setProperty<&KOVFilterCriteria::setOperation, TEXT>},
    {u"values", setProperty<&KOVFilterCriteria::setValues, STRINGS>},
};

constexpr KOVPropertyRule<KOVResourceKey> RESOURCE_KEY_RULES[] = {
    {u"domainName", setProperty<&KOVResourceKey::setDomainName, TEXT>},
    {u"nodeName", setProperty<&KOVResourceKey::setNodeName, TEXT>},
    {u"resourceName", setProperty<&KOVResourceKey::setResourceName, TEXT>},
    {u"resourceClass", setProperty<&KOVResourceKey::setResourceClass, TEXT>},
};

constexpr KOVPropertyRule<KOVProperty> PROPERTY_RULES[] = {
    {u"name", setProperty<&KOVProperty::setName, TEXT>},
    {u"value", setProperty<&KOVProperty::setValue, TEXT>},
};

constexpr KOVPropertyRule<KOVRequest> REQUEST_RULES[] = {
    {u"domainName", setProperty<&KOVRequest::setDomainName, TEXT>},
    {u"nodeName", setProperty<&KOVRequest::setNodeName, TEXT>},
    {u"resourceName", setProperty<&KOVRequest::setResourceName, TEXT>},
    {u"resourceClass", setProperty<&KOVRequest::setResourceClass, TEXT>},
    {u"requestName", setProperty<&KOVRequest::setRequestName, TEXT>},
    {u"requestType", setProperty<&KOVRequest::setRequestType, TEXT>},
    {u"source", setProperty<&KOVRequest::setSource, TEXT>},
    {u"userID", setProperty<&KOVRequest::setUserID, TEXT>},
    {u"priority", setProperty<&KOVRequest::setPriority, TEXT>},
    {u"requestedAction", setProperty<&KOVRequest::setRequestedAction, TEXT>},
    {u"additionalInfo", setProperty<&KOVRequest::setAdditionalInfo, TEXT>},
    {u"comment", setProperty<&KOVRequest::setComment, TEXT>},
    {u"creationTime", setProperty<&KOVRequest::setCreationTime, TEXT>},
    {u"expirationTime", setProperty<&KOVRequest::setExpirationTime, TEXT>},
    {u"vote", setProperty<&KOVRequest::setVote, FLAG>},
    {u"winning", setProperty<&KOVRequest::setWinning, FLAG>},
    {u"properties", setProperty<&KOVRequest::setProperties, PROPERTIES>},
};

// availabilityTarget is not read: a decoded resource keeps -1.
constexpr KOVPropertyRule<KOVResource> RESOURCE_RULES[] = {
    {u"domainName", setProperty<&KOVResource::setDomainName, TEXT>},
    {u"nodeName", setProperty<&KOVResource::setNodeName, TEXT>},
    {u"resourceName", setProperty<&KOVResource::setResourceName, TEXT>},
    {u"resourceClass", setProperty<&KOVResource::setResourceClass, TEXT>},
    {u"observedState", setProperty<&KOVResource::setObservedState, TEXT>},
    {u"desiredDefaultState", setProperty<&KOVResource::setDesiredDefaultState, TEXT>},
    {u"desiredState", setProperty<&KOVResource::setDesiredState, TEXT>},
    {u"compoundState", setProperty<&KOVResource::setCompoundState, TEXT>},
    {u"description", setProperty<&KOVResource::setDescription, TEXT>},
    {u"displayString", setProperty<&KOVResource::setDisplayString, TEXT>},
    {u"resourceType", setProperty<&KOVResource::setResourceType, TEXT>},
    {u"groupClass", setProperty<&KOVResource::setGroupClass, TEXT>},
    {u"owner", setProperty<&KOVResource::setOwner, TEXT>},
    {u"infoLink", setProperty<&KOVResource::setInfoLink, TEXT>},
    {u"includedForAutomation", setProperty<&KOVResource::setIncludedForAutomation, FLAG>},
    {u"mergeProperties", setProperty<&KOVResource::setMergeProperties, FLAG>},
    {u"referencedResourceKey", setProperty<&KOVResource::setReferencedResourceKey, KEY>},
    {u"preferredMember", setProperty<&KOVResource::setPreferredMember, KEY>},
    {u"operationalState", setProperty<&KOVResource::setOperationalState, STRINGS>},
    {u"properties", setProperty<&KOVResource::setProperties, PROPERTIES>},
    {u"requests", setProperty<&KOVResource::setRequests, REQUESTS>},
};

using ReferenceMap = std::unordered_map<const DOMElement*, const DOMElement*>;
using SizeMap = std::unordered_map<const DOMElement*, std::size_t>;

// The walk over a document in document order that finds what each reference
// names. A reference can name only an element that has ended before it
// starts, so no reference leads into itself or its own holder.
class ReferenceWalk {
public:
    ReferenceWalk(ReferenceMap& references, SizeMap& subtreeSizes)
        : references(references), subtreeSizes(subtreeSizes), elementCount(0)
    {
    }

    void enter(const DOMElement& element)
    {
        open.push_back({&element, elementCount++});
        if (element.hasAttribute(IDREF)) {
            const auto named = ids.find(element.getAttribute(IDREF));
            if (named != ids.end() && !named->second.open) {
                references[&element] = named->second.target;
            }
        }
        if (element.hasAttribute(ID)) {
            // An element that carries both stands for what its own reference names.
            const auto reference = references.find(&element);
            ids[element.getAttribute(ID)] = {&element, reference == references.end() ? &element : reference->second,
                                             true};
        }
    }

    // Leaves the innermost open element and returns it.
    const DOMElement* leave()
    {
        const OpenElement ending = open.back();
        open.pop_back();
        if (ending.element->hasAttribute(ID)) {
            subtreeSizes[ending.element] = elementCount - ending.elementsBefore;
            IdEntry& entry = ids[ending.element->getAttribute(ID)];
            if (entry.definer == ending.element) {
                entry.open = false;
            }
        }
        return ending.element;
    }

    bool isInside() const
    {
        return !open.empty();
    }

    std::size_t elementsMet() const
    {
        return elementCount;
    }

private:
    struct IdEntry {
        const DOMElement* definer;  // the element that carries the id
        const DOMElement* target;   // what a reference to the id stands for
        bool open;                  // the walk is still inside the definer
    };

    struct OpenElement {
        const DOMElement* element;
        std::size_t elementsBefore;
    };

    ReferenceMap& references;
    SizeMap& subtreeSizes;
    std::unordered_map<std::u16string, IdEntry> ids;
    std::vector<OpenElement> open;
    std::size_t elementCount;
};

} // namespace

KOVBeanReader::KOVBeanReader(const DOMDocument& document)
    : rootObject(nullptr), expansionBudget(0), expansion(0)
{
    // Without recursion: a document may nest as deep as it likes.
    ReferenceWalk walk(references, subtreeSizes);
    const DOMElement* element = document.getDocumentElement();
    while (element != nullptr) {
        walk.enter(*element);
        if (rootObject == nullptr && isNamed(*element, OBJECT)) {
            rootObject = element;
        }
        if (const DOMElement* child = element->getFirstElementChild()) {
            element = child;
            continue;
        }
        element = nullptr;
        while (element == nullptr && walk.isInside()) {
            element = walk.leave()->getNextElementSibling();
        }
    }
    expansionBudget = std::max(EXPANSION_BUDGET_FLOOR, EXPANSION_BUDGET_PER_ELEMENT * walk.elementsMet());
}

const DOMElement* KOVBeanReader::getRootObject() const
{
    return rootObject;
}

bool KOVBeanReader::isModelObject(const DOMElement& element, const char16_t* className)
{
    return isNamed(element, OBJECT) &&
           UnicodeString(element.getAttribute(CLASS)) == KOVCommonConstants::JAVA_PACKAGE + u"." + className;
}

UnicodeString KOVBeanReader::getElementText(const DOMNode* node)
{
    UnicodeString text;
    if (node != nullptr) {
        appendText(text, *node, true);
    }
    return text;
}

UnicodeString KOVBeanReader::decodeString(const DOMElement* element)
{
    return getElementText(firstDescendant(element, STRING));
}

bool KOVBeanReader::decodeBoolean(const DOMElement* element)
{
    const DOMElement* boolean = firstDescendant(element, BOOLEAN);
    return boolean != nullptr && getElementText(boolean) == KOVCommonConstants::TRUE_TEXT;
}

std::list<UnicodeString> KOVBeanReader::decodeStringList(const DOMElement* element)
{
    const DOMElement* array = firstDescendant(element, ARRAY);
    if (array == nullptr && element != nullptr) {
        // A String[] used a second time is written as a reference to the first.
        array = element->getFirstElementChild();
    }
    if (array != nullptr) {
        array = resolve(*array);
    }
    if (array == nullptr || !isNamed(*array, ARRAY)) {
        return std::list<UnicodeString>();
    }
    if (!array->hasAttribute(LENGTH)) {
        return arrayElementsInOrder(*array);
    }
    std::size_t length = 0;
    if (!parseCount(array->getAttribute(LENGTH), expansionBudget, length)) {
        throw KOVDocumentRefused();
    }
    spend(length);
    return arraySlots(*array, length);
}

std::list<UnicodeString> KOVBeanReader::arrayElementsInOrder(const DOMElement& array)
{
    std::list<UnicodeString> values;
    for (const DOMElement* item = array.getFirstElementChild(); item != nullptr;
         item = item->getNextElementSibling()) {
        if (isNamed(*item, VOID)) {
            values.push_back(decodeString(item));
        }
    }
    return values;
}

// XMLEncoder leaves out the elements that hold null, so the slots that no
// element fills hold the empty text. An element without an index fills the
// slot after the one before it; one whose index lies outside is dropped.
std::list<UnicodeString> KOVBeanReader::arraySlots(const DOMElement& array, std::size_t length)
{
    std::vector<UnicodeString> slots(length);
    std::size_t next = 0;
    for (const DOMElement* item = array.getFirstElementChild(); item != nullptr;
         item = item->getNextElementSibling()) {
        if (!isNamed(*item, VOID)) {
            continue;
        }
        std::size_t index = next;
        if (item->hasAttribute(INDEX) && !parseCount(item->getAttribute(INDEX), length, index)) {
            continue;
        }
        if (index < length) {
            slots[index] = decodeString(item);
        }
        next = index + 1;
    }
    return std::list<UnicodeString>(slots.begin(), slots.end());
}

KOVFilterCriteriaList KOVBeanReader::decodeKOVFilterCriteriaList(const DOMElement* element)
{
    return decodeList<KOVFilterCriteriaList>(element, u"KOVFilterCriteria", &KOVBeanReader::decodeKOVFilterCriteria);
}

KOVResourceKeyList KOVBeanReader::decodeKOVResourceKeyList(const DOMElement* element)
{
    return decodeList<KOVResourceKeyList>(element, u"KOVResourceKey", &KOVBeanReader::decodeKOVResourceKey);
}

KOVRequestList KOVBeanReader::decodeKOVRequestList(const DOMElement* element)
{
    return decodeList<KOVRequestList>(element, u"KOVRequest", &KOVBeanReader::decodeKOVRequest);
}

KOVPropertyList KOVBeanReader::decodeKOVPropertyList(const DOMElement* element)
{
    return decodeList<KOVPropertyList>(element, u"KOVProperty", &KOVBeanReader::decodeKOVProperty);
}

KOVResourceList KOVBeanReader::decodeKOVResourceList(const DOMElement* element)
{
    return decodeList<KOVResourceList>(element, u"KOVResource", &KOVBeanReader::decodeKOVResource);
}

KOVFilterCriteria KOVBeanReader::decodeKOVFilterCriteria(const DOMElement* element)
{
    return decodeObject(element, FILTER_CRITERIA_RULES);
}

KOVResourceKey KOVBeanReader::decodeKOVResourceKey(const DOMElement* element)
{
    return decodeObject(element, RESOURCE_KEY_RULES);
}

KOVProperty KOVBeanReader::decodeKOVProperty(const DOMElement* element)
{
    return decodeObject(element, PROPERTY_RULES);
}

KOVRequest KOVBeanReader::decodeKOVRequest(const DOMElement* element)
{
    return decodeObject(element, REQUEST_RULES);
}

KOVResource KOVBeanReader::decodeKOVResource(const DOMElement* element)
{
    return decodeObject(element, RESOURCE_RULES);
}

const DOMElement* KOVBeanReader::resolve(const DOMElement& element)
{
    if (!element.hasAttribute(IDREF)) {
        return &element;
    }
    const auto reference = references.find(&element);
    if (reference == references.end()) {
        return nullptr;
    }
    spend(subtreeSizes[reference->second]);
    return reference->second;
}

void KOVBeanReader::spend(std::size_t elements)
{
    if (elements > expansionBudget - expansion) {
        throw KOVDocumentRefused();
    }
    expansion += elements;
}

const DOMElement* KOVBeanReader::objectStatements(const DOMElement* element)
{
    // Each step goes to an element that ends before the current one, so the
    // loop ends.
    while (element != nullptr && !isNamed(*element, OBJECT)) {
        if (!isNamed(*element, VOID)) {
            return nullptr;
        }
        const DOMElement* value = element->getFirstElementChild();
        if (value == nullptr || isNamed(*value, VOID)) {
            return element;
        }
        element = resolve(*value);
    }
    return element;
}

template <class Object, std::size_t count>
Object KOVBeanReader::decodeObject(const DOMElement* element, const KOVPropertyRule<Object> (&rules)[count])
{
    Object object;
    const DOMElement* statements = objectStatements(element);
    if (statements == nullptr) {
        return object;
    }
    for (const DOMElement* statement = statements->getFirstElementChild(); statement != nullptr;
         statement = statement->getNextElementSibling()) {
        if (!isNamed(*statement, VOID) || !statement->hasAttribute(PROPERTY)) {
            continue;
        }
        const XMLCh* name = statement->getAttribute(PROPERTY);
        const auto rule = std::find_if(std::begin(rules), std::end(rules), [name](const KOVPropertyRule<Object>& r) {
            return XMLString::equals(r.name, name);
        });
        if (rule != std::end(rules)) {
            rule->read(*this, *statement, object);
        }
    }
    return object;
}

template <class List, class Element>
List KOVBeanReader::decodeList(const DOMElement* element, const char16_t* elementClass,
                               Element (KOVBeanReader::*decodeElement)(const DOMElement*))
{
    List list;
    const DOMElement* statements = objectStatements(element);
    if (statements == nullptr) {
        return list;
    }
    for (const DOMElement* statement = statements->getFirstElementChild(); statement != nullptr;
         statement = statement->getNextElementSibling()) {
        if (!isNamed(*statement, VOID) || !XMLString::equals(statement->getAttribute(METHOD), ADD)) {
            continue;
        }
        const DOMElement* argument = statement->getFirstElementChild();
        const DOMElement* value = argument == nullptr ? nullptr : resolve(*argument);
        // A reference to a nested default names no class, and is skipped like any element of another class.
        if (value != nullptr && isModelObject(*value, elementClass)) {
            list.add((this->*decodeElement)(value));
        }
    }
    return list;
}
