#ifndef KOVOBJECT_H
#define KOVOBJECT_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// Root of every model record and list. An object that is not initialized holds
// no value: the text form shows it as "null" and the bean XML form leaves it out.
// Model objects are values and are never deleted through this class, so it has
// no virtual destructor (events bring their own).
class KOVCORE_API KOVObject {
public:
    KOVObject();

    bool isInitialized() const;

    virtual icu::UnicodeString toString() const;
    virtual icu::UnicodeString toXML() const;

private:
    friend KOVCORE_API void setNotInitialized(KOVObject& object);

    bool initialized;
};

// Marks an object as holding no value; only constructing or assigning makes it
// initialized again.
KOVCORE_API void setNotInitialized(KOVObject& object);

#endif
