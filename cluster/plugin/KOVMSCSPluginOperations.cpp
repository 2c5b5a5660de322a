// The plug-in's enumerations, requests and creation: each selects cluster
// objects through the wrappers and lets them publish themselves.
#include <algorithm>
#include <list>

#include "KOVMSCS.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSDependsOn.h"
#include "KOVMSCSErrors.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSHasMemberGroup.h"
#include "KOVMSCSHasMemberNetwork.h"
#include "KOVMSCSHasPossibleOwnerRes.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVMSCSOwnsNetInterface.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSResource.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVStateConstants.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSPluginN";
// The final dot belongs to the prefix; what follows it is the cluster's resource type.
// "MSCS.MoveGroup.Generic Service" therefore stands for the type "Generic Service".
const UnicodeString MOVE_GROUP_PREFIX(u"MSCS.MoveGroup.");
const UnicodeString ALL_EVENT_RELATIONS(u"ALL_EVENT_RELATIONS");

// Keeps the resources of that resource type only.
void keepResourceType(KOVResourceList& resources, const UnicodeString& resourceType)
{
    // Removes in place, so the remaining resources keep their order. Callers choose with it
    // between the fixed and the move-group views that a cluster resource publishes.
    resources.remove_if([&resourceType](const KOVResource& resource) {
        return resource.getResourceType() != resourceType;
    });
}

// What the members publish; a member that vanished since it was listed is
// left out, as the enumerations by key leave out vanished objects.
template <class Wrapper, class Names>
KOVResourceList publishedMembers(const Names& names)
{
    KOVResourceList resources;
    for (const auto& name : names) {
        // Each member publishes into a list of its own, so one that vanishes halfway leaves
        // nothing behind in the result.
        KOVResourceList published;
        try {
            Wrapper(name).toKOVResourceList(published, KOVFilterCriteriaList());
        } catch (const KOVMSCSObjectNotFoundException&) {
            // Only the not-found exception is passed over; a different failure ends the whole
            // enumeration.
            continue;
        }
        // Splicing moves the entries to the end without copying them, so the result follows the
        // order of the names.
        resources.splice(resources.end(), published);
    }
    return resources;
}

KOVResourceList groupMembers(const KOVResourceKey& key)
{
    // The group itself is fetched outside the handling of vanished members, so an exception raised
    // for it reaches the caller.
    KOVMSCSGroup group = KOVMSCS<KOVMSCSGroup>::getMSCSObject(key.getResourceName());
    KOVResourceList resources = publishedMembers<KOVMSCSResource>(group.enumGroupMemberNames());
    // The move-group views of the members.
    keepResourceType(resources, KOVStateConstants::TYPE_RESOURCE_GROUP);
    return resources;
}

KOVResourceList networkMembers(const KOVResourceKey& key)
{
    const KOVMSCSNetwork network = KOVMSCS<KOVMSCSNetwork>::getMSCSObject(key.getResourceName());
    const std::list<std::u16string> names = network.enumGroupMembers();
    std::list<UnicodeString> interfaceNames;
    for (const std::u16string& name : names) {
        // The network lists its members as std::u16string while the other names here are ICU
        // strings. The length is passed along, and cast because ICU counts in 32 bits.
        interfaceNames.push_back(UnicodeString(name.data(), static_cast<int32_t>(name.size())));
    }
    return publishedMembers<KOVMSCSNetInterface>(interfaceNames);
}

KOVResourceList moveGroupResourceMembers(const KOVResourceKey& key)
{
    KOVMSCSObjectList objects;
    objects.add(KOVMSCS<KOVMSCSResource>::getMSCSObject(key.getResourceName()));
    KOVResourceList resources;
    // The empty criteria let the resource publish its views without a filter; the selection by
    // type follows below.
    objects.toKOVResourceList(resources, KOVFilterCriteriaList());
    // Its fixed views, one per possible owner node.
    keepResourceType(resources, KOVStateConstants::TYPE_RESOURCE);
    return resources;
}

// No kind serves the key: KOVY0011E with the key's name, class, domain and node.
[[noreturn]] void refuseKey(const KOVResourceKey& key, const char* method)
{
    const UnicodeString trace = UnicodeString(u"Invalid resource key: ") + key.toString();
    KOVNativeLogger& nativeLogger = KOVNativeLogger::getNativeLogger();
    nativeLogger.fine(CLASS_NAME, method, trace);
    nativeLogger.fine(CLASS_NAME, method, key.toString());
    // The method name is that of the calling operation, whereas file and line are those of this
    // throw.
    throw KOVNativeException(CLASS_NAME, method, __FILE__, __LINE__, trace, 4012,
                             KOVMSCSErrors::NATIVE_MESSAGE_PACKAGE, KOVMSCSErrors::NATIVE_MESSAGE_CLASS, u"KOVY0011E",
                             std::list<UnicodeString>{key.getResourceName(), key.getResourceClass(),
                                                      key.getDomainName(), key.getNodeName()});
}

// A new group named like the resource, preferring the resource's node, and
// in it the cluster resource of the type that the class names. A resource
// that names no type or no node is refused before anything is created.
void createResource(const KOVResource& resource)
{
    // The key is built only for the refusal, whose message names its parts.
    const KOVResourceKey key(resource.getDomainName(), resource.getNodeName(), resource.getResourceName(),
                             resource.getResourceClass());
    const UnicodeString resourceClass = resource.getResourceClass();
    // The three tests cover a class outside the move-group form, a class that ends right after the
    // prefix, and a missing node. A bare "MSCS.MoveGroup." has 15 units, the same as the prefix,
    // so it passes the first test and is refused by the second.
    if (!resourceClass.startsWith(MOVE_GROUP_PREFIX) || resourceClass.length() == MOVE_GROUP_PREFIX.length() ||
        resource.getNodeName().isEmpty()) {
        refuseKey(key, "createResources");
    }
    const std::list<UnicodeString> nodes{resource.getNodeName()};
    // The group is created first because the resource is placed in it by name; group and resource
    // share that name. The same single node then becomes the group's preferred node and the
    // resource's possible node.
    KOVMSCSGroup group = KOVMSCSGroup::createGroup(resource.getResourceName());
    group.setPreferredNodes(nodes);
    group.setCommonProperties();
    // Takes the text from index 15 to the end, which the test above has shown not to be empty.
    const UnicodeString resourceType(resourceClass, MOVE_GROUP_PREFIX.length());
    KOVMSCSResource created =
        KOVMSCSResource::createResource(resource.getResourceName(), resourceType, resource.getResourceName());
    created.setPossibleNodes(nodes);
    created.setCommonProperties();
    created.setPrivateProperties(resource.getProperties());
}

} // namespace

const KOVResourceList KOVMSCSPlugin::enumResByFilter(const KOVFilterCriteriaList& criteria) const
{
    logger.entering(CLASS_NAME, "enumResByFilter");
    // Works in two steps: each kind adds its matching cluster objects to one shared list, then the
    // list publishes them. The criteria are passed again in the second step because one object can
    // publish several resources.
    KOVMSCSObjectList objects;
    KOVResourceList resources;
    KOVMSCSGroup::enumMatchingMSCSGroups(objects, criteria);
    KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(objects, criteria);
    KOVMSCSNetwork::enumMatchingMSCSNetworks(objects, criteria);
    KOVMSCSNode::enumMatchingMSCSNodes(objects, criteria);
    KOVMSCSResource::enumMatchingMSCSResources(objects, criteria);
    objects.toKOVResourceList(resources, criteria);
    logger.exiting(CLASS_NAME, "enumResByFilter");
    return resources;
}

const KOVResourceList KOVMSCSPlugin::enumResByKey(const KOVResourceKeyList& keys) const
{
    logger.entering(CLASS_NAME, "enumResByKey");
    KOVMSCSObjectList objects;
    KOVResourceList resources;
    KOVMSCSGroup::enumMatchingMSCSGroups(objects, keys);
    KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(objects, keys);
    KOVMSCSNetwork::enumMatchingMSCSNetworks(objects, keys);
    KOVMSCSNode::enumMatchingMSCSNodes(objects, keys);
    KOVMSCSResource::enumMatchingMSCSResources(objects, keys);
    objects.toKOVResourceList(resources, KOVFilterCriteriaList());
    // The keys selected whole cluster objects, and these were published without criteria. An
    // object can have several views, such as one per possible owner node, so the views that match
    // none of the keys are dropped here.
    resources.remove_if([&keys](const KOVResource& resource) { return !resource.matchResourceKeys(keys); });
    logger.exiting(CLASS_NAME, "enumResByKey");
    return resources;
}

const KOVResourceList KOVMSCSPlugin::enumerateGroupMembers(const KOVResourceKeyList& keys) const
{
    logger.entering(CLASS_NAME, "enumerateGroupMembers");
    // This test must precede front(), which is undefined on an empty list.
    if (keys.empty()) {
        return KOVResourceList();
    }
    // Only the first key is used; further keys have no effect.
    const KOVResourceKey& key = keys.front();
    KOVResourceList members;
    if (KOVMSCSGroup::isEligibleForKey(key)) {
        members = groupMembers(key);
    } else if (KOVMSCSNetwork::isEligibleForKey(key)) {
        // A cluster resource has members only under its move-group class, so the branch below
        // tests the class as well. A key that fits none of the branches gives an empty list, where
        // executeRequest() would throw.
        members = networkMembers(key);
    } else if (KOVMSCSResource::isEligibleForKey(key) && key.getResourceClass().startsWith(MOVE_GROUP_PREFIX)) {
        members = moveGroupResourceMembers(key);
    }
    logger.exiting(CLASS_NAME, "enumerateGroupMembers");
    return members;
}

const KOVRelationList KOVMSCSPlugin::enumRelByFilter(const KOVFilterCriteriaList& criteria) const
{
    logger.entering(CLASS_NAME, "enumRelByFilter");
    // The criteria are const, so a copy is taken from which the marker can be erased. The relation
    // kinds then see only the real criteria.
    KOVFilterCriteriaList copy(criteria);
    // The first such criterion only asks for the relations that events report.
    const auto eventRelations = std::find_if(copy.begin(), copy.end(), [](const KOVFilterCriteria& criterion) {
        return criterion.getName() == ALL_EVENT_RELATIONS;
    });
    // Must be settled before the erase, which invalidates the iterator. It decides below between
    // three relation kinds with the marker and all five without it.
    const bool onlyEventRelations = eventRelations != copy.end();
    if (onlyEventRelations) {
        copy.erase(eventRelations);
    }
    KOVMSCSRelationshipList relationships;
    if (!onlyEventRelations) {
        KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes(relationships, copy);
        KOVMSCSOwnsNetInterface::enumMatchingMSCSOwnsNetInterface(relationships, copy);
    }
    KOVMSCSHasMemberGroup::enumMatchingMSCSHasMemberGroup(relationships, copy);
    KOVMSCSDependsOn::enumMatchingMSCSDependsOn(relationships, copy);
    KOVMSCSHasMemberNetwork::enumMatchingMSCSHasMemberNetwork(relationships, copy);
    KOVRelationList relations;
    // The reduced copy is used here too, so the marker does not act as a filter on the published
    // relations.
    relationships.toKOVRelationList(relations, copy);
    logger.exiting(CLASS_NAME, "enumRelByFilter");
    return relations;
}

void KOVMSCSPlugin::executeRequest(const KOVRequestList& requests) const
{
    logger.entering(CLASS_NAME, "executeRequest");
    // Requests run one after the other in list order, and the first kind that is eligible for the
    // key takes the request. An exception ends the loop: the requests before it have already been
    // handed over, and those after it are not started.
    for (const KOVRequest& request : requests) {
        const KOVResourceKey key(request.getDomainName(), request.getNodeName(), request.getResourceName(),
                                 request.getResourceClass());
        if (KOVMSCSGroup::isEligibleForKey(key)) {
            KOVMSCSGroup::executeRequest(request);
        } else if (KOVMSCSNetInterface::isEligibleForKey(key)) {
            KOVMSCSNetInterface::executeRequest(request);
        } else if (KOVMSCSNetwork::isEligibleForKey(key)) {
            KOVMSCSNetwork::executeRequest(request);
        } else if (KOVMSCSNode::isEligibleForKey(key)) {
            KOVMSCSNode::executeRequest(request);
        } else if (KOVMSCSResource::isEligibleForKey(key)) {
            KOVMSCSResource::executeRequest(request);
        } else {
            refuseKey(key, "executeRequest");
        }
    }
    logger.exiting(CLASS_NAME, "executeRequest");
}

const KOVResourceList KOVMSCSPlugin::createResources(const KOVResourceList& resources) const
{
    logger.entering(CLASS_NAME, "createResources");
    for (const KOVResource& resource : resources) {
        createResource(resource);
    }
    logger.exiting(CLASS_NAME, "createResources");
    // The list is empty whatever was created; success shows only in the absence of an exception.
    return KOVResourceList();
}
