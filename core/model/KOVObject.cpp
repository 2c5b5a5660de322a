/*
 * Keeps the flag that tells whether a model object holds a value, and supplies empty default text
 * and XML forms.
 */
#include "KOVObject.h"

using icu::UnicodeString;

KOVObject::KOVObject() : initialized(true)
{
}

bool KOVObject::isInitialized() const
{
    return initialized;
}

UnicodeString KOVObject::toString() const
{
    return UnicodeString();
}

UnicodeString KOVObject::toXML() const
{
    return UnicodeString();
}

void setNotInitialized(KOVObject& object)
{
    object.initialized = false;
}
