/*
 * Lets a wrapper decide from the criteria alone whether it could contribute to a request. A caller
 * builds one object from the list, asks the Specified methods which criteria were given, and
 * matches its own values against the criteria that the getters return. KOVMSCSGroup does this in
 * isEligibleForFilter, where an absent class, node or type criterion counts as passed.
 */
#ifndef KOVMSCSFILTER_H
#define KOVMSCSFILTER_H

#include "KOVClusterExport.h"
#include "KOVFilterCriteria.h"
#include "KOVFilterCriteriaList.h"

// A filter's criteria sorted once by name, so that the wrappers' pre-checks
// read them by meaning: five flags and one slot per criterion name. The last
// criterion of a name fills its slot. It matches nothing itself.
class KOVCLUSTER_API KOVMSCSFilter {
public:
    KOVMSCSFilter();
    // Explicit, so a criteria list does not turn into a filter unnoticed where one is expected.
    explicit KOVMSCSFilter(const KOVFilterCriteriaList& criteria);
    KOVMSCSFilter(const KOVMSCSFilter& other) = default;
    KOVMSCSFilter& operator=(const KOVMSCSFilter& other) = default;

    bool topLevelResourceSpecified() const { return topLevelResource; }
    bool resourceRequestListSpecified() const { return resourceRequestList; }
    bool allEventRelationsSpecified() const { return allEventRelations; }
    bool relationshipFilterSpecified() const { return relationshipFilter; }
    bool fcUnsupportedSpecified() const { return fcUnsupportedFlag; }

    bool fcResourceClassSpecified() const;
    bool fcResourceNameSpecified() const;
    bool fcResourceNodeSpecified() const;
    bool fcResourceTypeSpecified() const;
    bool fcRelationTypeSpecified() const;
    bool fcRelationDirectionSpecified() const;

    // These return by value, so a result does not refer back into this object. A caller that must
    // tell "not given" from "does not match" asks the matching Specified method first.
    KOVFilterCriteria getFcResourceClass() const { return fcResourceClass; }
    KOVFilterCriteria getFcResourceName() const { return fcResourceName; }
    KOVFilterCriteria getFcResourceNode() const { return fcResourceNode; }
    KOVFilterCriteria getFcResourceType() const { return fcResourceType; }
    KOVFilterCriteria getFcRelationType() const { return fcRelationType; }
    KOVFilterCriteria getFcRelationDirection() const { return fcRelationDirection; }
    KOVFilterCriteria getFcUnsupported() const { return fcUnsupported; }

private:
    void initKOVMSCSFilter();
    void sort(const KOVFilterCriteria& criterion);

    bool topLevelResource;
    bool resourceRequestList;
    bool allEventRelations;
    bool relationshipFilter;
    // Answers fcUnsupportedSpecified(); the criterion itself sits in the fcUnsupported slot.
    bool fcUnsupportedFlag;
    KOVFilterCriteria fcResourceClass;
    KOVFilterCriteria fcResourceName;
    KOVFilterCriteria fcResourceNode;
    KOVFilterCriteria fcResourceType;
    KOVFilterCriteria fcRelationType;
    KOVFilterCriteria fcRelationDirection;
    KOVFilterCriteria fcUnsupported;
};

#endif
