/*
 * Wraps one cluster resource and publishes it in two views: one move group for the whole cluster
 * and one fixed resource for each possible owner node. Enumerations first ask whether a filter or
 * key can concern resources at all, then pre-match single wrappers, and toKOVResourceList reads
 * the live state and applies the full filter. Requests bring a resource online or take it offline;
 * the latter is refused when the quorum resource or the adapter's own service depends on it, which
 * the dependency hull decides. Operations share one handle, opened on first use and owned by the
 * wrapper alone.
 */
#include "KOVMSCSResource.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include <unicode/uchar.h>

#include "KOVCommonConstants.h"
#include "KOVMSCSBuffer.h"
#include "KOVMSCSDependsOn.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSMoreDataGuard.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSPropertyListWriter.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSRequestReport.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSStateMapper.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVStateConstants.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSResourceN";
const char* const FILE_NAME = "KOVMSCSResource";
// Resources may be deleted while the cluster is walked.
const Support::Enumeration KIND{CLUSTER_ENUM_RESOURCE, CLASS_NAME, "enumMatchingMSCSResources", "enumAllMSCSResources",
                                Support::OnVanished::skip};
// A published class is one of these prefixes followed by the cluster's resource type, so the type
// "Generic Service" gives "MSCS.MoveGroup.Generic Service". The prefix alone tells the two views
// apart when a key or a request comes back.
const UnicodeString MOVE_GROUP_PREFIX(u"MSCS.MoveGroup.");
const UnicodeString FIXED_PREFIX(u"MSCS.FixedResource.");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// A resource is an end of membership, dependency and hosting relations; of
// a hosting relation only the source end.
bool passesRelationTests(const KOVMSCSFilter& filter)
{
    if (!filter.relationshipFilterSpecified()) {
        return true;
    }
    const KOVFilterCriteria type = filter.getFcRelationType();
    if (!type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_GROUP_MEMBERSHIP) &&
        !type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_RESOURCE_TO_RESOURCE) &&
        !type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_HOSTING_NODE)) {
        return false;
    }
    // The direction matters only once the hosting type is among the requested ones. Membership and
    // dependency relations pass in either direction, because a resource can stand at both ends of
    // a dependency.
    return !type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_HOSTING_NODE) ||
           filter.getFcRelationDirection().matchMultipleValuesWithoutWildcard(cc::FILTER_VALUE_DIRECTION_FORWARD);
}

bool passesGuards(const KOVMSCSFilter& filter)
{
    // Filters on top-level resources or on request lists are turned away before any class or name
    // is compared. Both isEligibleForFilter and preMatchFilter go through here, so the two cannot
    // disagree on these criteria.
    return !filter.topLevelResourceSpecified() && !filter.resourceRequestListSpecified() &&
           passesRelationTests(filter);
}

// Could one of the two views pass the class and the type criteria at once?
bool oneViewPassesClassAndType(const KOVMSCSFilter& filter)
{
    // Class and type have to fit the same view. If the class fits only the fixed prefix and the
    // type only the resource group, then move is false, groupType true, fixed true and resType
    // false, and the result is false although each criterion is met by one of the views. Testing
    // them apart would start a walk over the cluster that can publish nothing.
    const KOVFilterCriteria resourceClass = filter.getFcResourceClass();
    const KOVFilterCriteria resourceType = filter.getFcResourceType();
    const bool move = !filter.fcResourceClassSpecified() || resourceClass.isPrefixMultipleValuesWithWildcard(MOVE_GROUP_PREFIX);
    const bool fixed = !filter.fcResourceClassSpecified() || resourceClass.isPrefixMultipleValuesWithWildcard(FIXED_PREFIX);
    const bool groupType = !filter.fcResourceTypeSpecified() ||
                           resourceType.matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_RESOURCE_GROUP);
    const bool resType = !filter.fcResourceTypeSpecified() ||
                         resourceType.matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_RESOURCE);
    return (move && groupType) || (fixed && resType);
}

} // namespace

// Has no name and therefore asks the cluster for nothing. Its type stays empty, so its published
// classes would be bare prefixes until another wrapper is assigned to it.
KOVMSCSResource::KOVMSCSResource() { initKOVMSCSResource(); }

KOVMSCSResource::KOVMSCSResource(const WCHAR* name) : KOVMSCSObject(name)
{
    // The handle has to be null before the type is read, since openResourceHandle opens only then.
    // Construction from a name therefore reaches the cluster and throws when the resource cannot
    // be opened or its type cannot be read.
    initKOVMSCSResource();
    mscsResourceType = readResourceType();
}

KOVMSCSResource::KOVMSCSResource(const UnicodeString& name) : KOVMSCSObject(name)
{
    initKOVMSCSResource();
    mscsResourceType = readResourceType();
}

// The handle is not shared, because both destructors would close it. The copy takes the type over
// without asking the cluster and opens a handle of its own when it first needs one.
KOVMSCSResource::KOVMSCSResource(const KOVMSCSResource& other)
    : KOVMSCSObject(other), hResource(nullptr), mscsResourceType(other.mscsResourceType)
{
}

KOVMSCSResource& KOVMSCSResource::operator=(const KOVMSCSResource& other)
{
    logger().entering(CLASS_NAME, "operator=");
    if (this != &other) {
        KOVMSCSObject::operator=(other);
        // The old handle belongs to the resource this wrapper named before. If it stayed,
        // openResourceHandle would find it set and later calls would act on the previous resource
        // under the new name. The guard against self-assignment spares a handle that still fits.
        Support::closeQuietly<KOVMSCSResource>(hResource, CLASS_NAME, "operator=");
        mscsResourceType = other.mscsResourceType;
    }
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSResource::~KOVMSCSResource()
{
    Support::closeQuietly<KOVMSCSResource>(hResource, CLASS_NAME, "~KOVMSCSResource");
}

void KOVMSCSResource::initKOVMSCSResource()
{
    hResource = nullptr;
    // Node and class stay empty in the wrapper's own key, as one resource is published under
    // several keys. getRelationKey and getFixedResourceKey build the complete ones for their view.
    resourceKey.setNodeName(UnicodeString());
    resourceKey.setResourceClass(UnicodeString());
}

// The handle the type was read through is closed on every path: a wrapper
// whose constructor fails is never destroyed.
UnicodeString KOVMSCSResource::readResourceType()
{
    try {
        // The text is complete before the handle is closed, so the wrapper starts out with its
        // type cached and no handle held. A list of many enumerated resources thus keeps none of
        // them open.
        const UnicodeString type = getMSCSResourceType();
        Support::closeQuietly<KOVMSCSResource>(hResource, CLASS_NAME, "KOVMSCSResource");
        return type;
    } catch (...) {
        Support::closeQuietly<KOVMSCSResource>(hResource, CLASS_NAME, "KOVMSCSResource");
        throw;
    }
}

KOVMSCSBase* KOVMSCSResource::clone() const
{
    return Support::cloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSResource(*this)");
}

std::u16string KOVMSCSResource::clusterName(const char* method) const
{
    return Support::toClusterName(CLASS_NAME, method, getResourceName());
}

void KOVMSCSResource::openResourceHandle(const char* method)
{
    // The name is converted even if the handle is already open. The string has to live until open
    // returns, as the call gets a pointer into it.
    const std::u16string name = clusterName(method);
    if (hResource == nullptr) {
        hResource = KOVMSCS<KOVMSCSResource>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str()));
    }
}

UnicodeString KOVMSCSResource::getMSCSResourceType()
{
    const char* const method = "getMSCSResourceType";
    logger().entering(CLASS_NAME, method);
    // A wrapper without a name names no cluster resource, so it has an empty type instead of an
    // error.
    if (getResourceName().isEmpty()) {
        logger().exiting(CLASS_NAME, method);
        return UnicodeString();
    }
    try {
        openResourceHandle(method);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
    KOVMSCSBuffer<WCHAR, 16> buffer;
    KOVMSCSMoreDataGuard guard;
    DWORD bytesReturned = 0;
    DWORD result = ERROR_MORE_DATA;
    while (result == ERROR_MORE_DATA) {
        // The control call counts in bytes, the buffer in WCHAR units: the first round offers 16
        // units, which are 32 bytes. The capacity is worked out anew in each round because the
        // buffer may have grown.
        const DWORD capacityBytes = buffer.capacity() * static_cast<DWORD>(sizeof(WCHAR));
        result = ClusterResourceControl(hResource, nullptr, CLUSCTL_RESOURCE_GET_RESOURCE_TYPE, nullptr, 0,
                                        buffer.data(), capacityBytes, &bytesReturned);
        if (result == ERROR_MORE_DATA) {
            // The needed bytes are rounded up to whole units, so 33 bytes ask for (33 + 1) / 2 =
            // 17 units and 32 bytes for 16. The sum is made in 64 bits so that the added 1 cannot
            // wrap round at the largest DWORD.
            guard.growBuffer(buffer, bytesReturned, (static_cast<uint64_t>(bytesReturned) + 1) / sizeof(WCHAR),
                             CLASS_NAME, method, FILE_NAME, __LINE__, "ClusterResourceControl");
        }
    }
    if (result == ERROR_RESOURCE_NOT_AVAILABLE) {
        // The resource was deleted after it was opened.
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, "ClusterResourceControl",
                                           4012, true);
    }
    if (result != ERROR_SUCCESS) {
        const UnicodeString trace =
            UnicodeString(u"dwErrorCode=") + KOVUnicodeStringUtils::createUnicodeStringFromNumber(result);
        KOVMSCSErrors::throwNativeFailure(CLASS_NAME, method, FILE_NAME, __LINE__, trace, 4012, u"KOVY0008E");
    }
    // Only the units the cluster wrote, up to the NUL that ends the text.
    const DWORD units = std::min(bytesReturned / static_cast<DWORD>(sizeof(WCHAR)), buffer.capacity());
    const WCHAR* const text = buffer.data();
    // The search for the NUL is bounded by units, so text without one still ends inside the
    // buffer. With 30 bytes returned, at most 15 units are looked at; if the last of them is the
    // NUL, the type has 14 characters.
    const std::u16string type(text, std::find(text, text + units, u'\0'));
    UnicodeString typeName;
    try {
        typeName = KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(type.c_str());
    } catch (KOVNativeException& e) {
        KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
    logger().exiting(CLASS_NAME, method);
    return typeName;
}

std::list<UnicodeString> KOVMSCSResource::getPossibleOwnerNodeNames()
{
    const char* const method = "getPossibleOwnerNodeNames";
    logger().entering(CLASS_NAME, method);
    std::list<UnicodeString> names;
    // An unnamed wrapper has no owners and returns an empty list without opening anything.
    if (!getResourceName().isEmpty()) {
        try {
            openResourceHandle(method);
            names = KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(hResource, CLUSTER_RESOURCE_ENUM_NODES);
        } catch (const KOVNativeException& e) {
            logger().exception(CLASS_NAME, method, e);
            throw;
        }
    }
    logger().exiting(CLASS_NAME, method);
    return names;
}

UnicodeString KOVMSCSResource::moveGroupClass() const { return MOVE_GROUP_PREFIX + mscsResourceType; }

UnicodeString KOVMSCSResource::fixedClass() const { return FIXED_PREFIX + mscsResourceType; }

KOVResourceKey KOVMSCSResource::getRelationKey() const
{
    // Relations refer to the resource through its move group view, so the node name is left empty:
    // the key stays the same wherever the resource currently runs.
    return KOVResourceKey(getDomainName(), UnicodeString(), getResourceName(), moveGroupClass());
}

KOVResourceKey KOVMSCSResource::getFixedResourceKey(const UnicodeString& nodeName) const
{
    // The same name and domain as in the relation key; the node and the fixed prefix make the key
    // differ for each possible owner.
    return KOVResourceKey(getDomainName(), nodeName, getResourceName(), fixedClass());
}

int KOVMSCSResource::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    const char* const method = "toKOVResourceList";
    logger().entering(CLASS_NAME, method);
    UnicodeString ownerNodeName;
    CLUSTER_RESOURCE_STATE state = ClusterResourceStateUnknown;
    KOVMSCSPropertyMap map;
    std::list<UnicodeString> possibleOwners;
    try {
        // Everything is read from the cluster before anything is appended, so a failure here
        // leaves the caller's list as it was. A resource deleted in the meantime counts as
        // publishing nothing and returns 0, while another native failure is traced and thrown on.
        openResourceHandle(method);
        ownerNodeName = KOVMSCS<KOVMSCSResource>::getOwningNodeName(hResource);
        state = KOVMSCS<KOVMSCSResource>::getState(hResource);
        KOVMSCS<KOVMSCSResource>::getMSCSCommonProperties(hResource, map);
        KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(hResource, map);
        possibleOwners = KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(hResource, CLUSTER_RESOURCE_ENUM_NODES);
    } catch (const KOVMSCSObjectNotFoundException& e) {
        logger().finest(CLASS_NAME, method, UnicodeString(u"Resource not found: ") + getResourceName());
        logger().exception(CLASS_NAME, method, e);
        logger().exiting(CLASS_NAME, method);
        return 0;
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
    const UnicodeString description = Support::takeDescription(map);
    const uint32_t persistentState =
        Support::persistentStateOf(map, CLASS_NAME, FILE_NAME, method, "PersistentState not in resource");

    KOVPropertyList properties;
    properties.add(KOVProperty(u"MSCSResourceType", mscsResourceType));
    // Common and private properties were gathered in one map, so both views carry them in the same
    // property list, with the resource type added in front.
    KOVMSCS<KOVMSCSResource>::toKOVPropertyList(map, properties);

    KOVResource moveGroupView =
        Support::newResource(getRelationKey(), Support::mapStates(persistentState, state, KOVMSCSStateMapper::RESOURCE));
    moveGroupView.setDescription(description);
    moveGroupView.setDisplayString(getResourceName());
    moveGroupView.setResourceType(KOVStateConstants::TYPE_RESOURCE_GROUP);
    moveGroupView.setGroupClass(KOVStateConstants::GROUP_CLASS_MOVE);
    moveGroupView.setProperties(properties);

    int count = Support::appendIfMatches(resources, moveGroupView, filter);
    // With possible owners N1 and N2 there are three candidates: the move group and two fixed
    // views. The filter judges each separately, and one that accepts only the fixed class makes
    // the count 2.
    for (const UnicodeString& nodeName : possibleOwners) {
        count += Support::appendIfMatches(resources, fixedView(moveGroupView, nodeName, ownerNodeName), filter);
    }
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSResource::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    KOVMSCSRelationshipList relationships;
    // The relationships are collected in a local list first and converted in one go. The filter is
    // applied in that conversion, so all dependencies are read even if few of them match.
    KOVMSCSDependsOn::enumMSCSDependsOnFrom(relationships, *this);
    const int count = relationships.toKOVRelationList(relations, filter);
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

KOVResource KOVMSCSResource::fixedView(const KOVResource& moveGroupView, const UnicodeString& nodeName,
                                       const UnicodeString& ownerNodeName) const
{
    // Starts from a full copy of the move group view, so description and properties carry over,
    // and then replaces what differs for a single node. Whatever is added to the move group view
    // shows up here too unless it is reset below.
    KOVResource view(moveGroupView);
    view.setNodeName(nodeName);
    view.setResourceClass(fixedClass());
    // Only the view on the owning node keeps the observed state of the resource. With owner
    // "NODE1" and possible owners "node1" and "node2", the first keeps it since case is folded,
    // and the second is shown offline.
    if (nodeName.caseCompare(ownerNodeName, U_FOLD_CASE_DEFAULT) != 0) {
        view.setObservedState(KOVStateConstants::OBSERVED_OFFLINE);
    }
    // The desired state belongs to the move group view; a fixed view asks for no change, which
    // fits executeRequest refusing requests on fixed classes.
    view.setDesiredDefaultState(KOVStateConstants::DESIRED_NO_CHANGE);
    view.setDesiredState(KOVStateConstants::DESIRED_NO_CHANGE);
    view.setDisplayString(getResourceName() + u" (" + nodeName + u")");
    view.setResourceType(KOVStateConstants::TYPE_RESOURCE);
    // The copy carries the move group's class, which must not stay on a plain resource.
    view.setGroupClass(UnicodeString());
    return view;
}

bool KOVMSCSResource::preMatchFilter(const KOVFilterCriteriaList& criteria) const
{
    logger().entering(CLASS_NAME, "preMatchFilter");
    const KOVMSCSFilter filter(criteria);
    // Decides for one wrapper, before its state is read, whether publishing it could be
    // worthwhile. It may let through a resource of which no view is published in the end, because
    // toKOVResourceList applies the filter again to each view. The node criterion is not tested
    // here, as the possible owners are read only there.
    bool result = passesGuards(filter);
    const KOVFilterCriteria resourceClass = filter.getFcResourceClass();
    const KOVFilterCriteria resourceName = filter.getFcResourceName();
    if (result && filter.relationshipFilterSpecified()) {
        // For relations the class is compared without wildcards: the move group class in full, the
        // fixed class by prefix. Type criteria play no part in this branch.
        result = (!filter.fcResourceClassSpecified() ||
                  resourceClass.matchMultipleValuesWithoutWildcard(moveGroupClass()) ||
                  resourceClass.isPrefixMultipleValuesWithoutWildcard(fixedClass())) &&
                 (!filter.fcResourceNameSpecified() ||
                  resourceName.matchMultipleValuesWithoutWildcard(getResourceName()));
    } else if (result) {
        const KOVFilterCriteria resourceType = filter.getFcResourceType();
        // Class and type are each accepted if either view fits. Unlike isEligibleForFilter, this
        // compares with the wrapper's real classes, type name included.
        result = (!filter.fcResourceClassSpecified() || resourceClass.matchMultipleValuesWithWildcard(fixedClass()) ||
                  resourceClass.matchMultipleValuesWithWildcard(moveGroupClass())) &&
                 (!filter.fcResourceNameSpecified() || resourceName.matchMultipleValuesWithWildcard(getResourceName())) &&
                 (!filter.fcResourceTypeSpecified() ||
                  resourceType.matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_RESOURCE_GROUP) ||
                  resourceType.matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_RESOURCE));
    }
    logger().exiting(CLASS_NAME, "preMatchFilter");
    return result;
}

bool KOVMSCSResource::isEligibleForKey(const KOVResourceKey& key)
{
    logger().entering(CLASS_NAME, "isEligibleForKey");
    const UnicodeString resourceClass = key.getResourceClass();
    bool result = false;
    if (Support::isPluginDomain(key)) {
        // A fixed key needs a node and a move group key must not have one, matching the keys that
        // getFixedResourceKey and getRelationKey build. "MSCS.FixedResource.Generic Service"
        // without a node is thus refused, as is a class with neither prefix or a key of another
        // domain.
        if (resourceClass.startsWith(FIXED_PREFIX)) {
            result = !key.getNodeName().isEmpty();
        } else if (resourceClass.startsWith(MOVE_GROUP_PREFIX)) {
            result = key.getNodeName().isEmpty();
        }
    }
    logger().exiting(CLASS_NAME, "isEligibleForKey");
    return result;
}

bool KOVMSCSResource::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const KOVMSCSFilter filter(criteria);
    bool result = passesGuards(filter);
    // Asked before any wrapper exists, so no resource type is known and only the class prefixes
    // can be compared. A false result spares the walk over the cluster's resources.
    if (result && filter.relationshipFilterSpecified()) {
        const KOVFilterCriteria resourceClass = filter.getFcResourceClass();
        result = !filter.fcResourceClassSpecified() ||
                 resourceClass.isPrefixMultipleValuesWithoutWildcard(MOVE_GROUP_PREFIX) ||
                 resourceClass.isPrefixMultipleValuesWithoutWildcard(FIXED_PREFIX);
    } else if (result) {
        result = oneViewPassesClassAndType(filter);
    }
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSResource::enumMatchingMSCSResources(std::list<KOVMSCSResource>& resources,
                                               const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingValues(KIND, resources, filter);
}

int KOVMSCSResource::enumMatchingMSCSResources(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingObjects<KOVMSCSResource>(KIND, objects, filter);
}

int KOVMSCSResource::enumMatchingMSCSResources(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
{
    return Support::enumMatchingByKeys<KOVMSCSResource>(KIND, objects, keys);
}

int KOVMSCSResource::enumAllMSCSResources(KOVMSCSObjectList& objects)
{
    return Support::enumAll<KOVMSCSResource>(KIND, objects);
}

int KOVMSCSResource::enumSupportedResourceClasses(std::list<UnicodeString>& classes)
{
    logger().entering(CLASS_NAME, "enumSupportedResourceClasses");
    // Reads the cluster's resource types, not its resources, so a type is reported even if no
    // resource uses it yet.
    const std::list<UnicodeString> types = KOVMSCS<KOVMSCSCluster>::getMSCSClusterEnumList(
        KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), CLUSTER_ENUM_RESTYPE);
    for (const UnicodeString& type : types) {
        classes.push_back(MOVE_GROUP_PREFIX + type);
        classes.push_back(FIXED_PREFIX + type);
    }
    logger().exiting(CLASS_NAME, "enumSupportedResourceClasses");
    // The number added by this call, whatever the list held before: three types give six classes.
    return static_cast<int>(2 * types.size());
}

void KOVMSCSResource::executeRequest(const KOVRequest& request)
{
    const char* const method = "executeRequest";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    const KOVResourceKey key = report.key();
    // The checks run from cheap to costly: the key's form, then the view, and only then the
    // cluster. invalidKey and refused do not return, so the code after each can rely on its check.
    if (!isEligibleForKey(key)) {
        report.invalidKey(method);
    }
    if (key.getResourceClass().startsWith(FIXED_PREFIX)) {
        logger().fine(CLASS_NAME, method, UnicodeString(u"Request not supported: ") + request.toString());
        report.refused(method, "Unsupported request", u"KOVZ0010E",
                       {request.getRequestName(), request.getUserID(), request.getComment()});
    }
    // Every name other than the online request leads to takeOffline. The choice is made before the
    // wrapper is built because it also picks the message id for a failure to open the resource.
    const bool online = request.getRequestName() == cc::REQUEST_ONLINE;
    // Building the wrapper opens the resource and reads its type, so it has to run inside guarded
    // for a missing resource to be reported against the request.
    KOVMSCSResource resource = report.guarded(method, "Resource not found: ", online ? u"KOVZ0004E" : u"KOVZ0005E",
                                              [&] { return KOVMSCSResource(request.getResourceName()); });
    if (online) {
        resource.bringOnline(request);
    } else {
        resource.takeOffline(request);
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSResource::bringOnline(const KOVRequest& request)
{
    const char* const method = "bringOnline";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    // The result is dropped on purpose, since openResourceHandle converts the name again. Run
    // here, outside guarded, a failing conversion keeps its own report and is not turned into
    // KOVZ0004E.
    clusterName(method);
    report.guarded(method, "Resource not found: ", u"KOVZ0004E", [&] { openResourceHandle(method); });
    // Results 0 and 997 both pass, so the message that follows says the cluster took the request,
    // not that the resource is online already.
    report.checkStateChange(method, OnlineClusterResource(hResource), "OnlineClusterResource", u"KOVZ0004E");
    report.accepted(method, u"KOVZ2001I");
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSResource::takeOffline(const KOVRequest& request)
{
    const char* const method = "takeOffline";
    logger().entering(CLASS_NAME, method);
    const KOVMSCSRequestReport report(CLASS_NAME, FILE_NAME, request);
    // The check comes before the handle is opened for the change, and a check that throws ends the
    // request as a failure. The resource is therefore not taken offline when the cluster cannot
    // say what depends on it.
    if (!report.guarded(method, "Resource not found: ", u"KOVZ0005E", [&] { return isEligibleForOffline(); })) {
        logger().fine(CLASS_NAME, method, "Offline request not allowed.");
        report.refused(method, "Offline request not allowed.", u"KOVZ0011E",
                       {request.getResourceName(), request.getUserID()});
    }
    // As in bringOnline, converted once outside guarded so that a failing conversion is not
    // reported as KOVZ0005E.
    clusterName(method);
    report.guarded(method, "Resource not found: ", u"KOVZ0005E", [&] { openResourceHandle(method); });
    report.checkStateChange(method, OfflineClusterResource(hResource), "OfflineClusterResource", u"KOVZ0005E");
    report.accepted(method, u"KOVZ2002I");
    logger().exiting(CLASS_NAME, method);
}

bool KOVMSCSResource::isEligibleForOffline()
{
    logger().entering(CLASS_NAME, "isEligibleForOffline");
    const UnicodeString own = getResourceName();
    // A cluster without a quorum resource has none to protect.
    const UnicodeString quorum = KOVMSCSPlugin::getMSCSPlugin()->getMSCSQuorumResourceName();
    // The question is whether the protected resource needs this one, not the reverse. If quorum Q
    // depends on disk D, the hull of Q holds Q and D, so both are refused, whereas a resource that
    // itself depends on Q is not in that hull and passes this test.
    bool eligible = quorum.isEmpty() || !isInHullOf(quorum, own);
    if (eligible) {
        // Looked up only if the quorum test has passed, as it may read the private properties of
        // every Generic Service resource. An empty name means that no resource runs the adapter's
        // service, so there is none to protect.
        const UnicodeString service = getAdapterServiceResourceName();
        eligible = service.isEmpty() || !isInHullOf(service, own);
    }
    logger().exiting(CLASS_NAME, "isEligibleForOffline");
    return eligible;
}

bool KOVMSCSResource::isInHullOf(const UnicodeString& root, const UnicodeString& name)
{
    // A resource lies in its own hull; answering that from the names alone saves opening the root
    // and walking its dependencies.
    if (Support::sameName(root, name)) {
        return true;
    }
    std::set<UnicodeString> hull;
    KOVMSCSResource(root).getDependencyHull(hull);
    // The set holds names as the cluster spelled them, so a plain lookup could miss one that
    // differs in spelling only. Each member is compared with sameName instead.
    return std::any_of(hull.begin(), hull.end(),
                       [&](const UnicodeString& member) { return Support::sameName(member, name); });
}

UnicodeString KOVMSCSResource::getAdapterServiceResourceName()
{
    const char* const method = "getAdapterServiceResourceName";
    logger().entering(CLASS_NAME, method);
    const UnicodeString serviceName = KOVMSCSPlugin::getMSCSPlugin()->getServiceName();
    // Thrown rather than returned as "", because isEligibleForOffline reads an empty result as no
    // service to protect and would let the request through.
    if (serviceName.isEmpty()) {
        const UnicodeString check(u"serviceName.isEmpty()");
        throw KOVMSCSObjectNotFoundException(CLASS_NAME, method, FILE_NAME, __LINE__, 0, UnicodeString(), check, 4012,
                                             KOVMSCSErrors::NATIVE_MESSAGE_PACKAGE,
                                             KOVMSCSErrors::NATIVE_MESSAGE_CLASS, u"KOVY0008E", {check});
    }
    KOVFilterCriteriaList filter;
    // The "Generic Service" type narrows the search to the resources whose ServiceName property is
    // then compared. A service hosted by a resource of another type is not found here.
    filter.add(KOVFilterCriteria(cc::FILTER_RESOURCE_CLASS, u"=", {MOVE_GROUP_PREFIX + u"Generic Service"}));
    std::list<KOVMSCSResource> services;
    enumMatchingMSCSResources(services, filter);
    UnicodeString name;
    for (const KOVMSCSResource& service : services) {
        // A candidate deleted since it was selected is no one's service.
        bool equal = false;
        // Works on a temporary copy: the listed wrapper is const, while the comparison has to open
        // a handle, which closes with the copy. If the resource is gone, equal keeps the false set
        // above and the search goes on.
        Support::ifStillThere(CLASS_NAME, method,
                              [&] { equal = KOVMSCSResource(service).isServiceNameEqual(serviceName); });
        if (equal) {
            name = service.getResourceName();
            break;
        }
    }
    logger().exiting(CLASS_NAME, method);
    return name;
}

bool KOVMSCSResource::isServiceNameEqual(const UnicodeString& serviceName)
{
    const char* const method = "isServiceNameEqual";
    logger().entering(CLASS_NAME, method);
    KOVMSCSPropertyMap map;
    try {
        openResourceHandle(method);
        KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(hResource, map);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
    // A resource without this property is simply not equal; its absence is no error.
    const auto entry = map.find(u"ServiceName");
    // Windows service names ignore case, so the adapter's own resource is
    // protected however its service name is written.
    const bool equal = entry != map.end() && Support::sameName(entry->second, serviceName);
    logger().exiting(CLASS_NAME, method);
    return equal;
}

// Asks the cluster on every call and caches nothing, because a group can change while the wrapper
// lives. A failure is traced and thrown on.
UnicodeString KOVMSCSResource::getOwningGroupName()
{
    const char* const method = "getOwningGroupName";
    logger().entering(CLASS_NAME, method);
    UnicodeString groupName;
    try {
        openResourceHandle(method);
        groupName = KOVMSCS<KOVMSCSResource>::getOwningGroupName(hResource);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
    logger().exiting(CLASS_NAME, method);
    return groupName;
}

// One walk of a dependency hull, depth first in the cluster's order, with
// names compared as the cluster does (folded). Each resource's dependencies
// are read from the cluster once and each resource is walked once: its count
// is kept when its walk ends and reused wherever it is reached again, so the
// walk costs resources plus dependencies on any shape. A dependency that
// leads back onto the path walked (a loop, which the cluster refuses but its
// state may show mid-change) is not followed and counts nothing; a count
// inside a loop is thus the one of its first walk. The path is kept in a
// list of its own, not on the call stack, so a long chain cannot exhaust it.
struct KOVMSCSResource::HullWalk {
    // A resource on the path: what is left of its dependencies, and its
    // count so far.
    struct Step {
        // The folded name, which identifies the resource in all the lookup tables here.
        UnicodeString key;
        // Both iterators point into a list inside the dependencies map. They stay valid as the map
        // grows, because std::map does not move its elements on insertion.
        std::list<UnicodeString>::const_iterator next;
        std::list<UnicodeString>::const_iterator end;
        // Starts at 1 for the resource itself and grows by the count of each dependency as that
        // becomes known.
        int count;
    };

    // The caller's set, which is added to and not cleared. It holds names as spelled, root
    // included.
    std::set<UnicodeString>& hull;
    std::map<UnicodeString, std::list<UnicodeString>> dependencies;
    // Finished counts only. A resource still on the path has no entry yet, which is how walk tells
    // a shared dependency from a loop.
    std::map<UnicodeString, int> counts;
    // The same keys as in path, kept as a set so that looking for a loop does not search the whole
    // path.
    std::set<UnicodeString> onPath;
    std::vector<Step> path;

    // Counts are sums of counts along shared paths and grow as 2^depth on a
    // ladder; they stop at the largest int.
    static int saturatedSum(int a, int b)
    {
        // Compared by subtraction, as a + b could itself overflow. The counts passed in are at
        // least 1, so the subtraction stays in range. With a = 2147483600 and b = 100 the limit is
        // 2147483547, so the result is 2147483647.
        return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
    }

    int walk(const UnicodeString& root)
    {
        // Say A depends on B and C, and both depend on D. D ends with 1 and B with 2; C finds D
        // counted and also ends with 2, so A ends with 1 + 2 + 2 = 5 while the hull holds four
        // names. The count thus weighs shared dependencies once for each way they are reached,
        // unlike the size of the set.
        hull.insert(root);
        enter(root, UnicodeString(root).foldCase());
        int finished = 0;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.end) {
                // Overwritten each time a resource ends. The root is the last to leave the path,
                // so its count is what remains.
                finished = leave();
                continue;
            }
            // The iterator moves on before the dependency is entered, so the walk resumes behind
            // it later. After enter the step reference must not be used, since push_back may move
            // the path's elements; the name refers into the dependencies map and stays valid.
            const UnicodeString& name = *step.next++;
            hull.insert(name);
            const UnicodeString key = UnicodeString(name).foldCase();
            const auto counted = counts.find(key);
            // A finished resource adds its stored count at once. A new one is entered and adds its
            // count in leave. One still on the path does neither: with A on B and B on A, B ends
            // with 1 and A with 2.
            if (counted != counts.end()) {
                step.count = saturatedSum(step.count, counted->second);
            } else if (onPath.count(key) == 0) {
                enter(name, key);
            }
        }
        return finished;
    }

    void enter(const UnicodeString& name, const UnicodeString& key)
    {
        const std::list<UnicodeString>& names = dependenciesOf(name, key);
        onPath.insert(key);
        // The new step becomes the top of the path, so its dependencies are worked through before
        // the rest of the one below.
        path.push_back(Step{key, names.begin(), names.end(), 1});
    }

    // Ends the walk of the resource on top of the path; returns its count,
    // which is added to the one below it.
    int leave()
    {
        // Copied, because pop_back destroys the element and its key and count are still needed.
        const Step done = path.back();
        path.pop_back();
        onPath.erase(done.key);
        counts.emplace(done.key, done.count);
        if (!path.empty()) {
            path.back().count = saturatedSum(path.back().count, done.count);
        }
        return done.count;
    }

    const std::list<UnicodeString>& dependenciesOf(const UnicodeString& name, const UnicodeString& key)
    {
        auto read = dependencies.find(key);
        if (read == dependencies.end()) {
            // The temporary wrapper opens the resource only for this read and closes it at the end
            // of the statement; the names are stored by value. A resource that vanished in between
            // throws and ends the whole walk.
            read = dependencies.emplace(key, KOVMSCSResource(name).readDependencyNames()).first;
        }
        return read->second;
    }
};

int KOVMSCSResource::getDependencyHull(std::set<UnicodeString>& hull)
{
    logger().entering(CLASS_NAME, "getDependencyHull");
    // The initialisers follow the order of the members: the caller's set, then four empty tables.
    // Reordering the members changes what they mean. The root's dependencies are stored under its
    // folded name in advance, so dependenciesOf finds them and builds no second wrapper for the
    // root.
    HullWalk walk{hull, {}, {}, {}, {}};
    // The wrapper's own handle reads its dependencies.
    walk.dependencies.emplace(UnicodeString(getResourceName()).foldCase(), readDependencyNames());
    const int count = walk.walk(getResourceName());
    logger().exiting(CLASS_NAME, "getDependencyHull");
    return count;
}

std::list<UnicodeString> KOVMSCSResource::readDependencyNames()
{
    // Traced under the name of the public operation this read belongs to.
    const char* const method = "getDependencyHull";
    try {
        openResourceHandle(method);
        return KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(hResource, CLUSTER_RESOURCE_ENUM_DEPENDS);
    } catch (const KOVNativeException& e) {
        logger().exception(CLASS_NAME, method, e);
        throw;
    }
}

KOVMSCSResource KOVMSCSResource::createResource(const UnicodeString& name, const UnicodeString& type,
                                                const UnicodeString& groupName)
{
    const char* const method = "createResource";
    logger().entering(CLASS_NAME, method);
    // All three names are converted before the group is opened, so a failing conversion leaves no
    // handle behind. The strings stay alive because the calls below get pointers into them.
    const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, name);
    const std::u16string wideType = Support::toClusterName(CLASS_NAME, method, type);
    const std::u16string wideGroup = Support::toClusterName(CLASS_NAME, method, groupName);
    HGROUP group = KOVMSCS<KOVMSCSGroup>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideGroup.c_str()));
    const HRESOURCE created = CreateClusterResource(group, toWCHAR(wideName.c_str()), toWCHAR(wideType.c_str()), 0);
    // Fetched right after the creation, because closing the group is another Windows call and may
    // replace the thread's last error. The value is used only if no handle came back.
    const DWORD code = GetLastError();
    Support::closeQuietly<KOVMSCSGroup>(group, CLASS_NAME, method);
    if (created == nullptr) {
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, code, "CreateClusterResource",
                                           4012, false);
    }
    // The creation handle is not handed to the wrapper. The wrapper opens the new resource by
    // name, which also reads the type as the cluster reports it.
    KOVMSCS<KOVMSCSResource>::close(created);
    KOVMSCSResource resource(name);
    logger().exiting(CLASS_NAME, method);
    return resource;
}

void KOVMSCSResource::setPossibleNodes(const std::list<UnicodeString>& nodeNames)
{
    const char* const method = "setPossibleNodes";
    logger().entering(CLASS_NAME, method);
    openResourceHandle(method);
    // Starts as the list of all current owners and is reduced to the unwanted ones. With current
    // owners N1 and N2 and wanted N2 and N3, N2 is struck out, N3 goes to toAdd and N1 remains, so
    // N3 is added and then N1 removed. An owner that stays is not touched.
    std::list<UnicodeString> toRemove =
        KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(hResource, CLUSTER_RESOURCE_ENUM_NODES);
    std::list<UnicodeString> toAdd;
    for (const UnicodeString& wanted : nodeNames) {
        const auto current = std::find_if(toRemove.begin(), toRemove.end(),
                                          [&](const UnicodeString& owner) { return Support::sameName(owner, wanted); });
        if (current == toRemove.end()) {
            toAdd.push_back(wanted);
        } else {
            toRemove.erase(current);
        }
    }
    // Adding first never leaves the resource without a possible owner.
    for (const UnicodeString& nodeName : toAdd) {
        changeOwner(nodeName, AddClusterResourceNode, "AddClusterResourceNode", method);
    }
    for (const UnicodeString& nodeName : toRemove) {
        changeOwner(nodeName, RemoveClusterResourceNode, "RemoveClusterResourceNode", method);
    }
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSResource::changeOwner(const UnicodeString& nodeName, DWORD (WINAPI* change)(HRESOURCE, HNODE),
                                  const char* function, const char* method)
{
    // Serves both adding and removing, as the two Windows functions share one signature. hResource
    // must be open already, which setPossibleNodes sees to. The scoped handle closes the node on
    // every way out.
    const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, nodeName);
    const KOVMSCSScopedHandle<HNODE> node(
        KOVMSCS<KOVMSCSNode>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideName.c_str())),
        CloseClusterNode);
    const DWORD result = change(hResource, node.get());
    if (result != ERROR_SUCCESS) {
        // Ends setPossibleNodes at the first change that fails; the changes made before it stay in
        // force.
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, function, 4012, false);
    }
}

void KOVMSCSResource::setCommonProperties()
{
    const char* const method = "setCommonProperties";
    logger().entering(CLASS_NAME, method);
    KOVMSCSPropertyListWriter list;
    // The values are fixed and the same for each resource, and all four go to the cluster in one
    // call.
    list.addDword(u"RestartAction", 0)
        .addDword(u"RestartThreshold", 0)
        .addDword(u"RestartPeriod", 0xFFFFFFFF)
        .addDword(u"RetryPeriodOnFailure", 0xFFFFFFFF);
    setProperties(CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES, list, method);
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSResource::setPrivateProperties(const KOVPropertyList& properties)
{
    const char* const method = "setPrivateProperties";
    logger().entering(CLASS_NAME, method);
    UnicodeString commandLine;
    UnicodeString currentDirectory;
    UnicodeString interactWithDesktop;
    // Picks out three known names by exact comparison and ignores the rest; if a name occurs
    // twice, the later value counts. The two texts start empty and are written even if the list
    // lacks them, so a caller passes every value it wants to keep.
    for (const KOVProperty& property : properties) {
        const UnicodeString name = property.getName();
        if (name == u"CommandLine") {
            commandLine = property.getValue();
        } else if (name == u"CurrentDirectory") {
            currentDirectory = property.getValue();
        } else if (name == u"InteractWithDesktop") {
            interactWithDesktop = property.getValue();
        }
    }
    const std::u16string wideCommandLine = Support::toClusterName(CLASS_NAME, method, commandLine);
    const std::u16string wideDirectory = Support::toClusterName(CLASS_NAME, method, currentDirectory);
    // The value is a signed 32-bit number in the list's DWORD entry.
    const auto interact =
        static_cast<int32_t>(KOVUnicodeStringUtils::createLongFromUnicodeString(interactWithDesktop));
    KOVMSCSPropertyListWriter list;
    // The cast to DWORD keeps the bits of a negative number: -1 is written as 0xFFFFFFFF.
    list.addString(u"CommandLine", wideCommandLine)
        .addString(u"CurrentDirectory", wideDirectory)
        .addDword(u"InteractWithDesktop", static_cast<DWORD>(interact));
    setProperties(CLUSCTL_RESOURCE_SET_PRIVATE_PROPERTIES, list, method);
    logger().exiting(CLASS_NAME, method);
}

void KOVMSCSResource::setProperties(DWORD controlCode, KOVMSCSPropertyListWriter& list, const char* method)
{
    // Opens the resource if no earlier call has. The control code alone decides whether the list
    // is stored as common or private properties, so it has to fit the entries. No output is
    // expected, hence the empty output buffer.
    openResourceHandle(method);
    const DWORD result =
        ClusterResourceControl(hResource, nullptr, controlCode, list.getData(), list.getSize(), nullptr, 0, nullptr);
    if (result != ERROR_SUCCESS) {
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, method, FILE_NAME, __LINE__, result, "ClusterResourceControl",
                                           4012, false);
    }
}
