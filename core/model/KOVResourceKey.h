/*
 * Names a resource by four texts without holding any of its state. KOVResource stores two such
 * keys to refer to other resources and tests itself against a key or a KOVResourceKeyList when a
 * selection is made.
 */
#ifndef KOVRESOURCEKEY_H
#define KOVRESOURCEKEY_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"

class KOVPropertyForm;

// The identity of one automation resource.
class KOVCORE_API KOVResourceKey : public KOVObject {
public:
    KOVResourceKey();
    // The name precedes the class here. Since all four parameters are texts, a swap goes unnoticed
    // by the compiler and gives a key that names another resource.
    KOVResourceKey(const icu::UnicodeString& domainName, const icu::UnicodeString& nodeName,
                   const icu::UnicodeString& resourceName, const icu::UnicodeString& resourceClass);
    KOVResourceKey(const KOVResourceKey& other);
    // Assigns all fields, the type code included; a field added later is covered without a change
    // here.
    KOVResourceKey& operator=(const KOVResourceKey& other) = default;

    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getNodeName() const;
    icu::UnicodeString getResourceName() const;
    icu::UnicodeString getResourceClass() const;

    void setDomainName(const icu::UnicodeString& domainName);
    void setNodeName(const icu::UnicodeString& nodeName);
    void setResourceName(const icu::UnicodeString& resourceName);
    void setResourceClass(const icu::UnicodeString& resourceClass);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVResourceKey& lhs, const KOVResourceKey& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    std::int32_t type;
    icu::UnicodeString domainName;
    icu::UnicodeString nodeName;
    icu::UnicodeString resourceName;
    icu::UnicodeString resourceClass;
};

// Declared again outside the class because a friend declaration alone is found only through the
// argument types, not by ordinary lookup.
KOVCORE_API bool operator==(const KOVResourceKey& lhs, const KOVResourceKey& rhs);
KOVCORE_API bool operator!=(const KOVResourceKey& lhs, const KOVResourceKey& rhs);

#endif
