#ifndef KOVBEANFORM_H
#define KOVBEANFORM_H

#include "KOVPropertyForm.h"
#include "KOVXMLElementBuffer.h"

// The bean XML object element of one model class: its opening line, one
// property element per property that holds a value, and </object>.
// Internal to kovcore.
class KOVBeanForm final : public KOVPropertyForm {
public:
    explicit KOVBeanForm(const icu::UnicodeString& className);

    void addString(const char16_t* property, const icu::UnicodeString& value) override;
    void addInt(const char16_t* property, int value) override;
    void addBoolean(const char16_t* property, bool value) override;
    void addObject(const char16_t* property, const KOVObject& value) override;
    void addStringArray(const char16_t* property, const std::list<icu::UnicodeString>& value) override;

    // Ends the element and returns what toXML returns (the element, unless a
    // holder's text took it); no line feed after </object>. Called once.
    icu::UnicodeString xml();

private:
    KOVXMLElementBuffer buffer;
};

#endif
