#include "KOVMSCSNode.h"

#include <utility>

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSRequestReport.h"
#include "KOVMSCSResource.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSStateMapper.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVStateConstants.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSNodeN";
const char* const FILE_NAME = "KOVMSCSNode";
// The four enumeration methods pass this one descriptor, so a change here affects selection by
// value, by filter, by key and the full listing together.
const Support::Enumeration KIND{CLUSTER_ENUM_NODE, CLASS_NAME, "enumMatchingMSCSNodes", "enumAllMSCSNodes",
                                Support::OnVanished::propagate};
const UnicodeString NODE_CLASS(u"MSCS.Node");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// A node is the target end of hosting relations; nothing else selects it.
bool passesGuards(const KOVMSCSFilter& filter)
{
    // Without a relationship filter only the first two conditions count. With one, both type and
    // direction must match: hosting-node with backward passes, hosting-node with forward fails,
    // because forward criteria describe the source end.
    return !filter.topLevelResourceSpecified() && !filter.resourceRequestListSpecified() &&
           (!filter.relationshipFilterSpecified() ||
            (filter.getFcRelationType().matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_HOSTING_NODE) &&
             filter.getFcRelationDirection().matchMultipleValuesWithoutWildcard(
                 cc::FILTER_VALUE_DIRECTION_BACKWARD)));
}

} // namespace

KOVMSCSNode::KOVMSCSNode() { initKOVMSCSNode(); }

KOVMSCSNode::KOVMSCSNode(const WCHAR* name) : KOVMSCSObject(name) { initKOVMSCSNode(); }

KOVMSCSNode::KOVMSCSNode(const UnicodeString& name) : KOVMSCSObject(name) { initKOVMSCSNode(); }

// The copied key already holds node name and class, so initKOVMSCSNode is not needed. The handle
// starts out null because two wrappers holding the same one would both close it.
KOVMSCSNode::KOVMSCSNode(const KOVMSCSNode& other) : KOVMSCSObject(other), hNode(nullptr) {}

KOVMSCSNode& KOVMSCSNode::operator=(const KOVMSCSNode& other)
{
    logger().entering(CLASS_NAME, "operator=");
    // Without this test a self-assignment would close the handle the wrapper is still using.
    if (this != &other) {
        KOVMSCSObject::operator=(other);
        // The open handle refers to the node named before the assignment, so it must not survive
        // the new key. The handle of the other wrapper stays with its owner.
        Support::closeQuietly<KOVMSCSNode>(hNode, CLASS_NAME, "operator=");
    }
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSNode::~KOVMSCSNode() { Support::closeQuietly<KOVMSCSNode>(hNode, CLASS_NAME, "~KOVMSCSNode"); }

// Runs after the base constructor, which has set the resource name that is copied here. For a
// node, resource name and node name are therefore equal; a default-constructed wrapper has both
// empty.
void KOVMSCSNode::initKOVMSCSNode()
{
    hNode = nullptr;
    resourceKey.setNodeName(getResourceName());
    resourceKey.setResourceClass(NODE_CLASS);
}

KOVMSCSBase* KOVMSCSNode::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSNode(*this)");
}

void KOVMSCSNode::openNodeHandle(const char* method)
{
    const std::u16string name = Support::toClusterName(CLASS_NAME, method, getResourceName());
    if (hNode == nullptr) {
        hNode = KOVMSCS<KOVMSCSNode>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str()));
    }
}

int KOVMSCSNode::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    const char* const method = "toKOVResourceList";
    logger().entering(CLASS_NAME, method);
    // The result is dropped; the call runs the name conversion ahead of the try block, so a
    // failure there bypasses the handlers below.
    Support::toClusterName(CLASS_NAME, method, getResourceName());
    CLUSTER_NODE_STATE state = ClusterNodeStateUnknown;
    KOVMSCSPropertyMap map;
    try {
        openNodeHandle(method);
        state = KOVMSCS<KOVMSCSNode>::getState(hNode);
        KOVMSCS<KOVMSCSNode>::getMSCSCommonProperties(hNode, map);
        KOVMSCS<KOVMSCSNode>::getMSCSPrivateProperties(hNode, map);
    } catch (const KOVMSCSObjectNotFoundException& e) {
        logger().finest(CLASS_NAME, method, UnicodeString(u"Node not found: ") + getResourceName());
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        return 0;
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    }
    KOVResource resource = Support::newResource(resourceKey, Support::mapStates(0, state, KOVMSCSStateMapper::NODE));
    resource.setDesiredDefaultState(KOVStateConstants::DESIRED_NO_CHANGE);
    resource.setDesiredState(KOVStateConstants::DESIRED_NO_CHANGE);
    // Only the paused state turns automation off; a node that is down or in an unknown state stays
    // included. A successful exclude thus shows up here as false.
    resource.setIncludedForAutomation(state != ClusterNodePaused);
    resource.setDescription(Support::takeDescription(map));
    resource.setDisplayString(getResourceName());
    resource.setResourceType(KOVStateConstants::TYPE_NODE);
    KOVPropertyList properties;
    KOVMSCS<KOVMSCSNode>::toKOVPropertyList(map, properties);
    resource.setProperties(properties);
    const int count = Support::appendIfMatches(resources, std::move(resource), filter);
    logger().exiting(CLASS_NAME, method);
    return count;
}

// Decides from the key and the filter alone, without opening the node. The cheap guards run first
// and spare the key comparison when they fail.
bool KOVMSCSNode::preMatchFilter(const KOVFilterCriteriaList& criteria) const
{
    logger().entering(CLASS_NAME, "preMatchFilter");
    const KOVMSCSFilter filter(criteria);
    const bool result = passesGuards(filter) && preMatchOwnKey(filter, KOVStateConstants::TYPE_NODE);
    logger().exiting(CLASS_NAME, "preMatchFilter");
    return result;
}

KOVResourceKey KOVMSCSNode::getRelationKey() const { return resourceKey; }

// The resource name is not examined; a key with domain and class right but an empty node name is
// rejected.
bool KOVMSCSNode::isEligibleForKey(const KOVResourceKey& key)
{
    logger().entering(CLASS_NAME, "isEligibleForKey");
    const bool result =
        Support::isPluginDomain(key) && key.getResourceClass() == NODE_CLASS && !key.getNodeName().isEmpty();
    logger().exiting(CLASS_NAME, "isEligibleForKey");
    return result;
}

bool KOVMSCSNode::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const KOVMSCSFilter filter(criteria);
    bool result = passesGuards(filter);
    // No node is known yet, so name and node criteria are not consulted. Under a relationship
    // filter the class must match exactly and a type criterion is ignored; otherwise wildcards are
    // accepted and the type counts too.
    if (result && filter.relationshipFilterSpecified()) {
        result = !filter.fcResourceClassSpecified() ||
                 filter.getFcResourceClass().matchMultipleValuesWithoutWildcard(NODE_CLASS);
    } else if (result) {
        result = (!filter.fcResourceClassSpecified() ||
                  filter.getFcResourceClass().matchMultipleValuesWithWildcard(NODE_CLASS)) &&
                 (!filter.fcResourceTypeSpecified() ||
                  filter.getFcResourceType().matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_NODE));
    }
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSNode::enumMatchingMSCSNodes(std::list<KOVMSCSNode>& nodes, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingValues(KIND, nodes, filter);
}

int KOVMSCSNode::enumMatchingMSCSNodes(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingObjects<KOVMSCSNode>(KIND, objects, filter);
}

int KOVMSCSNode::enumMatchingMSCSNodes(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
{
    return Support::enumMatchingByKeys<KOVMSCSNode>(KIND, objects, keys);
}

int KOVMSCSNode::enumAllMSCSNodes(KOVMSCSObjectList& objects) { return Support::enumAll<KOVMSCSNode>(KIND, objects); }

int KOVMSCSNode::enumSupportedResourceClasses(std::list<UnicodeString>& classes)
{
    classes.push_back(NODE_CLASS);
    return 1;
}

void KOVMSCSNode::executeRequest(const KOVRequest& request)
{
    const char* const method = "executeRequest";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    if (!isEligibleForKey(report.key())) {
        report.invalidKey(method);
    }
    // A local wrapper: its destructor closes the handle opened by include or exclude, also when
    // one of them throws.
    KOVMSCSNode node(request.getResourceName());
    if (request.getRequestName() == cc::REQUEST_INCLUDE_NODE) {
        node.include(request);
    } else {
        node.exclude(request);
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSNode::include(const KOVRequest& request)
{
    const char* const method = "include";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    Support::toClusterName(CLASS_NAME, method, getResourceName());
    report.guarded(method, "Node not found: ", u"KOVZ0008E", [&] { openNodeHandle(method); });
    // ResumeClusterNode reports failure through its return value, not an exception, so the status
    // is passed on for checking.
    report.checkStateChange(method, ResumeClusterNode(hNode), "ResumeClusterNode", u"KOVZ0008E");
    report.accepted(method, u"KOVZ2006I");
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSNode::exclude(const KOVRequest& request)
{
    const char* const method = "exclude";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    // Runs before the node is opened or paused, so a blocked request has changed nothing. An empty
    // result means that excluding is allowed.
    const UnicodeString blockingGroup =
        report.guarded(method, "Node not found: ", u"KOVZ0009E", [&] { return isEligibleForExclude(); });
    if (!blockingGroup.isEmpty()) {
        logger().fine(CLASS_NAME, method, "Exclude request not allowed.");
        report.refused(method, "Exclude request not allowed.", u"KOVZ0012E", {blockingGroup, request.getUserID()});
    }
    Support::toClusterName(CLASS_NAME, method, getResourceName());
    report.guarded(method, "Node not found: ", u"KOVZ0009E", [&] { openNodeHandle(method); });
    // Pausing precedes the moves so that the cluster does not place groups on the node again while
    // it is being emptied.
    report.checkStateChange(method, PauseClusterNode(hNode), "PauseClusterNode", u"KOVZ0009E");
    // A failure here leaves the node paused and the groups moved so far moved.
    report.guarded(method, "Node not found: ", u"KOVZ0009E", [&] { moveGroupsAway(request); });
    report.accepted(method, u"KOVZ2005I");
    logger().exiting(CLASS_NAME, method);
}

// Enumerates the cluster's groups with an empty filter and does not test who owns them; the node
// name goes to moveAwayFromNode. Each move is wrapped separately, since a group may vanish after
// the listing, and works on a copy because the loop variable is const.
void KOVMSCSNode::moveGroupsAway(const KOVRequest& request)
{
    std::list<KOVMSCSGroup> groups;
    KOVMSCSGroup::enumMatchingMSCSGroups(groups, KOVFilterCriteriaList());
    for (const KOVMSCSGroup& group : groups) {
        Support::ifStillThere(CLASS_NAME, "exclude",
                              [&] { KOVMSCSGroup(group).moveAwayFromNode(request.getResourceName()); });
    }
}

// Follows service resource to owning group to owning node. If the service sits in group G1 and N2
// owns G1, the call returns "G1" for N2 and "" for N1. Without a service name the lookup is
// skipped and nothing blocks.
UnicodeString KOVMSCSNode::isEligibleForExclude()
{
    logger().entering(CLASS_NAME, "isEligibleForExclude");
    UnicodeString blockingGroup;
    const UnicodeString service = KOVMSCSResource::getAdapterServiceResourceName();
    if (!service.isEmpty()) {
        const UnicodeString groupName = KOVMSCSResource(service).getOwningGroupName();
        if (Support::sameName(KOVMSCSGroup(groupName).getOwningNodeName(), getResourceName())) {
            blockingGroup = groupName;
        }
    }
    logger().exiting(CLASS_NAME, "isEligibleForExclude");
    return blockingGroup;
}
