#include "KOVMSCSHasMemberGroup.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVWCHAR.h"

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
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSHasMemberGroup(*this)");
}

int KOVMSCSHasMemberGroup::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    return Support::traced(CLASS_NAME, "toKOVRelationList", [&] {
        // Group key first, resource key second: this order makes the group the forward end, which
        // the direction test in KOVMSCSGroup relies on.
        const KOVRelation relation(cc::RELATION_HAS_MEMBER, cc::RELATION_TYPE_GROUP_MEMBERSHIP, first.getRelationKey(),
                                   second.getRelationKey());
        return addIfMatches(relations, relation, filter);
    });
}

int KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupFrom(KOVMSCSRelationshipList& relationships,
                                                      const KOVMSCSGroup& group)
{
    const char* const method = "enumMSCSHasMemberGroupFrom";
    logger().entering(CLASS_NAME, method);
    // enumGroupMemberNames is not const because it opens the handle, so it runs on a temporary
    // copy whose handle is closed at the end of this statement. If the group is gone, its
    // exception passes through to the caller.
    const std::list<UnicodeString> names = KOVMSCSGroup(group).enumGroupMemberNames();
    int count = 0;
    for (const UnicodeString& name : names) {
        // Each member gets its own guard, since a resource can vanish after the names were read.
        // The count rises only after a successful add: with three names and the second gone, the
        // result is 2.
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
            OpenClusterResource(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str())), CloseClusterResource);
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
    // Each End pairs a function that finds candidates with one that expands a candidate into
    // relationships. The member types of End also pick the right overload of the enumerators.
    const End<KOVMSCSGroup> sources{&KOVMSCSGroup::enumMatchingMSCSGroups, &enumMSCSHasMemberGroupFrom};
    const End<KOVMSCSResource> targets{&KOVMSCSResource::enumMatchingMSCSResources, &enumMSCSHasMemberGroupTo};
    // The eligibility test comes first, so the walk is made only for filters that can select group
    // membership.
    return Support::enumerateIfEligible(criteria, &isEligibleForFilter, CLASS_NAME, method, [&] {
        return walkSelectedEnds(relationships, criteria, sources, targets, CLASS_NAME, method);
    });
}
