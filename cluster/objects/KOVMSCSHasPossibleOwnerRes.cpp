/*
 * Expresses which nodes may own a cluster resource, as pairs that expand into membership and
 * hosting relations. Pairs are found from either end: a resource supplies its own list of possible
 * owners, while a node is matched against the owner lists of the cluster's resources. The
 * filter-driven enumeration decides from the relation types and directions which end to start at,
 * then hands the work to those two lookups. The filter is applied again, relation by relation,
 * when a pair is turned into relations, because one pair can yield relations of two types.
 */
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
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSHasPossibleOwnerRes(*this)");
}

// Offers three candidate relations to the filter and sums what addIfMatches reports. For resource
// R and node N1 they are: R's move-group view has R's view on N1 as member, the move-group view is
// hosted by N1, and the view on N1 is hosted by N1. A resource with two possible owners has two
// pairs and so six candidates.
int KOVMSCSHasPossibleOwnerRes::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    return Support::traced(CLASS_NAME, "toKOVRelationList", [&] {
        const KOVResourceKey moveGroupKey = first.getRelationKey();
        // The fixed key is built from this pair's node and differs from pair to pair, whereas the
        // move-group key takes no node.
        const KOVResourceKey fixedKey = first.getFixedResourceKey(second.getNodeName());
        const KOVResourceKey nodeKey = second.getRelationKey();
        int count = addIfMatches(
            relations, KOVRelation(cc::RELATION_HAS_MEMBER, cc::RELATION_TYPE_GROUP_MEMBERSHIP, moveGroupKey, fixedKey),
            filter);
        count += addIfMatches(
            relations, KOVRelation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE, moveGroupKey, nodeKey),
            filter);
        count += addIfMatches(
            relations, KOVRelation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE, fixedKey, nodeKey), filter);
        return count;
    });
}

int KOVMSCSHasPossibleOwnerRes::enumMSCSHasPossibleOwnerResFrom(KOVMSCSRelationshipList& relationships,
                                                                const KOVMSCSResource& resource)
{
    const char* const method = "enumMSCSHasPossibleOwnerResFrom";
    logger().entering(CLASS_NAME, method);
    // The owners are read through a temporary copy, so the call works on that copy and not on the
    // caller's const resource. With no names the loop adds nothing and the result is 0.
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
    // The owner lists are kept per resource, so finding a node's resources means scanning them all
    // and reading each list.
    Support::forEachClusterObject(CLUSTER_ENUM_RESOURCE, [&](const WCHAR* name) {
        // The guard wraps one resource at a time, not the whole scan.
        return Support::ifStillThere(CLASS_NAME, method, [&] {
            KOVMSCSResource resource(name);
            for (const UnicodeString& nodeName : resource.getPossibleOwnerNodeNames()) {
                // UnicodeString equality is exact, so names that differ in case do not match.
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

// Membership selects the resource walk whatever the direction, since both ends of that relation
// are views of the resource. Hosting alone follows the direction: forward walks resources,
// backward walks nodes. With both directions allowed both walks run and their counts are added;
// with neither, hosting alone gives 0.
int KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes(KOVMSCSRelationshipList& relationships,
                                                                    const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSHasPossibleOwnerRes";
    return Support::enumerateIfEligible(criteria, &isEligibleForFilter, CLASS_NAME, method, [&] {
        const KOVMSCSFilter filter(criteria);
        const bool membership = Support::relationTypeHolds(filter, cc::RELATION_TYPE_GROUP_MEMBERSHIP);
        const bool hosting = Support::relationTypeHolds(filter, cc::RELATION_TYPE_HOSTING_NODE);
        const Directions directions = directionsOf(criteria);
        int count = 0;
        // The resource is the source of all three relations; the node is only
        // the target of the hosting ones.
        if (membership || (hosting && directions.forward)) {
            // An End joins the function that finds the starting objects with the one that expands
            // such an object into pairs.
            const End<KOVMSCSResource> resources{&KOVMSCSResource::enumMatchingMSCSResources,
                                                 &enumMSCSHasPossibleOwnerResFrom};
            count += walkSelected(relationships, criteria, resources, CLASS_NAME, method);
        }
        if (hosting && directions.backward) {
            const End<KOVMSCSNode> nodes{&KOVMSCSNode::enumMatchingMSCSNodes, &enumMSCSHasPossibleOwnerResTo};
            count += walkSelected(relationships, criteria, nodes, CLASS_NAME, method);
        }
        return count;
    });
}
