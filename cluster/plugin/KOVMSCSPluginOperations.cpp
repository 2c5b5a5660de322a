// The plug-in's enumerations, requests and creation: each selects cluster
// objects through the wrappers and lets them publish themselves.
#include <list>

#include "KOVMSCS.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSResource.h"
#include "KOVStateConstants.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSPluginN";
const UnicodeString MOVE_GROUP_PREFIX(u"MSCS.MoveGroup.");

// Keeps the resources of that resource type only.
void keepResourceType(KOVResourceList& resources, const UnicodeString& resourceType)
{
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
        KOVResourceList published;
        try {
            Wrapper(name).toKOVResourceList(published, KOVFilterCriteriaList());
        } catch (const KOVMSCSObjectNotFoundException&) {
            continue;
        }
        resources.splice(resources.end(), published);
    }
    return resources;
}

KOVResourceList groupMembers(const KOVResourceKey& key)
{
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
        interfaceNames.push_back(UnicodeString(name.data(), static_cast<int32_t>(name.size())));
    }
    return publishedMembers<KOVMSCSNetInterface>(interfaceNames);
}

KOVResourceList moveGroupResourceMembers(const KOVResourceKey& key)
{
    KOVMSCSObjectList objects;
    objects.add(KOVMSCS<KOVMSCSResource>::getMSCSObject(key.getResourceName()));
    KOVResourceList resources;
    objects.toKOVResourceList(resources, KOVFilterCriteriaList());
    // Its fixed views, one per possible owner node.
    keepResourceType(resources, KOVStateConstants::TYPE_RESOURCE);
    return resources;
}

} // namespace

const KOVResourceList KOVMSCSPlugin::enumResByFilter(const KOVFilterCriteriaList& criteria) const
{
    logger.entering(CLASS_NAME, "enumResByFilter");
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
    resources.remove_if([&keys](const KOVResource& resource) { return !resource.matchResourceKeys(keys); });
    logger.exiting(CLASS_NAME, "enumResByKey");
    return resources;
}

const KOVResourceList KOVMSCSPlugin::enumerateGroupMembers(const KOVResourceKeyList& keys) const
{
    logger.entering(CLASS_NAME, "enumerateGroupMembers");
    if (keys.empty()) {
        return KOVResourceList();
    }
    const KOVResourceKey& key = keys.front();
    KOVResourceList members;
    if (KOVMSCSGroup::isEligibleForKey(key)) {
        members = groupMembers(key);
    } else if (KOVMSCSNetwork::isEligibleForKey(key)) {
        members = networkMembers(key);
    } else if (KOVMSCSResource::isEligibleForKey(key) && key.getResourceClass().startsWith(MOVE_GROUP_PREFIX)) {
        members = moveGroupResourceMembers(key);
    }
    logger.exiting(CLASS_NAME, "enumerateGroupMembers");
    return members;
}

// PENDING: served once the relationship classes, requests and creation of the wrappers exist.
namespace {
[[noreturn]] void notServed(const char* method)
{
    throw KOVNativeException(CLASS_NAME, method, __FILE__, __LINE__, method, 4012, u"com.norvak.kov.natplugin.nls",
                             u"KOVNativeMessages", u"KOVY0006E", std::list<UnicodeString>{UnicodeString(method, -1, US_INV)});
}
} // namespace

const KOVRelationList KOVMSCSPlugin::enumRelByFilter(const KOVFilterCriteriaList&) const { notServed("enumRelByFilter"); }
void KOVMSCSPlugin::executeRequest(const KOVRequestList&) const { notServed("executeRequest"); }
const KOVResourceList KOVMSCSPlugin::createResources(const KOVResourceList&) const { notServed("createResources"); }
