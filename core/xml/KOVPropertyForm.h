#ifndef KOVPROPERTYFORM_H
#define KOVPROPERTYFORM_H

#include <list>

#include <unicode/unistr.h>

class KOVObject;

// Receives the properties of one model object in writing order, each by its
// bean property name and its kind. A model class hands its properties to this
// interface once; the text form and the bean XML form each render them.
// Internal to kovcore.
class KOVPropertyForm {
public:
    virtual void addString(const char16_t* property, const icu::UnicodeString& value) = 0;
    virtual void addInt(const char16_t* property, int value) = 0;
    virtual void addBoolean(const char16_t* property, bool value) = 0;
    virtual void addObject(const char16_t* property, const KOVObject& value) = 0;
    virtual void addStringArray(const char16_t* property, const std::list<icu::UnicodeString>& value) = 0;

protected:
    ~KOVPropertyForm() = default;
};

#endif
