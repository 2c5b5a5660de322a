#include "KOVMSCSHasMemberGroup.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSHasMemberGroupN";
const char* const FILE_NAME = "KOVMSCSHasMemberGroup";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSHasMemberGroup::KOVMSCSHasMemberGroup() = default;

KOVMSCSHasMemberGroup::KOVMSCSHasMemberGroup(const KOVMSCSGroup& group, const KOVMSCSResource& member)
    : KOVMSCSRelationshipPair(group, member)
{
}

KOVMSCSHasMemberGroup::KOVMSCSHasMemberGroup(const KOVMSCSHasMemberGroup& other) = default;

KOVMSCSHasMemberGroup& KOVMSCSHasMemberGroup::operator=(const KOVMSCSHasMemberGroup& other) = default;

KOVMSCSHasMemberGroup::~KOVMSCSHasMemberGroup() = default;

KOVMSCSBase* KOVMSCSHasMemberGroup::clone() const
{
    logger().entering(CLASS_NAME, "clone");
    KOVMSCSBase* const copy = Support::cloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSHasMemberGroup(*this)");
    logger().exiting(CLASS_NAME, "clone");
    return copy;
}

int KOVMSCSHasMemberGroup::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    const int count = addIfMatches(relations,
                                   KOVRelation(cc::RELATION_HAS_MEMBER, cc::RELATION_TYPE_GROUP_MEMBERSHIP,
                                               first.getRelationKey(), second.getRelationKey()),
                                   filter);
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

int KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupFrom(KOVMSCSRelationshipList& relationships,
                                                      const KOVMSCSGroup& group)
{
    const char* const method = "enumMSCSHasMemberGroupFrom";
    logger().entering(CLASS_NAME, method);
    const std::list<UnicodeString> names = KOVMSCSGroup(group).enumGroupMemberNames();
    int count = 0;
    for (const UnicodeString& name : names) {
        Support::ifStillThere(CLASS_NAME, method, [&] {
            relationships.add(KOVMSCSHasMemberGroup(group, KOVMSCSResource(name)));
            ++count;
        });
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupTo(KOVMSCSRelationshipList& relationships,
                                                    const KOVMSCSResource& member)
{
    const char* const method = "enumMSCSHasMemberGroupTo";
    logger().entering(CLASS_NAME, method);
    const std::u16string name = Support::toClusterName(CLASS_NAME, method, member.getResourceName());
    UnicodeString groupName;
    {
        const KOVMSCSScopedHandle<HRESOURCE> resource(
            OpenClusterResource(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), name.c_str()), CloseClusterResource);
        if (resource.get() != nullptr) {
            groupName = KOVMSCS<KOVMSCSResource>::getOwningGroupName(resource.get());
        }
    }
    // A resource that is gone has no group to be a member of.
    int count = 0;
    if (!groupName.isEmpty()) {
        relationships.add(KOVMSCSHasMemberGroup(KOVMSCSGroup(groupName), member));
        count = 1;
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

bool KOVMSCSHasMemberGroup::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const bool result = Support::relationFilterSelects(KOVMSCSFilter(criteria), {cc::RELATION_TYPE_GROUP_MEMBERSHIP});
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSHasMemberGroup::enumMatchingMSCSHasMemberGroup(KOVMSCSRelationshipList& relationships,
                                                          const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSHasMemberGroup";
    logger().entering(CLASS_NAME, method);
    if (!criteria.empty() && !isEligibleForFilter(criteria)) {
        return 0;
    }
    const KOVMSCSFilter filter(criteria);
    int count = 0;
    if (Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_FORWARD)) {
        count += walkSelected<KOVMSCSGroup>(relationships, criteria, &KOVMSCSGroup::enumMatchingMSCSGroups,
                                            &enumMSCSHasMemberGroupFrom, CLASS_NAME, method);
    }
    if (Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_BACKWARD)) {
        count += walkSelected<KOVMSCSResource>(relationships, criteria, &KOVMSCSResource::enumMatchingMSCSResources,
                                               &enumMSCSHasMemberGroupTo, CLASS_NAME, method);
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}
