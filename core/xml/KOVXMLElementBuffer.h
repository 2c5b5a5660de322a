#ifndef KOVXMLELEMENTBUFFER_H
#define KOVXMLELEMENTBUFFER_H

#include <unicode/unistr.h>

class KOVObject;

// Where the writers put one object element of the bean XML form. When a
// holder asks a nested object for its element (appendElement), it hands its
// own growing text down to that object's writer, which writes straight into
// it; the nested toXML then returns the empty text. So a document is built in
// one buffer and each character is copied once, however deep the nesting,
// while toXML keeps returning the whole element to any other caller.
// One per element being written, on the writing thread. Internal to kovcore.
class KOVXMLElementBuffer {
public:
    // Takes the text handed down for this element, or starts one of its own.
    KOVXMLElementBuffer();

    KOVXMLElementBuffer(const KOVXMLElementBuffer&) = delete;
    KOVXMLElementBuffer& operator=(const KOVXMLElementBuffer&) = delete;

    // The text to append the element to.
    icu::UnicodeString& text();

    // What toXML returns: the element, or the empty text when it went into
    // the holder's text.
    icu::UnicodeString result();

    // Appends the object's element (its toXML, dispatched on its dynamic
    // class) to the text.
    static void appendElement(icu::UnicodeString& text, const KOVObject& object);

private:
    icu::UnicodeString* target;
    icu::UnicodeString own;
};

#endif
