#include "KOVMSCSHasPossibleOwnerRes.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSWrapperSupport.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSHasPossibleOwnerResN";
const char* const FILE_NAME = "KOVMSCSHasPossibleOwnerRes";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSHasPossibleOwnerRes::KOVMSCSHasPossibleOwnerRes() = default;

KOVMSCSHasPossibleOwnerRes::KOVMSCSHasPossibleOwnerRes(const KOVMSCSResource& resource, const KOVMSCSNode& node)
    : KOVMSCSRelationshipPair(resource, node)
{
}

KOVMSCSHasPossibleOwnerRes::KOVMSCSHasPossibleOwnerRes(const KOVMSCSHasPossibleOwnerRes& other) = default;

KOVMSCSHasPossibleOwnerRes& KOVMSCSHasPossibleOwnerRes::operator=(const KOVMSCSHasPossibleOwnerRes& other) = default;

KOVMSCSHasPossibleOwnerRes::~KOVMSCSHasPossibleOwnerRes() = default;

KOVMSCSBase* KOVMSCSHasPossibleOwnerRes::clone() const
{
    logger().entering(CLASS_NAME, "clone");
    KOVMSCSBase* const copy = Support::cloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSHasPossibleOwnerRes(*this)");
    logger().exiting(CLASS_NAME, "clone");
    return copy;
}

int KOVMSCSHasPossibleOwnerRes::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    const KOVResourceKey moveGroupKey = first.getRelationKey();
    const KOVResourceKey fixedKey = first.getFixedResourceKey(second.getNodeName());
    const KOVResourceKey nodeKey = second.getRelationKey();
    int count = addIfMatches(
        relations, KOVRelation(cc::RELATION_HAS_MEMBER, cc::RELATION_TYPE_GROUP_MEMBERSHIP, moveGroupKey, fixedKey),
        filter);
    count += addIfMatches(
        relations, KOVRelation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE, moveGroupKey, nodeKey), filter);
    count += addIfMatches(
        relations, KOVRelation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE, fixedKey, nodeKey), filter);
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

int KOVMSCSHasPossibleOwnerRes::enumMSCSHasPossibleOwnerResFrom(KOVMSCSRelationshipList& relationships,
                                                                const KOVMSCSResource& resource)
{
    const char* const method = "enumMSCSHasPossibleOwnerResFrom";
    logger().entering(CLASS_NAME, method);
    const std::list<UnicodeString> nodeNames = KOVMSCSResource(resource).getPossibleOwnerNodeNames();
    for (const UnicodeString& nodeName : nodeNames) {
        relationships.add(KOVMSCSHasPossibleOwnerRes(resource, KOVMSCSNode(nodeName)));
    }
    logger().exiting(CLASS_NAME, method);
    return static_cast<int>(nodeNames.size());
}

int KOVMSCSHasPossibleOwnerRes::enumMSCSHasPossibleOwnerResTo(KOVMSCSRelationshipList& relationships,
                                                              const KOVMSCSNode& node)
{
    const char* const method = "enumMSCSHasPossibleOwnerResTo";
    logger().entering(CLASS_NAME, method);
    int count = 0;
    Support::forEachClusterObject(CLUSTER_ENUM_RESOURCE, [&](const WCHAR* name) {
        return Support::ifStillThere(CLASS_NAME, method, [&] {
            KOVMSCSResource resource(name);
            for (const UnicodeString& nodeName : resource.getPossibleOwnerNodeNames()) {
                if (nodeName == node.getResourceName()) {
                    relationships.add(KOVMSCSHasPossibleOwnerRes(resource, node));
                    ++count;
                }
            }
        });
    });
    logger().exiting(CLASS_NAME, method);
    return count;
}

bool KOVMSCSHasPossibleOwnerRes::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const bool result = Support::relationFilterSelects(
        KOVMSCSFilter(criteria), {cc::RELATION_TYPE_GROUP_MEMBERSHIP, cc::RELATION_TYPE_HOSTING_NODE});
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes(KOVMSCSRelationshipList& relationships,
                                                                    const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSHasPossibleOwnerRes";
    logger().entering(CLASS_NAME, method);
    if (!criteria.empty() && !isEligibleForFilter(criteria)) {
        return 0;
    }
    const KOVMSCSFilter filter(criteria);
    const bool membership = Support::relationTypeHolds(filter, cc::RELATION_TYPE_GROUP_MEMBERSHIP);
    const bool hosting = Support::relationTypeHolds(filter, cc::RELATION_TYPE_HOSTING_NODE);
    const bool forward = Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_FORWARD);
    const bool backward = Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_BACKWARD);
    int count = 0;
    // The resource is the source of all three relations; the node is only
    // the target of the hosting ones.
    if (membership || (hosting && forward)) {
        count += walkSelected<KOVMSCSResource>(relationships, criteria, &KOVMSCSResource::enumMatchingMSCSResources,
                                               &enumMSCSHasPossibleOwnerResFrom, CLASS_NAME, method);
    }
    if (hosting && backward) {
        count += walkSelected<KOVMSCSNode>(relationships, criteria, &KOVMSCSNode::enumMatchingMSCSNodes,
                                           &enumMSCSHasPossibleOwnerResTo, CLASS_NAME, method);
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}
