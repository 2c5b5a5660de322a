/*
 * Puts texts, a single property, a property list, a number and a flag side by side in one value,
 * with the same set of operations as the other model records: getters by value, setters, type
 * query, text and XML forms, and equality.
 */
#ifndef KOVTEST_H
#define KOVTEST_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVProperty.h"
#include "KOVPropertyList.h"

class KOVPropertyForm;

// A record with one field of every kind the model uses; no code builds one.
class KOVCORE_API KOVTest : public KOVObject {
public:
    KOVTest();
    // As the copy operations are declared, there is no implicit move, and a temporary record is
    // copied too.
    KOVTest(const KOVTest& other);
    KOVTest& operator=(const KOVTest& other) = default;

    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getNodeName() const;
    icu::UnicodeString getResourceName() const;
    icu::UnicodeString getResourceClass() const;
    KOVProperty getProperty() const;
    KOVPropertyList getPropertyList() const;
    int getTestint() const;
    bool getTestbool() const;

    void setDomainName(const icu::UnicodeString& domainName);
    void setNodeName(const icu::UnicodeString& nodeName);
    void setResourceName(const icu::UnicodeString& resourceName);
    void setResourceClass(const icu::UnicodeString& resourceClass);
    void setProperty(const KOVProperty& property);
    // Independent of setProperty: the single property and the list are separate fields, and both
    // are held by value.
    void setPropertyList(const KOVPropertyList& propertyList);
    void setTestint(const int& testint);
    void setTestbool(const bool& testbool);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVTest& lhs, const KOVTest& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    // The type code, testint and testbool have no initializer and depend on the constructors for
    // their first value.
    std::int32_t type;
    icu::UnicodeString domainName;
    icu::UnicodeString nodeName;
    icu::UnicodeString resourceName;
    icu::UnicodeString resourceClass;
    KOVProperty property;
    KOVPropertyList propertyList;
    int testint;
    bool testbool;
};

KOVCORE_API bool operator==(const KOVTest& lhs, const KOVTest& rhs);
KOVCORE_API bool operator!=(const KOVTest& lhs, const KOVTest& rhs);

#endif
