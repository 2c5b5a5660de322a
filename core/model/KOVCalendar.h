#ifndef KOVCALENDAR_H
#define KOVCALENDAR_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"

// A point in time, taken when the calendar is constructed, in whole seconds
// since 1970-01-01 00:00 UTC. Only the writers read it; they give it to the
// Java side in milliseconds.
class KOVCORE_API KOVCalendar : public KOVObject {
public:
    KOVCalendar();
    KOVCalendar(const KOVCalendar& other);
    KOVCalendar& operator=(const KOVCalendar& other) = default;

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    // Library-internal (KOVCalendarEquality.h): the records that embed a
    // calendar compare it by its seconds.
    friend bool operator==(const KOVCalendar& lhs, const KOVCalendar& rhs);

    std::int64_t milliseconds() const;

    std::int32_t type;
    std::int64_t seconds;
};

#endif
