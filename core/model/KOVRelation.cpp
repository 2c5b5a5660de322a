/*
 * Models a link between two resource keys and decides whether it passes a list of filter criteria.
 * matchFilter sorts the criteria into a RelationCriteria, checks the relation type first, then
 * tests the source end, the target end or both, depending on direction. Output goes through
 * writeProperties into a text or bean form, with the XML class name chosen from relationType. Keys
 * and properties are marked as not initialized until a constructor or setter assigns them.
 */
#include "KOVRelation.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 5;

// The criteria that decide on a relation, one slot per criterion name; a later
// criterion of a name replaces an earlier one, and an empty slot accepts all.
struct RelationCriteria {
    // Built anew for each matchFilter call; an empty list leaves all the slots at their defaults.
    explicit RelationCriteria(const KOVFilterCriteriaList& criteriaList)
    {
        for (const KOVFilterCriteria& criteria : criteriaList) {
            take(criteria);
        }
    }

    // Criteria with other names are dropped without effect, whereas KOVResource::matchFilter
    // rejects a resource on a name it does not know.
    void take(const KOVFilterCriteria& criteria)
    {
        using namespace KOVCommonConstants;
        const UnicodeString name = criteria.getName();
        if (name == FILTER_RESOURCE_NAME) {
            resourceName = criteria;
        } else if (name == FILTER_RESOURCE_NODE) {
            nodeName = criteria;
        } else if (name == FILTER_RESOURCE_CLASS) {
            resourceClass = criteria;
        } else if (name == FILTER_RELATION_TYPE) {
            relationType = criteria;
        } else if (name == FILTER_RELATION_DIRECTION) {
            direction = criteria;
        }
    }

    // All three criteria must hold for the same end. With name A and node N2, a relation from A on
    // N1 to B on N2 fails: the source misses the node and the target misses the name.
    bool acceptsEnd(const KOVResourceKey& key) const
    {
        return resourceName.matchMultipleValuesWithoutWildcard(key.getResourceName()) &&
               nodeName.matchMultipleValuesWithoutWildcard(key.getNodeName()) &&
               resourceClass.matchMultipleValuesWithoutWildcard(key.getResourceClass());
    }

    KOVFilterCriteria resourceName;
    KOVFilterCriteria nodeName;
    KOVFilterCriteria resourceClass;
    KOVFilterCriteria relationType;
    KOVFilterCriteria direction;
};

// The class the Java side decodes a plain relation into, after its kind.
UnicodeString classNameOfKind(const UnicodeString& relationType)
{
    using namespace KOVCommonConstants;
    if (relationType == RELATION_TYPE_GROUP_MEMBERSHIP) {
        return u"KOVGroupMembershipRelation";
    }
    if (relationType == RELATION_TYPE_HOSTING_NODE) {
        return u"KOVHostingNodeRelation";
    }
    if (relationType == RELATION_TYPE_RESOURCE_TO_RESOURCE) {
        return u"KOVResourceToResourceRelation";
    }
    // Kinds not listed above are written as the plain class.
    return u"KOVRelation";
}

} // namespace

KOVRelation::KOVRelation() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

KOVRelation::KOVRelation(const UnicodeString& relationName, const UnicodeString& relationType,
                         const KOVResourceKey& sourceKey, const KOVResourceKey& targetKey)
    : KOVObject(), type(TYPE_CODE)
{
    // Runs first because it overwrites the names and keys; properties stays marked not
    // initialized, as no argument fills it.
    reset();
    this->relationName = relationName;
    this->relationType = relationType;
    this->sourceKey = sourceKey;
    this->targetKey = targetKey;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVRelation::KOVRelation(const KOVRelation& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    KOVObject::operator=(KOVObject());
    // The assignment copied type too, and a subclass can set that protected member to another
    // code; a plain KOVRelation copied from it goes back to 5.
    type = TYPE_CODE;
}

UnicodeString KOVRelation::getRelationName() const
{
    return relationName;
}

UnicodeString KOVRelation::getRelationType() const
{
    return relationType;
}

KOVResourceKey KOVRelation::getSourceKey() const
{
    return sourceKey;
}

KOVResourceKey KOVRelation::getTargetKey() const
{
    return targetKey;
}

KOVPropertyList KOVRelation::getProperties() const
{
    return properties;
}

void KOVRelation::setRelationName(const UnicodeString& relationName)
{
    this->relationName = relationName;
}

void KOVRelation::setRelationType(const UnicodeString& relationType)
{
    this->relationType = relationType;
}

void KOVRelation::setSourceKey(const KOVResourceKey& sourceKey)
{
    this->sourceKey = sourceKey;
}

void KOVRelation::setTargetKey(const KOVResourceKey& targetKey)
{
    this->targetKey = targetKey;
}

void KOVRelation::setProperties(const KOVPropertyList& properties)
{
    this->properties = properties;
}

int KOVRelation::getType() const
{
    return type;
}

bool KOVRelation::isOfType(int type) const
{
    return this->type == type;
}

bool KOVRelation::matchFilter(const KOVFilterCriteriaList& criteriaList) const
{
    using namespace KOVCommonConstants;
    const RelationCriteria criteria(criteriaList);
    // Applies to the relation as a whole, so a miss settles the result before either end is looked
    // at.
    if (!criteria.relationType.matchMultipleValuesWithoutWildcard(relationType)) {
        return false;
    }
    // With no direction criterion both flags are true and either end may match. A criterion for
    // forward alone leaves backward false, so only the source counts.
    const bool forward = criteria.direction.matchMultipleValuesWithoutWildcard(FILTER_VALUE_DIRECTION_FORWARD);
    const bool backward = criteria.direction.matchMultipleValuesWithoutWildcard(FILTER_VALUE_DIRECTION_BACKWARD);
    return (forward && criteria.acceptsEnd(sourceKey)) || (backward && criteria.acceptsEnd(targetKey));
}

UnicodeString KOVRelation::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVRelation::toXML() const
{
    return relationXML(classNameOfKind(relationType));
}

// Lets a subclass pass its own class name while the fields written stay the same.
UnicodeString KOVRelation::relationXML(const UnicodeString& className) const
{
    KOVBeanForm form(className);
    writeProperties(form);
    return form.xml();
}

void KOVRelation::reset()
{
    relationName = EMPTY_VALUE;
    relationType = EMPTY_VALUE;
    sourceKey = KOVResourceKey();
    // Marked after the assignment, since assigning a fresh key would replace the mark.
    setNotInitialized(sourceKey);
    targetKey = KOVResourceKey();
    setNotInitialized(targetKey);
    properties = KOVPropertyList();
    setNotInitialized(properties);
}

void KOVRelation::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"relationName", relationName);
    form.addString(u"relationType", relationType);
    form.addObject(u"sourceKey", sourceKey);
    form.addObject(u"targetKey", targetKey);
    form.addObject(u"properties", properties);
}

// The type code is not compared, so a subclass object and a plain relation with equal fields are
// equal.
bool operator==(const KOVRelation& lhs, const KOVRelation& rhs)
{
    return lhs.relationName == rhs.relationName && lhs.relationType == rhs.relationType &&
           lhs.sourceKey == rhs.sourceKey && lhs.targetKey == rhs.targetKey &&
           lhs.properties == rhs.properties;
}

bool operator!=(const KOVRelation& lhs, const KOVRelation& rhs)
{
    return !(lhs == rhs);
}
