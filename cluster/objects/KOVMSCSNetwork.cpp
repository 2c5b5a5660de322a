#include "KOVMSCSNetwork.h"

#include <utility>

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSStateMapper.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVStateConstants.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSNetworkN";
const char* const FILE_NAME = "KOVMSCSNetwork";
// Shared by the filter, key and unfiltered enumerations, so they agree on the object type and on
// propagating when an object has vanished.
const Support::Enumeration KIND{CLUSTER_ENUM_NETWORK, CLASS_NAME, "enumMatchingMSCSNetworks", "enumAllMSCSNetworks",
                                Support::OnVanished::propagate};
const UnicodeString NETWORK_CLASS(u"MSCS.Network");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// A network is the forward end of its membership relations.
bool passesGuards(const KOVMSCSFilter& filter)
{
    return !filter.fcUnsupportedSpecified() && !filter.resourceRequestListSpecified() &&
           (!filter.relationshipFilterSpecified() ||
            (filter.getFcRelationType().matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_GROUP_MEMBERSHIP) &&
             filter.getFcRelationDirection().matchMultipleValuesWithoutWildcard(
                 cc::FILTER_VALUE_DIRECTION_FORWARD)));
}

HNETWORK openNetwork(const UnicodeString& name, const char* method)
{
    const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, name);
    return OpenClusterNetwork(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideName.c_str()));
}

// A network deleted since it was named is not found, as the other kinds'
// opens report it; one that cannot be opened for another reason gives no
// handle.
HNETWORK openExistingNetwork(const UnicodeString& name, const char* method)
{
    const auto wideName = Support::toClusterName(CLASS_NAME, method, name);
    try {
        return KOVMSCS<KOVMSCSNetwork>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideName.c_str()));
    } catch (const KOVMSCSObjectNotFoundException&) {
        throw;
    } catch (const KOVMSCSException&) {
        return nullptr;
    }
}

} // namespace

KOVMSCSNetwork::KOVMSCSNetwork() { initKOVMSCSNetwork(); }

KOVMSCSNetwork::KOVMSCSNetwork(const WCHAR* name) : KOVMSCSObject(name) { initKOVMSCSNetwork(); }

KOVMSCSNetwork::KOVMSCSNetwork(const UnicodeString& name) : KOVMSCSObject(name) { initKOVMSCSNetwork(); }

KOVMSCSNetwork::KOVMSCSNetwork(const KOVMSCSNetwork& other) = default;

// Assigning the base part covers the whole object as long as this class has no data members of its
// own.
KOVMSCSNetwork& KOVMSCSNetwork::operator=(const KOVMSCSNetwork& other)
{
    logger().entering(CLASS_NAME, "operator=");
    KOVMSCSObject::operator=(other);
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSNetwork::~KOVMSCSNetwork() = default;

// The node name is left empty because a network is not tied to a single node. Both
// isEligibleForKey and isEligibleForFilter expect this, so a node name set here would make
// published keys fail those tests.
void KOVMSCSNetwork::initKOVMSCSNetwork()
{
    resourceKey.setNodeName(UnicodeString());
    resourceKey.setResourceClass(NETWORK_CLASS);
}

KOVMSCSBase* KOVMSCSNetwork::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSNetwork(*this)");
}

int KOVMSCSNetwork::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    const char* const method = "toKOVResourceList";
    logger().entering(CLASS_NAME, method);
    // Stays in force when the open fails, so the network is still published, as unavailable.
    CLUSTER_NETWORK_STATE state = ClusterNetworkUnavailable;
    KOVMSCSPropertyMap map;
    {
        // The handle is closed at the end of this block, before the resource is assembled. Common
        // and private properties go into the same map.
        const KOVMSCSScopedHandle<HNETWORK> network(openNetwork(getResourceName(), method), CloseClusterNetwork);
        if (network.get() != nullptr) {
            state = KOVMSCS<KOVMSCSNetwork>::getState(network.get());
            KOVMSCS<KOVMSCSNetwork>::getMSCSCommonProperties(network.get(), map);
            KOVMSCS<KOVMSCSNetwork>::getMSCSPrivateProperties(network.get(), map);
        }
    }
    KOVResource resource =
        Support::newResource(resourceKey, Support::mapStates(0, state, KOVMSCSStateMapper::NETWORK));
    resource.setDesiredDefaultState(KOVStateConstants::DESIRED_NO_CHANGE);
    resource.setDesiredState(KOVStateConstants::DESIRED_NO_CHANGE);
    // Comes before the conversion to a property list, as both steps work on the same map.
    resource.setDescription(Support::takeDescription(map));
    resource.setDisplayString(getResourceName());
    // preMatchFilter passes this same type to preMatchOwnKey, and isEligibleForFilter compares
    // against it. All three have to agree, or a filter on the type would reject networks that are
    // published with it.
    resource.setResourceType(KOVStateConstants::TYPE_RESOURCE_GROUP);
    resource.setGroupClass(KOVStateConstants::GROUP_CLASS_COLLECTION);
    KOVPropertyList properties;
    KOVMSCS<KOVMSCSNetwork>::toKOVPropertyList(map, properties);
    resource.setProperties(properties);
    const int count = Support::appendIfMatches(resources, std::move(resource), filter);
    logger().exiting(CLASS_NAME, method);
    return count;
}

// The cheap shared guards come first; the object's own key is compared only when they pass.
bool KOVMSCSNetwork::preMatchFilter(const KOVFilterCriteriaList& criteria) const
{
    logger().entering(CLASS_NAME, "preMatchFilter");
    const KOVMSCSFilter filter(criteria);
    const bool result = passesGuards(filter) && preMatchOwnKey(filter, KOVStateConstants::TYPE_RESOURCE_GROUP);
    logger().exiting(CLASS_NAME, "preMatchFilter");
    return result;
}

KOVResourceKey KOVMSCSNetwork::getRelationKey() const { return resourceKey; }

// An empty node name is required, so a key that has the network class but names a node is
// rejected.
bool KOVMSCSNetwork::isEligibleForKey(const KOVResourceKey& key)
{
    logger().entering(CLASS_NAME, "isEligibleForKey");
    const bool result =
        Support::isPluginDomain(key) && key.getResourceClass() == NETWORK_CLASS && key.getNodeName().isEmpty();
    logger().exiting(CLASS_NAME, "isEligibleForKey");
    return result;
}

bool KOVMSCSNetwork::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const KOVMSCSFilter filter(criteria);
    // A node criterion has to match the empty node name of a network. A filter that asks solely
    // for node N1 therefore excludes networks before any of them is enumerated.
    bool result = passesGuards(filter) && (!filter.fcResourceNodeSpecified() ||
                                           filter.getFcResourceNode().matchMultipleValuesWithoutWildcard(UnicodeString()));
    // Relationship filters need a class match without wildcards and leave the resource type
    // untested. Plain resource filters may use wildcards for the class and must also fit the group
    // type if they specify one.
    if (result && filter.relationshipFilterSpecified()) {
        result = !filter.fcResourceClassSpecified() ||
                 filter.getFcResourceClass().matchMultipleValuesWithoutWildcard(NETWORK_CLASS);
    } else if (result) {
        result = (!filter.fcResourceClassSpecified() ||
                  filter.getFcResourceClass().matchMultipleValuesWithWildcard(NETWORK_CLASS)) &&
                 (!filter.fcResourceTypeSpecified() || filter.getFcResourceType().matchMultipleValuesWithSimpleWildcard(
                                                           KOVStateConstants::TYPE_RESOURCE_GROUP));
    }
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSNetwork::enumMatchingMSCSNetworks(std::list<KOVMSCSNetwork>& networks, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingValues(KIND, networks, filter);
}

int KOVMSCSNetwork::enumMatchingMSCSNetworks(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingObjects<KOVMSCSNetwork>(KIND, objects, filter);
}

// Takes keys rather than criteria to select the networks.
int KOVMSCSNetwork::enumMatchingMSCSNetworks(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
{
    return Support::enumMatchingByKeys<KOVMSCSNetwork>(KIND, objects, keys);
}

int KOVMSCSNetwork::enumAllMSCSNetworks(KOVMSCSObjectList& objects)
{
    return Support::enumAll<KOVMSCSNetwork>(KIND, objects);
}

// Adds to whatever the list already holds; the return value is the number of entries appended.
int KOVMSCSNetwork::enumSupportedResourceClasses(std::list<UnicodeString>& classes)
{
    classes.push_back(NETWORK_CLASS);
    return 1;
}

void KOVMSCSNetwork::executeRequest(const KOVRequest& request)
{
    logger().entering(CLASS_NAME, "executeRequest");
    // Nothing is carried out with this key; whether it is eligible decides which refusal the
    // request gets. A network request that names a node falls under the refusal for a key of no
    // network.
    const KOVResourceKey key(request.getDomainName(), request.getNodeName(), request.getResourceName(),
                             request.getResourceClass());
    Support::refuseRequest(CLASS_NAME, FILE_NAME, isEligibleForKey(key), request);
}

std::list<std::u16string> KOVMSCSNetwork::enumGroupMembers() const
{
    const char* const method = "enumGroupMembers";
    logger().entering(CLASS_NAME, method);
    std::list<std::u16string> names;
    const KOVMSCSScopedHandle<HNETWORK> network(openExistingNetwork(getResourceName(), method), CloseClusterNetwork);
    cluster_enum_iterator<KOVMSCSNetwork> it =
        cluster_enum_iterator<KOVMSCSNetwork>::begin(network.get(), CLUSTER_NETWORK_ENUM_NETINTERFACES);
    const cluster_enum_iterator<KOVMSCSNetwork> last =
        cluster_enum_iterator<KOVMSCSNetwork>::end(network.get(), CLUSTER_NETWORK_ENUM_NETINTERFACES);
    for (; it != last; ++it) {
        std::u16string name = *it;
        if (it == last) {
            break;
        }
        names.push_back(std::move(name));
    }
    logger().exiting(CLASS_NAME, method);
    return names;
}
