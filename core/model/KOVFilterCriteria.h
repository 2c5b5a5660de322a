#ifndef KOVFILTERCRITERIA_H
#define KOVFILTERCRITERIA_H

#include <cstdint>
#include <list>

#include "KOVCoreExport.h"
#include "KOVObject.h"

class KOVPropertyForm;

// One criterion of an enumeration by filter: the attribute it constrains, an
// operation that the tests never consult, and the accepted values, of which "*"
// and values holding "*" are wildcards. The caller picks the test that fits the
// attribute.
class KOVCORE_API KOVFilterCriteria : public KOVObject {
public:
    KOVFilterCriteria();
    KOVFilterCriteria(const icu::UnicodeString& name, const icu::UnicodeString& operation,
                      const std::list<icu::UnicodeString>& values);
    KOVFilterCriteria(const KOVFilterCriteria& other);
    KOVFilterCriteria& operator=(const KOVFilterCriteria& other) = default;

    icu::UnicodeString getName() const;
    icu::UnicodeString getOperation() const;
    const std::list<icu::UnicodeString>& getValues() const;

    void setName(const icu::UnicodeString& name);
    void setOperation(const icu::UnicodeString& operation);
    void setValues(const std::list<icu::UnicodeString>& values);

    int getType() const;
    bool isOfType(int type) const;

    // Each test accepts any text when there are no values; otherwise the first
    // value that accepts the text decides. Comparison is exact and case-sensitive.
    bool matchMultipleValuesWithoutWildcard(const icu::UnicodeString& text) const;
    bool matchMultipleValuesWithSimpleWildcard(const icu::UnicodeString& text) const;
    bool matchMultipleValuesWithWildcard(const icu::UnicodeString& text) const;
    bool matchSingleValueWithSimpleWildcard(const icu::UnicodeString& text) const;
    bool isPrefixMultipleValuesWithoutWildcard(const icu::UnicodeString& text) const;
    bool isPrefixMultipleValuesWithSimpleWildcard(const icu::UnicodeString& text) const;
    bool isPrefixMultipleValuesWithWildcard(const icu::UnicodeString& text) const;
    bool isPrefixSingleValueWithSimpleWildcard(const icu::UnicodeString& text) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    friend KOVCORE_API bool operator==(const KOVFilterCriteria& lhs, const KOVFilterCriteria& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    std::int32_t type;
    icu::UnicodeString name;
    icu::UnicodeString operation;
    std::list<icu::UnicodeString> values;
};

KOVCORE_API bool operator==(const KOVFilterCriteria& lhs, const KOVFilterCriteria& rhs);
KOVCORE_API bool operator!=(const KOVFilterCriteria& lhs, const KOVFilterCriteria& rhs);

#endif
