#include "KOVXMLElementBuffer.h"

#include <utility>

#include "KOVObject.h"

using icu::UnicodeString;

namespace {

// The holder's text while a nested object's toXML runs, until the first
// element buffer of that call takes it.
thread_local UnicodeString* handedDown = nullptr;

// Puts back what was handed down before, also when the writing throws.
class HandOver {
public:
    explicit HandOver(UnicodeString& text) : previous(std::exchange(handedDown, &text))
    {
    }

    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    ~HandOver()
    {
        handedDown = previous;
    }

private:
    UnicodeString* previous;
};

} // namespace

KOVXMLElementBuffer::KOVXMLElementBuffer() : target(std::exchange(handedDown, nullptr))
{
    if (target == nullptr) {
        target = &own;
    }
}

UnicodeString& KOVXMLElementBuffer::text()
{
    return *target;
}

UnicodeString KOVXMLElementBuffer::result()
{
    return std::move(own);
}

void KOVXMLElementBuffer::appendElement(UnicodeString& text, const KOVObject& object)
{
    UnicodeString rest;
    {
        const HandOver handOver(text);
        // A class whose toXML does not write through an element buffer (the
        // calendar, the root class) returns its whole text instead.
        rest = object.toXML();
    }
    text += rest;
}
