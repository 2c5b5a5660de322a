/*
 * Links cluster nodes to their network interfaces and publishes each pair as a hosting relation. A
 * filter enters at enumMatchingMSCSOwnsNetInterface, which selects interfaces, nodes or both
 * according to the relation's direction and walks from each to its partner. The walks add pairs to
 * a relationship list, and toKOVRelationList later turns a pair into a relation if the filter
 * accepts it. The pair is ordered node then interface, while the published relation runs from
 * interface to node.
 */
#include "KOVMSCSOwnsNetInterface.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSOwnsNetInterfaceN";
const char* const FILE_NAME = "KOVMSCSOwnsNetInterface";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSOwnsNetInterface::KOVMSCSOwnsNetInterface() = default;

KOVMSCSOwnsNetInterface::KOVMSCSOwnsNetInterface(const KOVMSCSNode& node, const KOVMSCSNetInterface& netInterface)
    : KOVMSCSRelationshipPair(node, netInterface)
{
}

KOVMSCSOwnsNetInterface::KOVMSCSOwnsNetInterface(const KOVMSCSOwnsNetInterface& other) = default;

KOVMSCSOwnsNetInterface& KOVMSCSOwnsNetInterface::operator=(const KOVMSCSOwnsNetInterface& other) = default;

KOVMSCSOwnsNetInterface::~KOVMSCSOwnsNetInterface() = default;

KOVMSCSBase* KOVMSCSOwnsNetInterface::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSOwnsNetInterface(*this)");
}

int KOVMSCSOwnsNetInterface::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    return Support::traced(CLASS_NAME, "toKOVRelationList", [&] {
        // Source and target are swapped against the pair: second, the interface, is hosted by
        // first, the node. The walk ends in enumMatchingMSCSOwnsNetInterface have to agree with
        // this order.
        const KOVRelation relation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE, second.getRelationKey(),
                                   first.getRelationKey());
        return addIfMatches(relations, relation, filter);
    });
}

int KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceFrom(KOVMSCSRelationshipList& relationships,
                                                          const KOVMSCSNode& node)
{
    const char* const method = "enumMSCSOwnsNetInterfaceFrom";
    logger().entering(CLASS_NAME, method);
    std::list<UnicodeString> names;
    {
        const std::u16string name = Support::toClusterName(CLASS_NAME, method, node.getResourceName());
        // The node is const and its own handle is private, so a handle of its own is opened for
        // this walk. The block closes it once the names are read, before the interfaces are opened
        // one by one, and also when the enumeration throws.
        const KOVMSCSScopedHandle<HNODE> opened(
            KOVMSCS<KOVMSCSNode>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str())),
            CloseClusterNode);
        names = KOVMSCS<KOVMSCSNode>::getMSCSClusterEnumList(opened.get(), CLUSTER_NODE_ENUM_NETINTERFACES);
    }
    int count = 0;
    for (const UnicodeString& name : names) {
        const KOVMSCSNetInterface netInterface(name);
        // An interface without a node did not open: it is gone.
        if (!netInterface.getNodeName().isEmpty()) {
            // The list receives a pair whose members are copies, so neither the node passed in nor
            // this loop's interface has to outlive the call.
            relationships.add(KOVMSCSOwnsNetInterface(node, netInterface));
            ++count;
        }
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceTo(KOVMSCSRelationshipList& relationships,
                                                        const KOVMSCSNetInterface& netInterface)
{
    logger().entering(CLASS_NAME, "enumMSCSOwnsNetInterfaceTo");
    int count = 0;
    // The interface already knows its node, so this direction makes the node wrapper from the name
    // without asking the cluster. The result is 0 or 1.
    if (!netInterface.getNodeName().isEmpty()) {
        relationships.add(KOVMSCSOwnsNetInterface(KOVMSCSNode(netInterface.getNodeName()), netInterface));
        count = 1;
    }
    logger().exiting(CLASS_NAME, "enumMSCSOwnsNetInterfaceTo");
    return count;
}

bool KOVMSCSOwnsNetInterface::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const bool result = Support::relationFilterSelects(KOVMSCSFilter(criteria), {cc::RELATION_TYPE_HOSTING_NODE});
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSOwnsNetInterface::enumMatchingMSCSOwnsNetInterface(KOVMSCSRelationshipList& relationships,
                                                              const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSOwnsNetInterface";
    // The interface is the source of the hosting relation, the node its target.
    const End<KOVMSCSNetInterface> sources{&KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces,
                                           &enumMSCSOwnsNetInterfaceTo};
    // Each end pairs a selection with the walk that starts there: selected interfaces use the walk
    // to their node, selected nodes the walk to their interfaces. A node that vanished between the
    // two steps is traced by walkSelected and adds nothing.
    const End<KOVMSCSNode> targets{&KOVMSCSNode::enumMatchingMSCSNodes, &enumMSCSOwnsNetInterfaceFrom};
    return Support::enumerateIfEligible(criteria, &isEligibleForFilter, CLASS_NAME, method, [&] {
        return walkSelectedEnds(relationships, criteria, sources, targets, CLASS_NAME, method);
    });
}
