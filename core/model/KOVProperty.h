/*
 * Pairs two texts in a model object that KOVPropertyList stores by value, so changing a property
 * after adding it leaves the list's copy as it was.
 */
#ifndef KOVPROPERTY_H
#define KOVPROPERTY_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"

class KOVPropertyForm;

// One name and value pair: a cluster property, a property of a request, relation
// or domain, a plug-in property.
class KOVCORE_API KOVProperty : public KOVObject {
public:
    KOVProperty();
    KOVProperty(const icu::UnicodeString& name, const icu::UnicodeString& value);
    KOVProperty(const KOVProperty& other);
    // Also copies the initialized flag, so a property without a value passes that state on.
    KOVProperty& operator=(const KOVProperty& other) = default;

    icu::UnicodeString getName() const;
    icu::UnicodeString getValue() const;

    void setName(const icu::UnicodeString& name);
    void setValue(const icu::UnicodeString& value);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVProperty& lhs, const KOVProperty& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    std::int32_t type;
    icu::UnicodeString name;
    icu::UnicodeString value;
};

KOVCORE_API bool operator==(const KOVProperty& lhs, const KOVProperty& rhs);
// KOVModelList compares its elements with this operator, so the equality of property lists, and of
// whatever compares them, depends on it.
KOVCORE_API bool operator!=(const KOVProperty& lhs, const KOVProperty& rhs);

#endif
