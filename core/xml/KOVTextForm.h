#ifndef KOVTEXTFORM_H
#define KOVTEXTFORM_H

#include "KOVPropertyForm.h"

// The text form of one object: " Label = value" pairs joined by " ; ", every
// property written. Internal to kovcore.
class KOVTextForm final : public KOVPropertyForm {
public:
    void addString(const char16_t* property, const icu::UnicodeString& value) override;
    void addInt(const char16_t* property, int value) override;
    void addBoolean(const char16_t* property, bool value) override;
    void addObject(const char16_t* property, const KOVObject& value) override;
    void addStringArray(const char16_t* property, const std::list<icu::UnicodeString>& value) override;

    const icu::UnicodeString& text() const;

private:
    void addPair(const char16_t* property, const icu::UnicodeString& valueText);

    icu::UnicodeString pairs;
};

#endif
