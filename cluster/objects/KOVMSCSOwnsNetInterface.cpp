#include "KOVMSCSOwnsNetInterface.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"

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
    logger().entering(CLASS_NAME, "clone");
    KOVMSCSBase* const copy = Support::cloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSOwnsNetInterface(*this)");
    logger().exiting(CLASS_NAME, "clone");
    return copy;
}

int KOVMSCSOwnsNetInterface::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    const int count = addIfMatches(relations,
                                   KOVRelation(cc::RELATION_HOSTED_BY, cc::RELATION_TYPE_HOSTING_NODE,
                                               second.getRelationKey(), first.getRelationKey()),
                                   filter);
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

int KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceFrom(KOVMSCSRelationshipList& relationships,
                                                          const KOVMSCSNode& node)
{
    const char* const method = "enumMSCSOwnsNetInterfaceFrom";
    logger().entering(CLASS_NAME, method);
    std::list<UnicodeString> names;
    {
        const std::u16string name = Support::toClusterName(CLASS_NAME, method, node.getResourceName());
        const KOVMSCSScopedHandle<HNODE> opened(
            KOVMSCS<KOVMSCSNode>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), name.c_str()),
            CloseClusterNode);
        names = KOVMSCS<KOVMSCSNode>::getMSCSClusterEnumList(opened.get(), CLUSTER_NODE_ENUM_NETINTERFACES);
    }
    int count = 0;
    for (const UnicodeString& name : names) {
        const KOVMSCSNetInterface netInterface(name);
        // An interface without a node did not open: it is gone.
        if (!netInterface.getNodeName().isEmpty()) {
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
    logger().entering(CLASS_NAME, method);
    if (!criteria.empty() && !isEligibleForFilter(criteria)) {
        return 0;
    }
    const KOVMSCSFilter filter(criteria);
    int count = 0;
    // The interface is the source of the hosting relation, the node its target.
    if (Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_FORWARD)) {
        count += walkSelected<KOVMSCSNetInterface>(relationships, criteria,
                                                   &KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces,
                                                   &enumMSCSOwnsNetInterfaceTo, CLASS_NAME, method);
    }
    if (Support::directionHolds(filter, cc::FILTER_VALUE_DIRECTION_BACKWARD)) {
        count += walkSelected<KOVMSCSNode>(relationships, criteria, &KOVMSCSNode::enumMatchingMSCSNodes,
                                           &enumMSCSOwnsNetInterfaceFrom, CLASS_NAME, method);
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}
