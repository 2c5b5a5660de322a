#ifndef KOVENCODER_H
#define KOVENCODER_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

class KOVObject;

// Wraps one model object into the complete document that the Java side reads
// with its XMLDecoder: the XML declaration, the java element, the object's
// bean XML element and the closing tag. The object is not owned; it must stay
// alive until getXMLString has returned.
class KOVCORE_API KOVEncoder {
public:
    KOVEncoder();
    KOVEncoder(const KOVObject& object);

    // Replaces any earlier object. The result carries no status (always 0).
    int setObject(const KOVObject& object);

    // The document of the current object, built anew on every call. Raises a
    // KOVNativeException when no object has been set.
    icu::UnicodeString getXMLString();

private:
    const KOVObject* object;
};

#endif
