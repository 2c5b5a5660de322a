#ifndef KOVEVENTLIST_H
#define KOVEVENTLIST_H

#include "KOVCoreExport.h"
#include "KOVEvent.h"
#include "KOVModelList.h"

// The events of one cluster notification. The list owns the events added to
// it and deletes them, each through its virtual destructor, when it goes; it
// cannot be copied. It may hold null pointers, which its writers skip. Two
// lists are equal only when they hold the very same events in the same order.
class KOVCORE_API KOVEventList : public KOVModelList<KOVEvent*> {
public:
    KOVEventList();
    KOVEventList(const KOVEventList&) = delete;
    KOVEventList& operator=(const KOVEventList&) = delete;
    ~KOVEventList();

    // Takes over the event; if appending fails, the event is deleted and the
    // failure passed on.
    void add(KOVEvent* event);

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;
};

#endif
