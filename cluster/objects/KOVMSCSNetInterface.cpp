#include "KOVMSCSNetInterface.h"

#include <utility>

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSHasMemberNetwork.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSStateMapper.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVStateConstants.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSNetInterfaceN";
const char* const FILE_NAME = "KOVMSCSNetInterface";
// The enumeration functions below share this description, so the object type, the trace names and
// the choice to propagate when an object has vanished are set in one place.
const Support::Enumeration KIND{CLUSTER_ENUM_NETINTERFACE, CLASS_NAME,
                                "enumMatchingMSCSNetInterfaces", "enumAllMSCSNetInterfaces",
                                Support::OnVanished::propagate};
// The same constant is written into keys and compared in the key and filter tests, so a change
// affects both sides together.
const UnicodeString NET_INTERFACE_CLASS(u"MSCS.FixedResource.NetworkInterface");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// An interface is the target end of its network's membership and the source
// end of the hosting relation to its node; a filter that names both types
// must allow both directions.
bool passesRelationTests(const KOVMSCSFilter& filter)
{
    if (!filter.relationshipFilterSpecified()) {
        return true;
    }
    const KOVFilterCriteria type = filter.getFcRelationType();
    const KOVFilterCriteria direction = filter.getFcRelationDirection();
    const bool membership = type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_GROUP_MEMBERSHIP);
    const bool hosting = type.matchMultipleValuesWithoutWildcard(cc::RELATION_TYPE_HOSTING_NODE);
    // With both types named and only backward allowed, membership passes but hosting fails, so the
    // result is false. Naming membership alone with the same direction gives true. A type that is
    // not named puts no demand on the direction.
    return (membership || hosting) &&
           (!membership || direction.matchMultipleValuesWithoutWildcard(cc::FILTER_VALUE_DIRECTION_BACKWARD)) &&
           (!hosting || direction.matchMultipleValuesWithoutWildcard(cc::FILTER_VALUE_DIRECTION_FORWARD));
}

// Holds the tests that do not depend on a particular interface, for use by both preMatchFilter and
// isEligibleForFilter. Unlike the network's guard, it also turns down a filter that specifies
// top-level resources.
bool passesGuards(const KOVMSCSFilter& filter)
{
    return !filter.fcUnsupportedSpecified() && !filter.topLevelResourceSpecified() &&
           !filter.resourceRequestListSpecified() && passesRelationTests(filter);
}

HNETINTERFACE openNetInterface(const UnicodeString& name, const char* method)
{
    const std::u16string wideName = Support::toClusterName(CLASS_NAME, method, name);
    return OpenClusterNetInterface(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(wideName.c_str()));
}

} // namespace

KOVMSCSNetInterface::KOVMSCSNetInterface() { initKOVMSCSNetInterface(); }

KOVMSCSNetInterface::KOVMSCSNetInterface(const WCHAR* name) : KOVMSCSObject(name) { initKOVMSCSNetInterface(); }

KOVMSCSNetInterface::KOVMSCSNetInterface(const UnicodeString& name) : KOVMSCSObject(name)
{
    initKOVMSCSNetInterface();
}

// Copying does not run initKOVMSCSNetInterface, so it does not open the interface again to look up
// its node.
KOVMSCSNetInterface::KOVMSCSNetInterface(const KOVMSCSNetInterface& other) = default;

// The class declares no data members of its own, so assigning the base part is enough. A field
// added to this class would have to be assigned here as well.
KOVMSCSNetInterface& KOVMSCSNetInterface::operator=(const KOVMSCSNetInterface& other)
{
    logger().entering(CLASS_NAME, "operator=");
    KOVMSCSObject::operator=(other);
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSNetInterface::~KOVMSCSNetInterface() = default;

// Runs in the constructor bodies, after the base class has received the name that is read here.
// The node name is cleared first, so both an empty name and a failed open leave it empty, and
// isEligibleForKey rejects such a key.
void KOVMSCSNetInterface::initKOVMSCSNetInterface()
{
    resourceKey.setResourceClass(NET_INTERFACE_CLASS);
    resourceKey.setNodeName(UnicodeString());
    if (getResourceName().isEmpty()) {
        return;
    }
    const KOVMSCSScopedHandle<HNETINTERFACE> netInterface(openNetInterface(getResourceName(), "KOVMSCSNetInterface"),
                                                          CloseClusterNetInterface);
    if (netInterface.get() != nullptr) {
        // This is the one place where the node is looked up. An existing wrapper keeps the node
        // found at construction, even when toKOVResourceList later reads a newer state.
        resourceKey.setNodeName(KOVMSCS<KOVMSCSNetInterface>::getOwningNodeName(netInterface.get()));
    }
}

KOVMSCSBase* KOVMSCSNetInterface::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSNetInterface(*this)");
}

int KOVMSCSNetInterface::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    const char* const method = "toKOVResourceList";
    logger().entering(CLASS_NAME, method);
    // This start value is what gets mapped and published if the interface does not open.
    CLUSTER_NETINTERFACE_STATE state = ClusterNetInterfaceUnavailable;
    KOVMSCSPropertyMap map;
    {
        const KOVMSCSScopedHandle<HNETINTERFACE> netInterface(openNetInterface(getResourceName(), method),
                                                              CloseClusterNetInterface);
        if (netInterface.get() != nullptr) {
            state = KOVMSCS<KOVMSCSNetInterface>::getState(netInterface.get());
            KOVMSCS<KOVMSCSNetInterface>::getMSCSCommonProperties(netInterface.get(), map);
            KOVMSCS<KOVMSCSNetInterface>::getMSCSPrivateProperties(netInterface.get(), map);
        }
    }
    KOVResource resource =
        Support::newResource(resourceKey, Support::mapStates(0, state, KOVMSCSStateMapper::NET_INTERFACE));
    // Since an interface accepts no request, both desired states report no change.
    resource.setDesiredDefaultState(KOVStateConstants::DESIRED_NO_CHANGE);
    resource.setDesiredState(KOVStateConstants::DESIRED_NO_CHANGE);
    // The description is taken from the map before the map is converted to properties. Keep this
    // order unless takeDescription is known to leave the map unaltered.
    resource.setDescription(Support::takeDescription(map));
    resource.setDisplayString(getResourceName());
    resource.setResourceType(KOVStateConstants::TYPE_RESOURCE);
    KOVPropertyList properties;
    KOVMSCS<KOVMSCSNetInterface>::toKOVPropertyList(map, properties);
    resource.setProperties(properties);
    const int count = Support::appendIfMatches(resources, std::move(resource), filter);
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSNetInterface::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    KOVMSCSRelationshipList relationships;
    // Only the membership relation is produced here, not the hosting relation to the node. The
    // returned number is ignored because the count that matters is the one left after filtering.
    KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkTo(relationships, *this);
    const int count = relationships.toKOVRelationList(relations, filter);
    // The trace shows the complete list, including relations the caller had put in before this
    // call.
    logger().fine(CLASS_NAME, "toKOVRelationList", relations.toString());
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}

// Tests this particular object: the shared guards run first, and its own key and type are compared
// only if they pass.
bool KOVMSCSNetInterface::preMatchFilter(const KOVFilterCriteriaList& criteria) const
{
    logger().entering(CLASS_NAME, "preMatchFilter");
    const KOVMSCSFilter filter(criteria);
    const bool result = passesGuards(filter) && preMatchOwnKey(filter, KOVStateConstants::TYPE_RESOURCE);
    logger().exiting(CLASS_NAME, "preMatchFilter");
    return result;
}

KOVResourceKey KOVMSCSNetInterface::getRelationKey() const { return resourceKey; }

// The node name must be present, whereas a network key must have none. The test looks at the key's
// parts and does not open the interface to see whether it exists.
bool KOVMSCSNetInterface::isEligibleForKey(const KOVResourceKey& key)
{
    logger().entering(CLASS_NAME, "isEligibleForKey");
    const bool result = Support::isPluginDomain(key) && key.getResourceClass() == NET_INTERFACE_CLASS &&
                        !key.getNodeName().isEmpty();
    logger().exiting(CLASS_NAME, "isEligibleForKey");
    return result;
}

// Decides whether the kind as a whole can match, without looking at an object. With a relationship
// filter the class must match without wildcards and the resource type is not tested; otherwise
// wildcards are accepted and the type counts too. A criterion that is not specified does not
// exclude anything.
bool KOVMSCSNetInterface::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const KOVMSCSFilter filter(criteria);
    bool result = passesGuards(filter);
    if (result && filter.relationshipFilterSpecified()) {
        result = !filter.fcResourceClassSpecified() ||
                 filter.getFcResourceClass().matchMultipleValuesWithoutWildcard(NET_INTERFACE_CLASS);
    } else if (result) {
        result = (!filter.fcResourceClassSpecified() ||
                  filter.getFcResourceClass().matchMultipleValuesWithWildcard(NET_INTERFACE_CLASS)) &&
                 (!filter.fcResourceTypeSpecified() ||
                  filter.getFcResourceType().matchMultipleValuesWithSimpleWildcard(KOVStateConstants::TYPE_RESOURCE));
    }
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(std::list<KOVMSCSNetInterface>& netInterfaces,
                                                       const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingValues(KIND, netInterfaces, filter);
}

int KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter)
{
    return Support::enumMatchingObjects<KOVMSCSNetInterface>(KIND, objects, filter);
}

// Selects by resource keys instead of filter criteria, using the same kind description.
int KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
{
    return Support::enumMatchingByKeys<KOVMSCSNetInterface>(KIND, objects, keys);
}

int KOVMSCSNetInterface::enumAllMSCSNetInterfaces(KOVMSCSObjectList& objects)
{
    return Support::enumAll<KOVMSCSNetInterface>(KIND, objects);
}

// Appends to the list without clearing it and returns the number of classes added, so the 1 must
// stay in step with the push.
int KOVMSCSNetInterface::enumSupportedResourceClasses(std::list<UnicodeString>& classes)
{
    classes.push_back(NET_INTERFACE_CLASS);
    return 1;
}

void KOVMSCSNetInterface::executeRequest(const KOVRequest& request)
{
    logger().entering(CLASS_NAME, "executeRequest");
    // The key is assembled only to choose the kind of refusal. A request with the interface class
    // but an empty node name, for instance, counts as a key of no interface.
    const KOVResourceKey key(request.getDomainName(), request.getNodeName(), request.getResourceName(),
                             request.getResourceClass());
    Support::refuseRequest(CLASS_NAME, FILE_NAME, isEligibleForKey(key), request);
}
