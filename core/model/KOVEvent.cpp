/*
 * Holds the fields common to all events and writes them as text or XML. The constructors set the
 * type code, which a subclass such as KOVDomainEvent replaces with its own in its constructor
 * body. writeProperties() feeds the common fields to whichever form it is given; the carrier
 * methods add the one object a subclass holds after them, so that the subclass's toString() and
 * toXML() need only name it.
 */
#include "KOVEvent.h"

#include "KOVBeanForm.h"
#include "KOVCalendarEquality.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"
#include "KOVTextWriter.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 9;
constexpr const char16_t* DOMAIN_NAME = u"domainName";

} // namespace

KOVEvent::KOVEvent() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

KOVEvent::KOVEvent(const UnicodeString& eventType, const UnicodeString& eventReason,
                   const UnicodeString& domainName)
    : KOVObject(), type(TYPE_CODE)
{
    reset();
    // Set after reset(), which clears the same three fields.
    this->eventType = eventType;
    this->eventReason = eventReason;
    this->domainName = domainName;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVEvent::KOVEvent(const KOVEvent& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    KOVObject::operator=(KOVObject());
    // The assignment brought the source's code along: copying a KOVDomainEvent as a KOVEvent first
    // gives 12, then 9 here.
    type = TYPE_CODE;
}

KOVEvent::~KOVEvent() = default;

UnicodeString KOVEvent::getEventType() const
{
    return eventType;
}

UnicodeString KOVEvent::getEventReason() const
{
    return eventReason;
}

UnicodeString KOVEvent::getDomainName() const
{
    return domainName;
}

UnicodeString KOVEvent::getHostName() const
{
    return hostName;
}

int KOVEvent::getSequenceNumber() const
{
    return sequenceNumber;
}

KOVCalendar KOVEvent::getTimeStamp() const
{
    return timeStamp;
}

std::list<UnicodeString> KOVEvent::getQevEventReasons() const
{
    return qevEventReasons;
}

void KOVEvent::setEventType(const UnicodeString& eventType)
{
    this->eventType = eventType;
}

void KOVEvent::setEventReason(const UnicodeString& eventReason)
{
    this->eventReason = eventReason;
}

void KOVEvent::setDomainName(const UnicodeString& domainName)
{
    this->domainName = domainName;
}

void KOVEvent::setHostName(const UnicodeString& hostName)
{
    this->hostName = hostName;
}

void KOVEvent::setSequenceNumber(const int& sequenceNumber)
{
    this->sequenceNumber = sequenceNumber;
}

void KOVEvent::setTimeStamp(const KOVCalendar& timeStamp)
{
    this->timeStamp = timeStamp;
}

void KOVEvent::setQevEventReasons(const std::list<UnicodeString>& qevEventReasons)
{
    this->qevEventReasons = qevEventReasons;
}

int KOVEvent::getType() const
{
    return type;
}

// Compares codes, not inheritance: a KOVDomainEvent carries 12, so isOfType(9) is false for it.
bool KOVEvent::isOfType(int type) const
{
    return this->type == type;
}

UnicodeString KOVEvent::toString() const
{
    KOVTextForm form;
    writeProperties(form, DOMAIN_NAME);
    return form.text();
}

UnicodeString KOVEvent::toXML() const
{
    KOVBeanForm form(u"KOVEvent");
    writeProperties(form, DOMAIN_NAME);
    return form.xml();
}

// The carried object follows the last pair without a separator, and a
// separator closes the text.
UnicodeString KOVEvent::carrierText(const char16_t* property, const KOVObject& carried) const
{
    // The qualified call turns off virtual dispatch. A plain toString() would run the subclass's
    // override, which calls this method again without end.
    return KOVEvent::toString() + writeTextLabel(property) + writeTextObjectValue(carried) + u" ; ";
}

UnicodeString KOVEvent::carrierXML(const UnicodeString& className, const char16_t* domainNameProperty,
                                   const char16_t* property, const KOVObject& carried) const
{
    KOVBeanForm form(className);
    // The caller chooses the property name for the domain name, whereas carrierText() always
    // writes domainName through KOVEvent::toString().
    writeProperties(form, domainNameProperty);
    form.addObject(property, carried);
    return form.xml();
}

void KOVEvent::reset()
{
    eventType = EMPTY_VALUE;
    eventReason = EMPTY_VALUE;
    domainName = EMPTY_VALUE;
    hostName = EMPTY_VALUE;
    // An int has no unset mark, so -1 stands until a number is set.
    sequenceNumber = -1;
    timeStamp = KOVCalendar();
    // Follows the assignment, which would bring back the new calendar's own mark.
    setNotInitialized(timeStamp);
    qevEventReasons.clear();
}

void KOVEvent::writeProperties(KOVPropertyForm& form, const char16_t* domainNameProperty) const
{
    form.addString(u"eventType", eventType);
    form.addString(u"eventReason", eventReason);
    form.addString(domainNameProperty, domainName);
    form.addString(u"hostName", hostName);
    form.addInt(u"sequenceNumber", sequenceNumber);
    form.addObject(u"timeStamp", timeStamp);
    form.addStringArray(u"qevEventReasons", qevEventReasons);
}

// Leaves type out, so events of different kinds with the same common fields are equal when
// compared as KOVEvent; KOVDomainEvent adds its domain in its own operator. The reasons must match
// in order as well.
bool operator==(const KOVEvent& lhs, const KOVEvent& rhs)
{
    return lhs.eventType == rhs.eventType && lhs.eventReason == rhs.eventReason &&
           lhs.domainName == rhs.domainName && lhs.hostName == rhs.hostName &&
           lhs.sequenceNumber == rhs.sequenceNumber && lhs.timeStamp == rhs.timeStamp &&
           lhs.qevEventReasons == rhs.qevEventReasons;
}

bool operator!=(const KOVEvent& lhs, const KOVEvent& rhs)
{
    return !(lhs == rhs);
}
