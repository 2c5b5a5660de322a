/*
 * Appends owned events, deletes them on destruction and writes them through the shared list
 * writers.
 */
#include "KOVEventList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

KOVEventList::KOVEventList() = default;

KOVEventList::~KOVEventList()
{
    // Deleting a null entry does nothing. Each event may be added only once, or it would be
    // deleted twice.
    for (KOVEvent* event : *this) {
        delete event;
    }
}

void KOVEventList::add(KOVEvent* event)
{
    try {
        push_back(event);
    } catch (...) {
        delete event;
        throw;
    }
}

UnicodeString KOVEventList::toString() const
{
    return writeListText(u"KOVEventList", presentElements(*this));
}

UnicodeString KOVEventList::toXML() const
{
    return writeListXML(u"KOVEventList", presentElements(*this));
}
