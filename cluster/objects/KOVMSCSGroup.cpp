#include "KOVMSCSGroup.h"

#include <utility>

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSHasMemberGroup.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSPropertyListWriter.h"
#include "KOVMSCSRequestReport.h"
#include "KOVMSCSResource.h"
#include "KOVNativeMessages.h"
#include "KOVMSCSStateMapper.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVStateConstants.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSGroupN";
const char* const FILE_NAME = "KOVMSCSGroup";
// Shared by the static enumerators below: the cluster enumeration to walk plus the names they pass
// on for tracing. CLUSTER_ENUM_GROUP limits the walk to groups.
const Support::Enumeration KIND{CLUSTER_ENUM_GROUP, CLASS_NAME, "enumMatchingMSCSGroups", "enumAllMSCSGroups",
                                Support::OnVanished::propagate};
// One constant for the key that init sets, the key and filter tests and the list of supported
// classes, so that these cannot drift apart.
const UnicodeString GROUP_CLASS(u"MSCS.Group");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// The separator depends on the text gathered so far, not on the position: "N1" and "N2" give "N1,
// N2", while an empty first name followed by "N2" gives just "N2". An empty list gives an empty
// string.
UnicodeString joined(const std::list<UnicodeString>& names)
{
    UnicodeString text;
    for (const UnicodeString& name : names) {
        if (!text.isEmpty()) {
            text += u", ";
        }
        text += name;
    }
    return text;
}

// A group is the forward end of its membership relations.
bool passesRelationTests(const KOVMSCSFilter& filter)
{
    // Without a relationship filter the group passes at once. With one, both the relation type and
    // the direction must match, and wildcards are not honoured for either.
    return !filter.relationshipFilterSpecified() ||
           (filter.getFcRelationType().matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_GROUP_MEMBERSHIP) &&
            filter.getFcRelationDirection().matchMultipleValuesWithoutWildcard(cc::FILTER_VALUE_DIRECTION_FORWARD));
}

} // namespace

KOVMSCSGroup::KOVMSCSGroup() { initKOVMSCSGroup(); }

KOVMSCSGroup::KOVMSCSGroup(const WCHAR* name) : KOVMSCSObject(name) { initKOVMSCSGroup(); }

KOVMSCSGroup::KOVMSCSGroup(const UnicodeString& name) : KOVMSCSObject(name) { initKOVMSCSGroup(); }

// The handle is not copied because each wrapper closes its own in the destructor; a shared one
// would be closed twice. The copy opens its own when it first needs it.
KOVMSCSGroup::KOVMSCSGroup(const KOVMSCSGroup& other) : KOVMSCSObject(other), hGroup(nullptr) {}

KOVMSCSGroup& KOVMSCSGroup::operator=(const KOVMSCSGroup& other)
{
    logger().entering(CLASS_NAME, "operator=");
    // Self-assignment skips the block and so keeps the open handle.
    if (this != &other) {
        KOVMSCSObject::operator=(other);
        // The old handle belongs to the group this wrapper named before. Keeping it would let
        // later calls act on that group under the new name, because openGroupHandle reuses any
        // handle that is not null.
        Support::closeQuietly<KOVMSCSGroup>(hGroup, CLASS_NAME, "operator=");
    }
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSGroup::~KOVMSCSGroup() { Support::closeQuietly<KOVMSCSGroup>(hGroup, CLASS_NAME, "~KOVMSCSGroup"); }

void KOVMSCSGroup::initKOVMSCSGroup()
{
    // Each constructor except the copy constructor comes through here. The node name stays empty
    // because a group belongs to the cluster and can change its owner; isEligibleForKey and
    // isEligibleForFilter count on the same empty node.
    hGroup = nullptr;
    resourceKey.setNodeName(UnicodeString());
    resourceKey.setResourceClass(GROUP_CLASS);
}

KOVMSCSBase* KOVMSCSGroup::clone() const { return Support::cloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSGroup(*this)"); }

std::u16string KOVMSCSGroup::clusterName(const char* method) const
{
    return Support::toClusterName(CLASS_NAME, method, getResourceName());
}

void KOVMSCSGroup::openGroupHandle(const char* method)
{
    const std::u16string name = clusterName(method);
    if (hGroup == nullptr) {
        hGroup = KOVMSCS<KOVMSCSGroup>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str()));
    }
}

// All cluster reads happen in one try block before anything is built, so a failure leaves the
// caller's list untouched. A group that has vanished is a normal outcome here and yields 0; other
// native exceptions are traced and rethrown.
int KOVMSCSGroup::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    const char* const method = "toKOVResourceList";
    logger().entering(CLASS_NAME, method);
    UnicodeString ownerNodeName;
    CLUSTER_GROUP_STATE state = ClusterGroupStateUnknown;
    KOVMSCSPropertyMap map;
    std::list<UnicodeString> preferredNodeNames;
    try {
        openGroupHandle(method);
        ownerNodeName = KOVMSCS<KOVMSCSGroup>::getOwningNodeName(hGroup);
        state = KOVMSCS<KOVMSCSGroup>::getState(hGroup);
        // Common and private properties are gathered in the same map, which later becomes the
        // resource's property list.
        KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(hGroup, map);
        KOVMSCS<KOVMSCSGroup>::getMSCSPrivateProperties(hGroup, map);
        // Asks for the node entries of the group, its preferred owners; enumGroupMemberNames uses
        // the same call with CLUSTER_GROUP_ENUM_CONTAINS to get its resources.
        preferredNodeNames = KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(hGroup, CLUSTER_GROUP_ENUM_NODES);
    } catch (const KOVMSCSObjectNotFoundException& e) {
        logger().finest(CLASS_NAME, method, UnicodeString(u"Group not found: ") + getResourceName());
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        return 0;
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    }
    // Description and persistent state are taken from the map first, since they feed fields of the
    // resource itself; the map goes into the property list afterwards.
    const UnicodeString description = Support::takeDescription(map);
    const uint32_t persistentState =
        Support::persistentStateOf(map, CLASS_NAME, FILE_NAME, method, "PersistentState not in group");

    KOVPropertyList properties;
    properties.add(KOVProperty(u"OwnerNodeName", ownerNodeName));
    properties.add(KOVProperty(u"PreferredOwnerNodeNames", joined(preferredNodeNames)));
    KOVMSCS<KOVMSCSGroup>::toKOVPropertyList(map, properties);

    // The published state is mapped from two inputs: the persistent state stored in the properties
    // and the state the cluster reported above.
    KOVResource resource =
        Support::newResource(resourceKey, Support::mapStates(persistentState, state, KOVMSCSStateMapper::GROUP));
    resource.setDescription(description);
    // A group "Payroll" owned by node "N1" is displayed as "Payroll (N1)". The owner is the one
    // read above, so it can be outdated once the group moves.
    resource.setDisplayString(getResourceName() + u" (" + ownerNodeName + u")");
    resource.setResourceType(KOVStateConstants::TYPE_RESOURCE_GROUP);
    resource.setGroupClass(KOVStateConstants::GROUP_CLASS_COLLECTION);
    resource.setProperties(properties);
    // The resource is moved from here and must not be used afterwards. The filter is applied only
    // now, to the finished resource.
    const int count = Support::appendIfMatches(resources, std::move(resource), filter);
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSGroup::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    KOVMSCSRelationshipList relationships;
    // The callee works on a copy of this group, so the member names are read through a separate
    // handle and hGroup stays as it is. The filter is applied when the relationships are
    // converted, not while they are collected.
    KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupFrom(relationships, *this);
    const int count = relationships.toKOVRelationList(relations, filter);
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

bool KOVMSCSGroup::preMatchFilter(const KOVFilterCriteriaList& criteria) const
{
    logger().entering(CLASS_NAME, "preMatchFilter");
    const KOVMSCSFilter filter(criteria);
    // The tests run from left to right and stop at the first that fails. A filter that carries a
    // resource request list is turned down outright, and the group's own key is compared last.
    const bool result = !filter.resourceRequestListSpecified() && passesRelationTests(filter) &&
                        preMatchOwnKey(filter, KOVStateConstants::TYPE_RESOURCE_GROUP);
    logger().exiting(CLASS_NAME, "preMatchFilter");
    return result;
}

KOVResourceKey KOVMSCSGroup::getRelationKey() const { return resourceKey; }

bool KOVMSCSGroup::isEligibleForKey(const KOVResourceKey& key)
{
    logger().entering(CLASS_NAME, "isEligibleForKey");
    const bool result =
        Support::isPluginDomain(key) && key.getResourceClass() == GROUP_CLASS && key.getNodeName().isEmpty();
    logger().exiting(CLASS_NAME, "isEligibleForKey");
    return result;
}

// Judges the whole class of groups, without an instance, so it can use only what is the same for
// each group: class, type, empty node name and relation end. A node criterion passes only if it
// matches the empty string.
bool KOVMSCSGroup::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const KOVMSCSFilter filter(criteria);
    bool result = !filter.resourceRequestListSpecified() && passesRelationTests(filter) &&
                  (!filter.fcResourceNodeSpecified() ||
                   filter.getFcResourceNode().matchMultipleValuesWithoutWildcard(UnicodeString()));
    // For a relationship filter the class must match without wildcards and the resource type is
    // not looked at. Otherwise wildcards count for the class, and the type is tested too.
    if (result && filter.relationshipFilterSpecified()) {
        result = !filter.fcResourceClassSpecified() ||
                 filter.getFcResourceClass().matchMultipleValuesWithoutWildcard(GROUP_CLASS);
    } else if (result) {
        result = (!filter.fcResourceClassSpecified() ||
                  filter.getFcResourceClass().matchMultipleValuesWithWildcard(GROUP_CLASS)) &&
                 (!filter.fcResourceTypeSpecified() ||
                  filter.getFcResourceType().matchMultipleValuesWithSimpleWildcard(
                      KOVStateConstants::TYPE_RESOURCE_GROUP));
    }
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSGroup::enumMatchingMSCSGroups(std::list<KOVMSCSGroup>& groups, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingValues(KIND, groups, filter);
}

int KOVMSCSGroup::enumMatchingMSCSGroups(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingObjects<KOVMSCSGroup>(KIND, objects, filter);
}

int KOVMSCSGroup::enumMatchingMSCSGroups(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
{
    return Support::enumMatchingByKeys<KOVMSCSGroup>(KIND, objects, keys);
}

int KOVMSCSGroup::enumAllMSCSGroups(KOVMSCSObjectList& objects)
{
    return Support::enumAll<KOVMSCSGroup>(KIND, objects);
}

int KOVMSCSGroup::enumSupportedResourceClasses(std::list<UnicodeString>& classes)
{
    // Appends and leaves entries already in the list alone, so several wrappers can fill one list;
    // the return value is the number added here.
    classes.push_back(GROUP_CLASS);
    return 1;
}

// Unlike toKOVResourceList, a missing group is not turned into an empty result: the exception is
// rethrown, so that callers can tell "gone" from "has no members".
std::list<UnicodeString> KOVMSCSGroup::enumGroupMemberNames()
{
    const char* const method = "enumGroupMemberNames";
    logger().entering(CLASS_NAME, method);
    std::list<UnicodeString> names;
    try {
        openGroupHandle(method);
        names = KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(hGroup, CLUSTER_GROUP_ENUM_CONTAINS);
    } catch (const KOVMSCSObjectNotFoundException& e) {
        logger().finest(CLASS_NAME, method, UnicodeString(u"Group not found: ") + getResourceName());
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    }
    logger().exiting(CLASS_NAME, method);
    return names;
}

UnicodeString KOVMSCSGroup::getOwningNodeName()
{
    const char* const method = "getOwningNodeName";
    logger().entering(CLASS_NAME, method);
    UnicodeString owner;
    try {
        openGroupHandle(method);
        // Asked of the cluster on each call and not cached, because the owner changes when the
        // group moves.
        owner = KOVMSCS<KOVMSCSGroup>::getOwningNodeName(hGroup);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    }
    logger().exiting(CLASS_NAME, method);
    return owner;
}

void KOVMSCSGroup::moveAwayFromNode(const UnicodeString& nodeName)
{
    const char* const method = "moveAwayFromNode";
    logger().entering(CLASS_NAME, method);
    // Opened outside the try block, so an exception from the open leaves this method without the
    // trace written below.
    openGroupHandle(method);
    UnicodeString owner;
    try {
        owner = KOVMSCS<KOVMSCSGroup>::getOwningNodeName(hGroup);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        throw;
    }
    // A group that another node owns is left where it is, so calling this again after the move has
    // finished does nothing.
    if (Support::sameName(owner, nodeName)) {
        const DWORD result = MoveClusterGroup(hGroup, nullptr);
        // ERROR_IO_PENDING means the cluster has accepted the move and is still working on it. A
        // normal return therefore does not prove that the group has already left the node.
        if (result != ERROR_SUCCESS && result != ERROR_IO_PENDING) {
            logger().fine(CLASS_NAME, method, "MoveClusterGroup() failed.");
            logger().fine(CLASS_NAME, method, KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(result));
            KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, "MoveClusterGroup",
                                               4012, false);
        }
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSGroup::executeRequest(const KOVRequest& request)
{
    const char* const method = "executeRequest";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    // Nothing below repeats this test, so the dispatch relies on invalidKey not returning.
    if (!isEligibleForKey(report.key())) {
        report.invalidKey(method);
    }
    // The request supplies only the name; the local wrapper opens its own handle and closes it
    // when this method ends.
    KOVMSCSGroup group(request.getResourceName());
    if (request.getRequestName() == cc::REQUEST_ONLINE) {
        group.bringOnline(request);
    } else {
        group.takeOffline(request);
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSGroup::bringOnline(const KOVRequest& request)
{
    const char* const method = "bringOnline";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    // The result is dropped on purpose: the conversion runs here once outside guarded, so an
    // exception it throws leaves directly and does not pass through the "Resource not found"
    // handling of the next step.
    clusterName(method);
    report.guarded(method, "Resource not found: ", u"KOVZ0006E", [&] { openGroupHandle(method); });
    // Reached only after guarded has opened the handle. The null argument names no particular node
    // for the group to come online on.
    report.checkStateChange(method, OnlineClusterGroup(hGroup, nullptr), "OnlineClusterGroup", u"KOVZ0006E");
    report.accepted(method, u"KOVZ2003I");
    logger().exiting(CLASS_NAME, method);
}

// Eligibility is settled before this wrapper opens its own handle or sends anything to the
// cluster. The body has no return after the refusal, so it relies on refused not returning.
void KOVMSCSGroup::takeOffline(const KOVRequest& request)
{
    const char* const method = "takeOffline";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    if (!report.guarded(method, "Group not found: ", u"KOVZ0007E", [&] { return isEligibleForOffline(); })) {
        logger().fine(CLASS_NAME, method, "Offline request not allowed.");
        report.refused(method, "Offline request not allowed.", u"KOVZ0012E",
                       {request.getResourceName(), request.getUserID()});
    }
    clusterName(method);
    report.guarded(method, "Group not found: ", u"KOVZ0007E", [&] { openGroupHandle(method); });
    report.checkStateChange(method, OfflineClusterGroup(hGroup), "OfflineClusterGroup", u"KOVZ0007E");
    report.accepted(method, u"KOVZ2004I");
    logger().exiting(CLASS_NAME, method);
}

bool KOVMSCSGroup::isEligibleForOffline()
{
    logger().entering(CLASS_NAME, "isEligibleForOffline");
    const UnicodeString own = getResourceName();
    // A cluster without a quorum resource has no quorum group to protect.
    const UnicodeString quorum = KOVMSCSPlugin::getMSCSPlugin()->getMSCSQuorumResourceName();
    // If the quorum resource is in group "G1", a wrapper for "G1" gets false here and the second
    // lookup is skipped; a wrapper for "G2" goes on to the service test. The owning group is
    // looked up each time, since resources can be moved between groups.
    bool eligible = quorum.isEmpty() || !Support::sameName(KOVMSCSResource(quorum).getOwningGroupName(), own);
    if (eligible) {
        const UnicodeString service = KOVMSCSResource::getAdapterServiceResourceName();
        // An empty service name means there is no such group to protect, so the group stays
        // eligible.
        eligible = service.isEmpty() || !Support::sameName(KOVMSCSResource(service).getOwningGroupName(), own);
    }
    logger().exiting(CLASS_NAME, "isEligibleForOffline");
    return eligible;
}

KOVMSCSGroup KOVMSCSGroup::createGroup(const UnicodeString& name)
{
    const char* const method = "createGroup";
    logger().entering(CLASS_NAME, method);
    const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, name);
    const HGROUP created = CreateClusterGroup(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideName.c_str()));
    if (created == nullptr) {
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, GetLastError(),
                                           "CreateClusterGroup", 4012, false);
    }
    KOVMSCS<KOVMSCSGroup>::close(created);
    logger().exiting(CLASS_NAME, method);
    return KOVMSCSGroup(name);
}

void KOVMSCSGroup::setPreferredNodes(const std::list<UnicodeString>& nodeNames)
{
    const char* const method = "setPreferredNodes";
    logger().entering(CLASS_NAME, method);
    const HCLUSTER hCluster = KOVMSCSPlugin::getMSCSPlugin()->getHCluster();
    std::vector<HNODE> nodes;
    nodes.reserve(nodeNames.size());
    DWORD result = ERROR_SUCCESS;
    try {
        for (const UnicodeString& nodeName : nodeNames) {
            const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, nodeName);
            nodes.push_back(KOVMSCS<KOVMSCSNode>::open(hCluster, toWCHAR(wideName.c_str())));
        }
        openGroupHandle(method);
        result = SetClusterGroupNodeList(hGroup, static_cast<DWORD>(nodes.size()), nodes.data());
    } catch (...) {
        closeNodes(nodes, method);
        throw;
    }
    closeNodes(nodes, method);
    if (result != ERROR_SUCCESS) {
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, "SetClusterGroupNodeList",
                                           4012, false);
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSGroup::closeNodes(std::vector<HNODE>& nodes, const char* method)
{
    // Taken by reference so that closeQuietly works on the stored handle. Closing quietly matters
    // in the catch block above, where a new exception would replace the one being passed on.
    for (HNODE& node : nodes) {
        Support::closeQuietly<KOVMSCSNode>(node, CLASS_NAME, method);
    }
}

void KOVMSCSGroup::setCommonProperties()
{
    const char* const method = "setCommonProperties";
    logger().entering(CLASS_NAME, method);
    KOVMSCSPropertyListWriter list;
    // All three values go to the cluster in one control call. The list owns the buffer that
    // getData hands out, so it must live until that call has returned.
    list.addDword(u"FailoverThreshold", 0).addDword(u"FailoverPeriod", 1193).addDword(u"AutoFailbackType", 0);
    openGroupHandle(method);
    const DWORD result = ClusterGroupControl(hGroup, nullptr, CLUSCTL_GROUP_SET_COMMON_PROPERTIES, list.getData(),
                                             list.getSize(), nullptr, 0, nullptr);
    // Only ERROR_SUCCESS counts here; unlike in moveAwayFromNode, there is no pending result to
    // accept.
    if (result != ERROR_SUCCESS) {
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, "ClusterGroupControl", 4012,
                                           false);
    }
    logger().exiting(CLASS_NAME, method);
}
