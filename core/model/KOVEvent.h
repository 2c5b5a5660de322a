#ifndef KOVEVENT_H
#define KOVEVENT_H

#include <cstdint>
#include <list>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVCalendar.h"

class KOVPropertyForm;

// Something that changed in the domain. The subclasses carry the resource,
// domain, request or relation concerned; KOVEventList owns and deletes events.
class KOVCORE_API KOVEvent : public KOVObject {
public:
    KOVEvent();
    KOVEvent(const icu::UnicodeString& eventType, const icu::UnicodeString& eventReason,
             const icu::UnicodeString& domainName);
    KOVEvent(const KOVEvent& other);
    KOVEvent& operator=(const KOVEvent& other) = default;

    icu::UnicodeString getEventType() const;
    icu::UnicodeString getEventReason() const;
    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getHostName() const;
    int getSequenceNumber() const;
    KOVCalendar getTimeStamp() const;
    std::list<icu::UnicodeString> getQevEventReasons() const;

    void setEventType(const icu::UnicodeString& eventType);
    void setEventReason(const icu::UnicodeString& eventReason);
    void setDomainName(const icu::UnicodeString& domainName);
    void setHostName(const icu::UnicodeString& hostName);
    void setSequenceNumber(const int& sequenceNumber);
    void setTimeStamp(const KOVCalendar& timeStamp);
    void setQevEventReasons(const std::list<icu::UnicodeString>& qevEventReasons);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    // Events are deleted through this class by KOVEventList.
    virtual ~KOVEvent();

protected:
    // The event's own properties followed by the one the subclass carries.
    icu::UnicodeString carrierText(const char16_t* property, const KOVObject& carried) const;
    icu::UnicodeString carrierXML(const icu::UnicodeString& className, const char16_t* domainNameProperty,
                                  const char16_t* property, const KOVObject& carried) const;

    std::int32_t type;

private:
    friend KOVCORE_API bool operator==(const KOVEvent& lhs, const KOVEvent& rhs);

    void reset();
    // The resource event writes its domain name as "DomainName", the others as "domainName".
    void writeProperties(KOVPropertyForm& form, const char16_t* domainNameProperty) const;

    icu::UnicodeString eventType;
    icu::UnicodeString eventReason;
    icu::UnicodeString domainName;
    icu::UnicodeString hostName;
    int sequenceNumber;
    KOVCalendar timeStamp;
    std::list<icu::UnicodeString> qevEventReasons;
};

KOVCORE_API bool operator==(const KOVEvent& lhs, const KOVEvent& rhs);
KOVCORE_API bool operator!=(const KOVEvent& lhs, const KOVEvent& rhs);

#endif
