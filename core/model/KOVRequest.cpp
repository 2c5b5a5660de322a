/*
 * Stores the data of a request, from its name and the resource it concerns to its times and
 * properties, and writes it as text or bean XML. The constructors that take arguments first call
 * reset() and then fill in what they were given; the setters supply the rest. Both outputs pass
 * through writeProperties, so they cover the same fields. The values are stored as they come, and
 * no setter depends on another having run before it.
 */
#include "KOVRequest.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 4;

} // namespace

KOVRequest::KOVRequest() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

// The domain, node, resource name and class stay at EMPTY_VALUE here; a caller that needs them
// sets them afterwards or uses the longer constructor.
KOVRequest::KOVRequest(const UnicodeString& requestName, const UnicodeString& requestType,
                       const KOVPropertyList& properties)
    : KOVObject(), type(TYPE_CODE)
{
    // Gives the bools and the remaining strings their start values; after the assignments below it
    // would wipe the arguments.
    reset();
    this->requestName = requestName;
    this->requestType = requestType;
    // Takes over the argument's own state, which replaces the not-initialized mark set by reset().
    this->properties = properties;
}

// The six arguments before properties are all strings, so a swapped pair still compiles. The key
// parts come in the order domain, node, resource name, class, as in the KOVResource constructor.
KOVRequest::KOVRequest(const UnicodeString& requestName, const UnicodeString& requestType,
                       const UnicodeString& domainName, const UnicodeString& nodeName,
                       const UnicodeString& resourceName, const UnicodeString& resourceClass,
                       const KOVPropertyList& properties)
    : KOVObject(), type(TYPE_CODE)
{
    // Covers the fields that have no argument here, such as source, priority, both times and the
    // two bools.
    reset();
    this->requestName = requestName;
    this->requestType = requestType;
    this->domainName = domainName;
    this->nodeName = nodeName;
    this->resourceName = resourceName;
    this->resourceClass = resourceClass;
    this->properties = properties;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVRequest::KOVRequest(const KOVRequest& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Replaces the KOVObject part just copied from the source, so a request marked not initialized
    // yields a copy that holds a value.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVRequest::getRequestName() const
{
    return requestName;
}

UnicodeString KOVRequest::getRequestType() const
{
    return requestType;
}

UnicodeString KOVRequest::getDomainName() const
{
    return domainName;
}

UnicodeString KOVRequest::getNodeName() const
{
    return nodeName;
}

UnicodeString KOVRequest::getResourceName() const
{
    return resourceName;
}

UnicodeString KOVRequest::getResourceClass() const
{
    return resourceClass;
}

UnicodeString KOVRequest::getSource() const
{
    return source;
}

UnicodeString KOVRequest::getUserID() const
{
    return userID;
}

UnicodeString KOVRequest::getPriority() const
{
    return priority;
}

UnicodeString KOVRequest::getRequestedAction() const
{
    return requestedAction;
}

UnicodeString KOVRequest::getAdditionalInfo() const
{
    return additionalInfo;
}

UnicodeString KOVRequest::getComment() const
{
    return comment;
}

// False both before a vote is set and after setVote(false); the two cases cannot be told apart
// here.
bool KOVRequest::getVote() const
{
    return vote;
}

bool KOVRequest::getWinning() const
{
    return winning;
}

UnicodeString KOVRequest::getCreationTime() const
{
    return creationTime;
}

UnicodeString KOVRequest::getExpirationTime() const
{
    return expirationTime;
}

// Returned by value, so a changed list has to go back in through setProperties.
KOVPropertyList KOVRequest::getProperties() const
{
    return properties;
}

void KOVRequest::setRequestName(const UnicodeString& requestName)
{
    this->requestName = requestName;
}

void KOVRequest::setRequestType(const UnicodeString& requestType)
{
    this->requestType = requestType;
}

void KOVRequest::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVRequest::setNodeName(const UnicodeString& nodeName)
{
    this->nodeName = nodeName;
}

void KOVRequest::setResourceName(const UnicodeString& resourceName)
{
    this->resourceName = resourceName;
}

void KOVRequest::setResourceClass(const UnicodeString& resourceClass)
{
    this->resourceClass = resourceClass;
}

void KOVRequest::setSource(const UnicodeString& source)
{
    this->source = source;
}

void KOVRequest::setUserID(const UnicodeString& userID)
{
    this->userID = userID;
}

void KOVRequest::setPriority(const UnicodeString& priority)
{
    this->priority = priority;
}

void KOVRequest::setRequestedAction(const UnicodeString& requestedAction)
{
    this->requestedAction = requestedAction;
}

void KOVRequest::setAdditionalInfo(const UnicodeString& additionalInfo)
{
    this->additionalInfo = additionalInfo;
}

void KOVRequest::setComment(const UnicodeString& comment)
{
    this->comment = comment;
}

void KOVRequest::setVote(const bool& vote)
{
    this->vote = vote;
}

void KOVRequest::setWinning(const bool& winning)
{
    this->winning = winning;
}

// Kept as text exactly as given; nothing here parses it or compares it with the expiration time.
void KOVRequest::setCreationTime(const UnicodeString& creationTime)
{
    this->creationTime = creationTime;
}

void KOVRequest::setExpirationTime(const UnicodeString& expirationTime)
{
    this->expirationTime = expirationTime;
}

void KOVRequest::setProperties(const KOVPropertyList& properties)
{
    this->properties = properties;
}

int KOVRequest::getType() const
{
    return type;
}

bool KOVRequest::isOfType(int type) const
{
    // The parameter hides the member, so this-> is needed; a bare type == type would compare the
    // argument with itself.
    return this->type == type;
}

UnicodeString KOVRequest::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVRequest::toXML() const
{
    KOVBeanForm form(u"KOVRequest");
    writeProperties(form);
    return form.xml();
}

// Touches neither type nor the KOVObject part, which the constructors set.
void KOVRequest::reset()
{
    requestName = EMPTY_VALUE;
    requestType = EMPTY_VALUE;
    domainName = EMPTY_VALUE;
    nodeName = EMPTY_VALUE;
    resourceName = EMPTY_VALUE;
    resourceClass = EMPTY_VALUE;
    source = EMPTY_VALUE;
    userID = EMPTY_VALUE;
    priority = EMPTY_VALUE;
    requestedAction = EMPTY_VALUE;
    additionalInfo = EMPTY_VALUE;
    comment = EMPTY_VALUE;
    // The bools have no initializer in the class, so without these two lines a new request would
    // hold indeterminate values.
    vote = false;
    winning = false;
    creationTime = EMPTY_VALUE;
    expirationTime = EMPTY_VALUE;
    properties = KOVPropertyList();
    // Comes after the assignment, which would otherwise put the fresh list's own state in place of
    // the mark.
    setNotInitialized(properties);
}

// A new field must be added here, in reset() and in operator== to be written, given a start value
// and compared.
void KOVRequest::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"requestName", requestName);
    form.addString(u"requestType", requestType);
    form.addString(u"domainName", domainName);
    form.addString(u"nodeName", nodeName);
    form.addString(u"resourceName", resourceName);
    form.addString(u"resourceClass", resourceClass);
    form.addString(u"source", source);
    form.addString(u"userID", userID);
    form.addString(u"priority", priority);
    form.addString(u"requestedAction", requestedAction);
    form.addString(u"additionalInfo", additionalInfo);
    form.addString(u"comment", comment);
    form.addBoolean(u"vote", vote);
    form.addBoolean(u"winning", winning);
    form.addString(u"creationTime", creationTime);
    form.addString(u"expirationTime", expirationTime);
    form.addObject(u"properties", properties);
}

// Covers the seventeen data fields but not type or the request's own KOVObject part. Times count
// too, so two requests that differ only in creationTime are not equal.
bool operator==(const KOVRequest& lhs, const KOVRequest& rhs)
{
    return lhs.requestName == rhs.requestName && lhs.requestType == rhs.requestType &&
           lhs.domainName == rhs.domainName && lhs.nodeName == rhs.nodeName &&
           lhs.resourceName == rhs.resourceName && lhs.resourceClass == rhs.resourceClass &&
           lhs.source == rhs.source && lhs.userID == rhs.userID && lhs.priority == rhs.priority &&
           lhs.requestedAction == rhs.requestedAction && lhs.additionalInfo == rhs.additionalInfo &&
           lhs.comment == rhs.comment && lhs.vote == rhs.vote && lhs.winning == rhs.winning &&
           lhs.creationTime == rhs.creationTime && lhs.expirationTime == rhs.expirationTime &&
           lhs.properties == rhs.properties;
}

// Defined through operator==, so a field added there counts here as well.
bool operator!=(const KOVRequest& lhs, const KOVRequest& rhs)
{
    return !(lhs == rhs);
}
