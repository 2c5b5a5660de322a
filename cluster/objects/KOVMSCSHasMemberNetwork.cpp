#include "KOVMSCSHasMemberNetwork.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSHasMemberNetworkN";
const char* const FILE_NAME = "KOVMSCSHasMemberNetwork";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSHasMemberNetwork::KOVMSCSHasMemberNetwork() = default;

KOVMSCSHasMemberNetwork::KOVMSCSHasMemberNetwork(const KOVMSCSNetwork& network, const KOVMSCSNetInterface& member)
    : KOVMSCSRelationshipPair(network, member)
{
}

KOVMSCSHasMemberNetwork::KOVMSCSHasMemberNetwork(const KOVMSCSHasMemberNetwork& other) = default;

KOVMSCSHasMemberNetwork& KOVMSCSHasMemberNetwork::operator=(const KOVMSCSHasMemberNetwork& other) = default;

KOVMSCSHasMemberNetwork::~KOVMSCSHasMemberNetwork() = default;

KOVMSCSBase* KOVMSCSHasMemberNetwork::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSHasMemberNetwork(*this)");
}

int KOVMSCSHasMemberNetwork::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    return Support::traced(CLASS_NAME, "toKOVRelationList", [&] {
        // Uses the same relation name and type as KOVMSCSHasMemberGroup, so only the two keys tell
        // a network's membership from a group's. The network key comes first as the source.
        const KOVRelation relation(cc::RELATION_HAS_MEMBER, cc::RELATION_TYPE_GROUP_MEMBERSHIP, first.getRelationKey(),
                                   second.getRelationKey());
        return addIfMatches(relations, relation, filter);
    });
}

int KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkFrom(KOVMSCSRelationshipList& relationships,
                                                          const KOVMSCSNetwork& network)
{
    const char* const method = "enumMSCSHasMemberNetworkFrom";
    logger().entering(CLASS_NAME, method);
    int count = 0;
    // Names arrive in the cluster's wide form and go to the interface constructor without
    // conversion. A network without members adds nothing and gives 0.
    for (const std::u16string& name : network.enumGroupMembers()) {
        const KOVMSCSNetInterface member(name.c_str());
        // An interface without a node did not open: it is gone.
        if (!member.getNodeName().isEmpty()) {
            // Adding and counting stay together, so the result equals the number of relationships
            // added: three names of which one no longer opens give 2.
            relationships.add(KOVMSCSHasMemberNetwork(network, member));
            ++count;
        }
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkTo(KOVMSCSRelationshipList& relationships,
                                                        const KOVMSCSNetInterface& member)
{
    const char* const method = "enumMSCSHasMemberNetworkTo";
    logger().entering(CLASS_NAME, method);
    const std::u16string name = Support::toClusterName(CLASS_NAME, method, member.getResourceName());
    UnicodeString networkName;
    {
        const KOVMSCSScopedHandle<HNETINTERFACE> netInterface(
            OpenClusterNetInterface(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str())),
            CloseClusterNetInterface);
        if (netInterface.get() != nullptr) {
            networkName = KOVMSCS<KOVMSCSNetInterface>::getNetworkName(netInterface.get());
        }
    }
    int count = 0;
    if (!networkName.isEmpty()) {
        relationships.add(KOVMSCSHasMemberNetwork(KOVMSCSNetwork(networkName), member));
        count = 1;
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

bool KOVMSCSHasMemberNetwork::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    // Tests for the same relation type as KOVMSCSHasMemberGroup, so a filter on group membership
    // selects both kinds of relation.
    const bool result = Support::relationFilterSelects(KOVMSCSFilter(criteria), {cc::RELATION_TYPE_GROUP_MEMBERSHIP});
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSHasMemberNetwork::enumMatchingMSCSHasMemberNetwork(KOVMSCSRelationshipList& relationships,
                                                              const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSHasMemberNetwork";
    // Sources start at the networks and look for their interfaces; targets start at the interfaces
    // and look for their network. Swapping the two expansion functions would not compile, since
    // each End is typed by its wrapper.
    const End<KOVMSCSNetwork> sources{&KOVMSCSNetwork::enumMatchingMSCSNetworks, &enumMSCSHasMemberNetworkFrom};
    const End<KOVMSCSNetInterface> targets{&KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces,
                                           &enumMSCSHasMemberNetworkTo};
    return Support::enumerateIfEligible(criteria, &isEligibleForFilter, CLASS_NAME, method, [&] {
        // Runs only if isEligibleForFilter accepts the criteria. The lambda captures by reference,
        // which requires it to be called before this method returns.
        return walkSelectedEnds(relationships, criteria, sources, targets, CLASS_NAME, method);
    });
}
