/*
 * Sorts a list of filter criteria by name into separate fields and flags, so that later code can
 * ask for one criterion without searching the list. The constructor resets the flags and then
 * passes each criterion to sort. Afterwards the Specified methods tell which criteria were present
 * by looking at the names of the stored ones.
 */
#include "KOVMSCSFilter.h"

#include "KOVCommonConstants.h"

using icu::UnicodeString;
namespace cc = KOVCommonConstants;

namespace {

const UnicodeString ALL_EVENT_RELATIONS(u"ALL_EVENT_RELATIONS");

} // namespace

KOVMSCSFilter::KOVMSCSFilter() { initKOVMSCSFilter(); }

KOVMSCSFilter::KOVMSCSFilter(const KOVFilterCriteriaList& criteria)
{
    // Must come before the loop, because sort only ever sets flags to true and never clears one.
    initKOVMSCSFilter();
    for (const KOVFilterCriteria& criterion : criteria) {
        sort(criterion);
    }
}

void KOVMSCSFilter::initKOVMSCSFilter()
{
    topLevelResource = false;
    resourceRequestList = false;
    allEventRelations = false;
    relationshipFilter = false;
    fcUnsupportedFlag = false;
}

// Names must match exactly, including case. When a name occurs twice, the later criterion replaces
// the earlier one.
void KOVMSCSFilter::sort(const KOVFilterCriteria& criterion)
{
    const UnicodeString name = criterion.getName();
    if (name == cc::FILTER_CRITERIA_TOP_LEVEL_RESOURCE) {
        // For this and the next two names only the presence counts; the criterion itself is not
        // kept.
        topLevelResource = true;
    } else if (name == cc::FILTER_CRITERIA_RESOURCE_REQUEST_LIST) {
        resourceRequestList = true;
    } else if (name == ALL_EVENT_RELATIONS) {
        allEventRelations = true;
    } else if (name == cc::FILTER_RESOURCE_CLASS) {
        fcResourceClass = criterion;
    } else if (name == cc::FILTER_RESOURCE_NAME) {
        fcResourceName = criterion;
    } else if (name == cc::FILTER_RESOURCE_NODE) {
        fcResourceNode = criterion;
    } else if (name == cc::FILTER_RESOURCE_TYPE) {
        fcResourceType = criterion;
    } else if (name == cc::FILTER_RELATION_TYPE) {
        fcRelationType = criterion;
        // Either a relation type or a relation direction is enough to mark this as a relationship
        // filter.
        relationshipFilter = true;
    } else if (name == cc::FILTER_RELATION_DIRECTION) {
        fcRelationDirection = criterion;
        relationshipFilter = true;
    } else {
        // Only the last unknown criterion is kept: with unknown names X and then Y, the field
        // holds Y, and the flag just says that there was at least one.
        fcUnsupported = criterion;
        fcUnsupportedFlag = true;
    }
}

// The field takes this name only when sort assigns it, so no separate flag is needed. This relies
// on a default-made criterion having a different name, as do the methods below.
bool KOVMSCSFilter::fcResourceClassSpecified() const { return fcResourceClass.getName() == cc::FILTER_RESOURCE_CLASS; }

bool KOVMSCSFilter::fcResourceNameSpecified() const { return fcResourceName.getName() == cc::FILTER_RESOURCE_NAME; }

bool KOVMSCSFilter::fcResourceNodeSpecified() const { return fcResourceNode.getName() == cc::FILTER_RESOURCE_NODE; }

bool KOVMSCSFilter::fcResourceTypeSpecified() const { return fcResourceType.getName() == cc::FILTER_RESOURCE_TYPE; }

bool KOVMSCSFilter::fcRelationTypeSpecified() const { return fcRelationType.getName() == cc::FILTER_RELATION_TYPE; }

bool KOVMSCSFilter::fcRelationDirectionSpecified() const
{
    return fcRelationDirection.getName() == cc::FILTER_RELATION_DIRECTION;
}
