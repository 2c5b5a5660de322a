#ifndef KOVCALENDAREQUALITY_H
#define KOVCALENDAREQUALITY_H

#include "KOVCalendar.h"

// Calendars compare by their seconds. Used by the equality of the records that
// embed a calendar; not exported from kovcore.
bool operator==(const KOVCalendar& lhs, const KOVCalendar& rhs);
bool operator!=(const KOVCalendar& lhs, const KOVCalendar& rhs);

#endif
