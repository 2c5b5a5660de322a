#ifndef KOVRELATION_H
#define KOVRELATION_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVFilterCriteriaList.h"
#include "KOVResourceKey.h"
#include "KOVPropertyList.h"

class KOVPropertyForm;

// A named relation from one resource to another. The lists and the plug-in use
// plain relations whose relationType carries the kind; the subclasses name the
// kinds as classes.
class KOVCORE_API KOVRelation : public KOVObject {
public:
    KOVRelation();
    KOVRelation(const icu::UnicodeString& relationName, const icu::UnicodeString& relationType,
                const KOVResourceKey& sourceKey, const KOVResourceKey& targetKey);
    KOVRelation(const KOVRelation& other);
    KOVRelation& operator=(const KOVRelation& other) = default;

    icu::UnicodeString getRelationName() const;
    icu::UnicodeString getRelationType() const;
    KOVResourceKey getSourceKey() const;
    KOVResourceKey getTargetKey() const;
    KOVPropertyList getProperties() const;

    void setRelationName(const icu::UnicodeString& relationName);
    void setRelationType(const icu::UnicodeString& relationType);
    void setSourceKey(const KOVResourceKey& sourceKey);
    void setTargetKey(const KOVResourceKey& targetKey);
    void setProperties(const KOVPropertyList& properties);

    int getType() const;
    bool isOfType(int type) const;

    // Criteria on resource name, node and class apply to the source, the target
    // or both, as a direction criterion says; no wildcards.
    bool matchFilter(const KOVFilterCriteriaList& criteriaList) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

protected:
    // The bean XML form under the given class name.
    icu::UnicodeString relationXML(const icu::UnicodeString& className) const;

    std::int32_t type;

private:
    friend KOVCORE_API bool operator==(const KOVRelation& lhs, const KOVRelation& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    icu::UnicodeString relationName;
    icu::UnicodeString relationType;
    KOVResourceKey sourceKey;
    KOVResourceKey targetKey;
    KOVPropertyList properties;
};

KOVCORE_API bool operator==(const KOVRelation& lhs, const KOVRelation& rhs);
KOVCORE_API bool operator!=(const KOVRelation& lhs, const KOVRelation& rhs);

#endif
