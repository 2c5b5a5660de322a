// A plug-in library for the adapter program's tests: a small cluster held in
// its own memory, published the way the cluster plug-in publishes one, so
// that the program's whole scenario runs through the real bridge and JVM.
//
// Cluster "DEMOCLUSTER", nodes NODE1 and NODE2; groups "Cluster Group" (the
// quorum resource "Disk Q:"), "KOV Adapter Group" (the adapter's "Generic
// Service" resource, whose "ServiceName" is the "service-name" property) and
// "App Group" on NODE2. Offline of the quorum resource or of a group holding
// a protected resource, and exclusion of the node that owns the adapter's
// group, are refused with the cluster plug-in's message ids. Each change
// queues one event document for getEventXML, which waits for one like the
// cluster plug-in does. Start-up fails for any "mscs-cluster-name" but ""
// and "DEMOCLUSTER".
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "KOVEventList.h"
#include "KOVNativeEventPublisher.h"
#include "KOVNativeException.h"
#include "KOVNativePlugin.h"
#include "KOVPropertyList.h"
#include "KOVResourceEvent.h"

using icu::UnicodeString;

namespace {

// The exceptions and log entries of this plug-in carry this class name.
const char* const TRACE_CLASS = "KovTestDemoPluginN";
const UnicodeString CLUSTER_NAME(u"DEMOCLUSTER");
const UnicodeString QUORUM_RESOURCE(u"Disk Q:");
const UnicodeString ADAPTER_GROUP(u"KOV Adapter Group");
const UnicodeString MSCS_PACKAGE(u"com.norvak.kov.mscs.nls");
const UnicodeString MSCS_MESSAGES(u"KOVMSCSMessages");
// Bounds the wait in getEventXML, so a polling thread gets control back after 2.5 seconds even
// when nothing changes.
const auto EVENT_WAIT = std::chrono::milliseconds(2500);

// The loop runs to the end, so the last of several equal names wins. An absent property gives an
// empty text, the same as a property with an empty value.
UnicodeString propertyOf(const KOVPropertyList& properties, const char16_t* name)
{
    UnicodeString value;
    for (const KOVProperty& property : properties) {
        if (property.getName() == UnicodeString(name)) {
            value = property.getValue();
        }
    }
    return value;
}

KOVPropertyList propertiesOf(std::initializer_list<std::pair<const char16_t*, UnicodeString>> pairs)
{
    KOVPropertyList properties;
    for (const auto& [name, value] : pairs) {
        properties.add(KOVProperty(name, value));
    }
    return properties;
}

// Domain, node, name and class together identify a resource. The relations and find both build
// their keys here, so a relation's target can be looked up again.
KOVResourceKey keyOf(const KOVResource& resource)
{
    return KOVResourceKey(resource.getDomainName(), resource.getNodeName(), resource.getResourceName(),
                          resource.getResourceClass());
}

// Returns the exception instead of throwing it, so the throw stays visible at the caller. The
// message id selects the text, and the fill-ins must come in the order that text expects.
KOVNativeException refusal(const char* method, const char16_t* messageId, std::list<UnicodeString> fillIns)
{
    return KOVNativeException(TRACE_CLASS, method, __FILE__, __LINE__, u"refused", 4012, MSCS_PACKAGE,
                              MSCS_MESSAGES, messageId, fillIns);
}

// The interface's const methods also change the cluster, which is why the lists, the mutex and the
// queue are mutable. Public methods that touch the lists or the queue take the mutex, and the
// private helpers rely on that, because locking it twice would deadlock. start works without the
// lock and so has to finish before other threads call in.
class KovTestDemoPlugin : public KOVNativePlugin {
public:
    ~KovTestDemoPlugin() override = default;

    void start(const KOVPropertyList& properties)
    {
        const UnicodeString cluster = propertyOf(properties, u"mscs-cluster-name");
        // Tested before anything is published, so a refused start leaves the lists untouched.
        if (!cluster.isEmpty() && cluster != CLUSTER_NAME) {
            throw KOVNativeException(TRACE_CLASS, "initPlugin", __FILE__, __LINE__, u"no such cluster", 4020,
                                     MSCS_PACKAGE, MSCS_MESSAGES, u"KOVZ0001E", {cluster, u"no such cluster"});
        }
        const UnicodeString domain = propertyOf(properties, u"plugin-domain-name");
        // An empty name or one starting with "?" falls back to the cluster's name: "" and "?x"
        // both give DEMOCLUSTER, while "PLANT1" is kept. This must precede publish, because every
        // resource carries the domain name in its key.
        domainName = domain.isEmpty() || domain.startsWith(u"?") ? CLUSTER_NAME : domain;
        publish(propertyOf(properties, u"service-name"));
    }

    // The domain methods build the same record afresh on each call and need no lock, as domainName
    // does not change after start. Ending the domain discards nothing.
    const KOVDomain initDomain() const override { return domain(); }
    void termDomain() const override {}
    const KOVDomain getDomain() const override { return domain(); }
    const KOVDomain checkHealth() const override { return domain(); }

    // A key that matches nothing is simply left out of the result, whereas a request for an
    // unknown key throws.
    const KOVResourceList enumResByKey(const KOVResourceKeyList& keys) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        KOVResourceList selected;
        for (const KOVResource& resource : resources) {
            if (resource.matchResourceKeys(keys)) {
                selected.add(resource);
            }
        }
        return selected;
    }

    const KOVRelationList enumRelByFilter(const KOVFilterCriteriaList& filter) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        KOVRelationList selected;
        for (const KOVRelation& relation : relations) {
            if (relation.matchFilter(filter)) {
                selected.add(relation);
            }
        }
        return selected;
    }

    // Requests run in list order under one lock. If one is refused, the exception skips the rest,
    // but those already executed keep their effect and their queued events.
    void executeRequest(const KOVRequestList& requests) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const KOVRequest& request : requests) {
            execute(request);
        }
    }

    // Only the first key is looked at. An unknown group or an empty key list gives an empty
    // result.
    const KOVResourceList enumerateGroupMembers(const KOVResourceKeyList& groups) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        KOVResourceList members;
        if (!groups.empty()) {
            for (const KOVRelation& relation : relations) {
                // A relation may name a target that is not among the resources; find then gives
                // null and the relation is skipped.
                const KOVResource* member = find(relation.getTargetKey());
                if (relation.getSourceKey() == groups.front() && member != nullptr) {
                    members.add(*member);
                }
            }
        }
        return members;
    }

    const KOVResourceList enumResByFilter(const KOVFilterCriteriaList& filter) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        KOVResourceList selected;
        for (const KOVResource& resource : resources) {
            if (resource.matchFilter(filter)) {
                selected.add(resource);
            }
        }
        return selected;
    }

    // Hands out one change per call, oldest first, as a document with one event for each changed
    // resource. An empty text means that the wait ran out.
    const UnicodeString getEventXML() const override
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait releases the mutex, so requests can go on meanwhile. The condition is tested
        // first, so a change queued earlier is returned at once, and a spurious wake-up just
        // resumes the wait.
        if (!changed.wait_for(lock, EVENT_WAIT, [this] { return !pending.empty(); })) {
            return UnicodeString();
        }
        KOVEventList events;
        // These are references into the front entry, so it may be popped only after the loop has
        // used them.
        const auto& [reason, changedResources] = pending.front();
        for (const KOVResource& resource : changedResources) {
            auto* event = new KOVResourceEvent;
            event->setEventType(u"typeResource");
            event->setEventReason(reason);
            event->setResource(resource);
            events.add(event);
        }
        pending.pop_front();
        return KOVNativeEventPublisher().getEventXML(&events);
    }

    void initEventPublisher() override {}
    void termEventPublisher() override {}

    // Makes a group and a member for each resource, both with its name. "Web" of class X on NODE2
    // becomes group "Web", owned by NODE2, and member "Web" of class X. The returned list is
    // empty, and one event covers both.
    const KOVResourceList createResources(const KOVResourceList& created) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const KOVResource& resource : created) {
            KOVResource group = groupResource(resource.getResourceName(), resource.getNodeName());
            KOVResource member = memberResource(resource.getResourceName(), resource.getResourceClass(), {});
            resources.add(group);
            resources.add(member);
            relations.add(KOVRelation(u"HasMember", u"typeGroupMembership", keyOf(group), keyOf(member)));
            queue(u"ResAdded", {group, member});
        }
        return KOVResourceList();
    }

private:
    // Apart from the domain name the values are fixed, so taking resources offline or excluding
    // nodes does not alter the domain's state.
    KOVDomain domain() const
    {
        KOVDomain record(domainName);
        record.setDomainState(u"Online");
        record.setDomainType(u"MSCS");
        record.setAutomationProductName(u"Demo cluster");
        record.setAutomationVersion(u"Version 1.0");
        record.setAutomationLocation(u"NODE1");
        record.setProperties(propertiesOf({{u"ClusterName", CLUSTER_NAME}, {u"QuorumResourceName", QUORUM_RESOURCE}}));
        return record;
    }

    // Fills the lists with eight resources, namely two nodes, three groups and three members, and
    // three relations. No events are queued, since this is the starting state and not a change.
    void publish(const UnicodeString& serviceName)
    {
        for (const char16_t* node : {u"NODE1", u"NODE2"}) {
            // A node's name fills both the node and the resource field of its key, so a request
            // for a node must give it twice. Groups and members leave the node field empty.
            KOVResource resource(domainName, node, node, u"MSCS.Node");
            resource.setObservedState(u"Online");
            resource.setResourceType(u"typeNode");
            resource.setIncludedForAutomation(true);
            resources.add(resource);
        }
        addGroup(u"Cluster Group", u"NODE1", {memberResource(QUORUM_RESOURCE, u"MSCS.MoveGroup.Physical Disk", {})});
        // The configured service name goes into the member's ServiceName property, by which the
        // adapter's own resource can be told from the other generic service.
        addGroup(ADAPTER_GROUP, u"NODE1",
                 {memberResource(u"KOV Adapter Service", u"MSCS.MoveGroup.Generic Service",
                                 propertiesOf({{u"ServiceName", serviceName}}))});
        addGroup(u"App Group", u"NODE2",
                 {memberResource(u"App Service", u"MSCS.MoveGroup.Generic Service",
                                 propertiesOf({{u"ServiceName", u"AppService"}}))});
    }

    // The owner is recorded on the group alone; its members are tied to it through the relations.
    void addGroup(const UnicodeString& name, const UnicodeString& owner, std::initializer_list<KOVResource> members)
    {
        const KOVResource group = groupResource(name, owner);
        resources.add(group);
        for (const KOVResource& member : members) {
            resources.add(member);
            relations.add(KOVRelation(u"HasMember", u"typeGroupMembership", keyOf(group), keyOf(member)));
        }
    }

    // The owning node is held in the OwnerNodeName property and not in the key. ownerOf reads that
    // property, so the two must use the same name.
    KOVResource groupResource(const UnicodeString& name, const UnicodeString& owner) const
    {
        KOVResource group(domainName, u"", name, u"MSCS.Group");
        group.setObservedState(u"Online");
        group.setDesiredState(u"Online");
        group.setResourceType(u"typeResourceGroup");
        group.setGroupClass(u"Collection");
        group.setIncludedForAutomation(true);
        group.setProperties(propertiesOf({{u"OwnerNodeName", owner}}));
        return group;
    }

    // A member is itself typed as a resource group, of class "Move", and differs from a real group
    // by its resource class. It gets no desired state.
    KOVResource memberResource(const UnicodeString& name, const UnicodeString& resourceClass,
                               const KOVPropertyList& properties) const
    {
        KOVResource member(domainName, u"", name, resourceClass);
        member.setObservedState(u"Online");
        member.setResourceType(u"typeResourceGroup");
        member.setGroupClass(u"Move");
        member.setIncludedForAutomation(true);
        member.setProperties(properties);
        return member;
    }

    // The checks come before the change, so an unknown or refused target is left as it was, with
    // no log entry and no event. The caller holds the mutex.
    void execute(const KOVRequest& request) const
    {
        KOVResource* target = find(KOVResourceKey(request.getDomainName(), request.getNodeName(),
                                                  request.getResourceName(), request.getResourceClass()));
        if (target == nullptr) {
            throw KOVNativeException(TRACE_CLASS, "executeRequest", __FILE__, __LINE__, u"Invalid resource key", 4012,
                                     u"com.norvak.kov.natplugin.nls", u"KOVNativeMessages", u"KOVY0011E",
                                     {request.getResourceName(), request.getResourceClass(), request.getDomainName(),
                                      request.getNodeName()});
        }
        refuseIfProtected(request, *target);
        const UnicodeString name = request.getRequestName();
        // A node changes only its inclusion, other resources only their observed state. Any name
        // but "IncludeNode" excludes a node, and any name but "Online" takes a resource offline. A
        // group's members do not follow it.
        if (target->getResourceClass() == u"MSCS.Node") {
            target->setIncludedForAutomation(name == u"IncludeNode");
        } else {
            target->setObservedState(name == u"Online" ? u"Online" : u"Offline");
        }
        logger.info(TRACE_CLASS, "executeRequest", MSCS_PACKAGE, MSCS_MESSAGES, informationId(*target, name),
                    {request.getResourceName(), request.getUserID(), request.getComment()});
        // The queue gets a copy, so the event shows the state right after this request even if a
        // later one changes the resource before the event is fetched.
        queue(u"ResModified", {*target});
    }

    // Bringing resources online and including nodes always pass. With the published groups,
    // excluding NODE1 is refused because it owns the adapter's group, while excluding NODE2 goes
    // through.
    void refuseIfProtected(const KOVRequest& request, const KOVResource& target) const
    {
        const UnicodeString name = target.getResourceName();
        if (target.getResourceClass() == u"MSCS.Node") {
            if (request.getRequestName() != u"IncludeNode" && name == ownerOf(ADAPTER_GROUP)) {
                throw refusal("exclude", u"KOVZ0012E", {ADAPTER_GROUP, request.getUserID()});
            }
        } else if (request.getRequestName() != u"Online") {
            if (name == QUORUM_RESOURCE) {
                throw refusal("takeOffline", u"KOVZ0011E", {name, request.getUserID()});
            }
            // The message names the group itself here; for a node, the fill-in is the adapter's
            // group and not the node.
            if (name == u"Cluster Group" || name == ADAPTER_GROUP) {
                throw refusal("takeOffline", u"KOVZ0012E", {name, request.getUserID()});
            }
        }
    }

    // Picks the message by target and direction: "Offline" for "App Group" gives KOVZ2004I, and
    // "IncludeNode" for NODE2 gives KOVZ2006I. Whatever is neither node nor group counts as a
    // member resource.
    static const char16_t* informationId(const KOVResource& target, const UnicodeString& requestName)
    {
        if (target.getResourceClass() == u"MSCS.Node") {
            return requestName == u"IncludeNode" ? u"KOVZ2006I" : u"KOVZ2005I";
        }
        if (target.getResourceClass() == u"MSCS.Group") {
            return requestName == u"Online" ? u"KOVZ2003I" : u"KOVZ2004I";
        }
        return requestName == u"Online" ? u"KOVZ2001I" : u"KOVZ2002I";
    }

    // An unknown group has an empty owner, which equals no node name, so the exclusion check lets
    // the request pass.
    UnicodeString ownerOf(const UnicodeString& group) const
    {
        const KOVResource* found = find(KOVResourceKey(domainName, u"", group, u"MSCS.Group"));
        return found == nullptr ? UnicodeString() : propertyOf(found->getProperties(), u"OwnerNodeName");
    }

    // The first match wins, and null means there is none. The pointer leads into the shared list,
    // so it may be used only while the mutex is held; execute changes the resource through it.
    KOVResource* find(const KOVResourceKey& key) const
    {
        for (KOVResource& resource : resources) {
            if (keyOf(resource) == key) {
                return &resource;
            }
        }
        return nullptr;
    }

    // Called with the mutex held, so a waiting getEventXML wakes but continues only after the
    // caller has released it.
    void queue(const char16_t* reason, std::list<KOVResource> changedResources) const
    {
        pending.emplace_back(reason, std::move(changedResources));
        changed.notify_all();
    }

    UnicodeString domainName;
    // The bridge calls from the request thread and the event poll thread at once.
    mutable std::mutex mutex;
    // Signals that pending has gained an entry; it is used together with the mutex above.
    mutable std::condition_variable changed;
    mutable KOVResourceList resources;
    mutable KOVRelationList relations;
    // One entry per change: the event reason and the resources it changed.
    mutable std::deque<std::pair<UnicodeString, std::list<KOVResource>>> pending;
};

// The plug-in is built on the first call, which C++ makes thread-safe for a local static. Both
// exported functions come here, so the started object is the one handed out.
KovTestDemoPlugin& demoPlugin()
{
    static KovTestDemoPlugin plugin;
    return plugin;
}

}  // namespace

// C linkage keeps the symbol name plain for lookup in the loaded library, and the visibility
// attribute exports it even when symbols are hidden by default. properties must not be null. The
// exception of a failed start passes through to the caller.
extern "C" __attribute__((visibility("default"))) void initPlugin(KOVPropertyList* properties)
{
    demoPlugin().start(*properties);
}

// The library keeps ownership, so the caller must not delete the object. Before initPlugin has
// run, it has no domain name and no resources.
extern "C" __attribute__((visibility("default"))) KOVNativePlugin* getPlugin() { return &demoPlugin(); }
