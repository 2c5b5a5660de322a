/*
 * Waits on a cluster notification port and turns each notification it takes into one event
 * document. A poll is first admitted and counted, then blocks on the port, and leaves it again
 * before the change code is looked up in two tables that decide what is read back from the
 * cluster. What was collected becomes a list of events, which the base class renders. Source state
 * and poll count share one mutex and one condition variable, through which terminate, retire and
 * resume reach polls on other threads. A successor's port belongs after retire() has returned, and
 * resume() is for when that successor could not be made.
 */
#include "KOVMSCSEventPublisher.h"

#include <memory>

#include "KOVCommonConstants.h"
#include "KOVDomainEvent.h"
#include "KOVEventList.h"
#include "KOVMSCSBuffer.h"
#include "KOVMSCSErrors.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSMoreDataGuard.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSResource.h"
#include "KOVNativeLogger.h"
#include "KOVNativeMessages.h"
#include "KOVRelationEvent.h"
#include "KOVResourceEvent.h"
#include "KOVStateConstants.h"
#include "KOVUnicodeStringUtils.h"
#include "windows.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSEventPublisherN";

// Every change class but the registry's (bits 4 to 7) and the resource types' (bits 16 to 18).
const DWORD NOTIFY_FILTER = 0xFFF8FF0F;
const DWORD_PTR NOTIFY_KEY = 0xFFF8FF0F;

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// What one notification yields: model objects to report and their reason.
struct Collected {
    // An object change fills resources, perhaps relations, and reason. A cluster-wide change fills
    // at most the domain, which otherwise stays null. If nothing is filled, no events follow.
    KOVResourceList resources;
    KOVRelationList relations;
    std::unique_ptr<KOVDomain> domain;
    UnicodeString reason;
};

// The four changes of an object, in the order of their code bits.
enum Change { STATE, DELETED, ADDED, PROPERTY, CHANGES };

// Both arrays are indexed by Change, so their entries must keep the order of the enumerators.
// CHANGES is the count that sizes them and ends the loop in collect().
const char16_t* const REASONS[CHANGES] = {u"ResModified", u"ResDeleted", u"ResAdded", u"ResInitial"};
const char16_t* const LABELS[CHANGES] = {
    u"Receiving resource state modified event. Resource: ", u"Receiving resource deleted event. Resource: ",
    u"Receiving resource added event. Resource: ", u"Receiving resource property modified event. Resource: "};

// An object that still exists reports what its wrapper publishes: its
// resources, and after an addition or a property change its relations too
// when the kind has any of its own. An object that has gone by the time its
// relations are read has none left to report.
template <class Wrapper, bool hasRelations>
void collectObject(const UnicodeString& name, Change change, Collected& collected)
{
    Wrapper object(name);
    object.toKOVResourceList(collected.resources, KOVFilterCriteriaList());
    // This is an ordinary if, so the call below is compiled even when hasRelations is false: each
    // Wrapper needs a toKOVRelationList that fits, also the kinds that never run it.
    if (hasRelations && (change == ADDED || change == PROPERTY)) {
        try {
            object.toKOVRelationList(collected.relations, KOVFilterCriteriaList());
        } catch (const KOVMSCSObjectNotFoundException& e) {
            logger().exception(CLASS_NAME, "getEventXML", e);
            // Relations gathered before the exception are dropped, so no partial set is reported;
            // the resources collected above stay. Only this step is guarded: an exception from the
            // constructor or from toKOVResourceList leaves getEventXML.
            collected.relations.clear();
        }
    }
}

// One row covers four notification codes, because the cluster API gives the state, deleted, added
// and property changes of a kind adjacent bits in that order. A kind whose codes were not laid out
// so could not be described by a row here.
struct ObjectKind {
    DWORD stateCode;  // the other three changes are the next three bits
    const char16_t* deletedClass;
    void (*collect)(const UnicodeString& name, Change change, Collected& collected);
};

const ObjectKind OBJECT_KINDS[] = {
    {CLUSTER_CHANGE_NODE_STATE, u"MSCS.Node", collectObject<KOVMSCSNode, false>},
    {CLUSTER_CHANGE_RESOURCE_STATE, u"MSCS.MoveGroup.", collectObject<KOVMSCSResource, true>},
    {CLUSTER_CHANGE_GROUP_STATE, u"MSCS.Group", collectObject<KOVMSCSGroup, true>},
    {CLUSTER_CHANGE_NETWORK_STATE, u"MSCS.Network", collectObject<KOVMSCSNetwork, false>},
    {CLUSTER_CHANGE_NETINTERFACE_STATE, u"MSCS.FixedResource.NetworkInterface",
     collectObject<KOVMSCSNetInterface, true>},
};

struct ClusterChange {
    DWORD code;
    const char16_t* label;
    bool reportsDomain;
};

// These codes concern the cluster as a whole and are compared exactly, without shifting. With
// reportsDomain set the plug-in's domain is reported and the notified name goes only into the
// trace; without it the notification is just traced.
const ClusterChange CLUSTER_CHANGES[] = {
    {CLUSTER_CHANGE_CLUSTER_RECONNECT, u"Receiving CLUSTER_CHANGE_CLUSTER_RECONNECT event. Resource: ", true},
    {CLUSTER_CHANGE_QUORUM_STATE, u"Receiving CLUSTER_CHANGE_QUORUM_STATE event. Resource: ", true},
    {CLUSTER_CHANGE_CLUSTER_STATE, u"Receiving CLUSTER_CHANGE_CLUSTER_STATE event. Resource: ", true},
    {CLUSTER_CHANGE_CLUSTER_PROPERTY, u"Receiving CLUSTER_CHANGE_CLUSTER_PROPERTY event. Resource: ", true},
    {CLUSTER_CHANGE_HANDLE_CLOSE, u"Receiving CLUSTER_CHANGE_HANDLE_CLOSE event. Resource: ", false},
};

// A deleted object can no longer be read: it is reported by its name and class alone.
KOVResource deletedResource(const UnicodeString& name, const char16_t* resourceClass)
{
    KOVResource resource;
    resource.setDomainName(u"");
    resource.setNodeName(u"");
    resource.setResourceName(name);
    resource.setResourceClass(resourceClass);
    return resource;
}

void traceArrival(const char16_t* label, const UnicodeString& name)
{
    logger().fine(CLASS_NAME, "getEventXML", UnicodeString(label) + name);
}

// Traces the notification and collects what it yields.
Collected collect(DWORD code, const UnicodeString& name)
{
    Collected collected;
    for (const ObjectKind& kind : OBJECT_KINDS) {
        for (int change = STATE; change < CHANGES; ++change) {
            // The shift turns the state code into the code of each change. For example, a
            // resource's state code is 0x100, so code 0x400 matches at change 2, which is ADDED:
            // the reason becomes "ResAdded", and both resources and relations are read.
            if (code != kind.stateCode << change) {
                continue;
            }
            traceArrival(LABELS[change], name);
            collected.reason = REASONS[change];
            if (change == DELETED) {
                collected.resources.add(deletedResource(name, kind.deletedClass));
            } else {
                kind.collect(name, static_cast<Change>(change), collected);
            }
            return collected;
        }
    }
    for (const ClusterChange& clusterChange : CLUSTER_CHANGES) {
        if (code == clusterChange.code) {
            traceArrival(clusterChange.label, name);
            if (clusterChange.reportsDomain) {
                collected.domain = std::make_unique<KOVDomain>(KOVMSCSPlugin::getMSCSPlugin()->getDomain());
            }
            return collected;
        }
    }
    // A code found in neither table is no error: it is traced, and the empty result leads to a
    // document made from an empty event list.
    traceArrival(u"Receiving an unexpected event. Resource: ", name);
    return collected;
}

template <class Event>
std::unique_ptr<Event> newEvent(const UnicodeString& type, const UnicodeString& reason)
{
    // The event stays owned here while its fields are set, so an exception from a setter does not
    // leak it.
    auto event = std::make_unique<Event>();
    event->setEventType(type);
    event->setEventReason(reason);
    return event;
}

// Resource events first, then relation events, then the domain event.
void addEvents(const Collected& collected, KOVEventList& events)
{
    for (const KOVResource& resource : collected.resources) {
        auto event = newEvent<KOVResourceEvent>(KOVCommonConstants::TYPE_RESOURCE, collected.reason);
        event->setResource(resource);
        // release() ends the ownership held here and passes the bare pointer to the list; the
        // event must not be used through this variable afterwards.
        events.add(event.release());
    }
    for (const KOVRelation& relation : collected.relations) {
        // Relation events carry this fixed reason whatever the change was, so a property change
        // also reports the relations it read as added. collected.reason goes only into resource
        // events.
        auto event = newEvent<KOVRelationEvent>(KOVStateConstants::TYPE_RELATION,
                                                KOVCommonConstants::REASON_RELATION_ADDED);
        event->setRelation(relation);
        events.add(event.release());
    }
    if (collected.domain) {
        auto event = newEvent<KOVDomainEvent>(KOVCommonConstants::TYPE_DOMAIN,
                                              KOVStateConstants::EVENT_DOMAIN_STATE_CHANGED);
        event->setDomain(*collected.domain);
        events.add(event.release());
    }
}

// The event document of one notification.
UnicodeString eventsOf(const KOVNativeEventPublisher& publisher, DWORD change, const UnicodeString& name)
{
    const Collected collected = collect(change, name);
    KOVEventList events;
    addEvents(collected, events);
    // The call goes through the base class reference on purpose: the derived class declares a
    // getEventXML without parameters, which hides the base's overload taking a list.
    return publisher.getEventXML(&events);
}

} // namespace

// Counts the poll among those waiting on the port, unless the source has ended.
class KOVMSCSEventPublisher::PortWait {
public:
    explicit PortWait(KOVMSCSEventPublisher& publisher) : source(publisher)
    {
        // State check and count happen under one lock. A concurrent retire() therefore either sees
        // this poll counted and waits for it, or has already changed the state and the poll is
        // refused.
        const std::lock_guard<std::mutex> lock(source.stateMutex);
        admitted = source.state == State::LIVE;
        if (admitted) {
            ++source.waitingPolls;
        }
    }

    ~PortWait()
    {
        // A refused poll was never counted, so it must not lower the count.
        if (admitted) {
            {
                const std::lock_guard<std::mutex> lock(source.stateMutex);
                --source.waitingPolls;
            }
            // All waiters are woken because retire() and waitOutFailure() wait on the same
            // condition variable for different things; waking just one could pick the wrong one.
            // The lock is released first so that a woken thread can take it at once.
            source.stateChanged.notify_all();
        }
    }

    PortWait(const PortWait&) = delete;
    PortWait& operator=(const PortWait&) = delete;

    bool isAdmitted() const { return admitted; }

private:
    KOVMSCSEventPublisher& source;
    bool admitted;
};

KOVMSCSEventPublisher::KOVMSCSEventPublisher()
    : hCluster(KOVMSCSPlugin::getMSCSPlugin()->getHCluster()), hChange(nullptr), failing(false),
      state(State::LIVE), waitingPolls(0)
{
    logger().entering(CLASS_NAME, "ctor");
    // INVALID_HANDLE_VALUE asks for a new port instead of adding a registration to an existing
    // one. If the call fails, the exception leaves the constructor, so the destructor does not run
    // and no null port is closed.
    hChange = CreateClusterNotifyPort(static_cast<HCHANGE>(INVALID_HANDLE_VALUE), hCluster, NOTIFY_FILTER, NOTIFY_KEY);
    if (hChange == nullptr) {
        // Without a port every poll would answer at once: the adapter must know.
        KOVMSCSErrors::throwClusterFailure(CLASS_NAME, "ctor", __FILE__, __LINE__, GetLastError(),
                                           "CreateClusterNotifyPort", 4020, false);
    }
    logger().exiting(CLASS_NAME, "ctor");
}

KOVMSCSEventPublisher::~KOVMSCSEventPublisher()
{
    // Tracing may throw, and an exception leaving a destructor would end the process. The cluster
    // handle came from the plug-in and is not closed here.
    try {
        logger().entering(CLASS_NAME, "dtor");
        CloseClusterNotifyPort(hChange);
        logger().exiting(CLASS_NAME, "dtor");
    } catch (...) {
    }
}

void KOVMSCSEventPublisher::setState(State next) noexcept
{
    {
        // Changing the state under the mutex keeps a waiter from missing it between testing its
        // condition and going to sleep.
        const std::lock_guard<std::mutex> lock(stateMutex);
        state = next;
    }
    stateChanged.notify_all();
}

void KOVMSCSEventPublisher::terminate() noexcept { setState(State::TERMINATED); }

void KOVMSCSEventPublisher::retire() noexcept
{
    // The state must change before the wait: from then on no poll is admitted and the count can
    // only fall. A poll waiting out a failure wakes at once, but one blocked in GetClusterNotify
    // is not interrupted, so this can block for about POLL_MILLISECONDS.
    setState(State::RETIRED);
    std::unique_lock<std::mutex> lock(stateMutex);
    stateChanged.wait(lock, [this] { return waitingPolls == 0; });
}

void KOVMSCSEventPublisher::resume() noexcept { setState(State::LIVE); }

bool KOVMSCSEventPublisher::isTerminated()
{
    const std::lock_guard<std::mutex> lock(stateMutex);
    return state == State::TERMINATED;
}

UnicodeString KOVMSCSEventPublisher::getEventXML()
{
    // Taken before the port is touched, so that a failure uses up only the rest of the poll time:
    // one that comes after 300 ms is followed by a wait of 2200 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(POLL_MILLISECONDS);
    DWORD change = 0;
    std::u16string wideName;
    {
        // The inner block bounds the hold on the port. Reading the cluster and building the
        // document happen after it, so retire() does not wait for them; change and wideName are
        // declared outside to outlive it.
        const PortWait wait(*this);
        if (!wait.isAdmitted()) {
            return UnicodeString();
        }
        const DWORD result = takeNotification(change, wideName);
        if (result != ERROR_SUCCESS && result != WAIT_TIMEOUT) {
            waitOutFailure(result, deadline);
            return UnicodeString();
        }
        // A timeout also shows that the port works again, so the next failure is traced anew.
        failing.store(false);
        if (result == WAIT_TIMEOUT) {
            return UnicodeString();
        }
    }
    // A source terminated during the wait reports nothing it may have taken;
    // a retired one reports it, as no other port has it.
    if (isTerminated()) {
        return UnicodeString();
    }
    logger().entering(CLASS_NAME, "getEventXML");
    const UnicodeString name = KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(wideName.c_str());
    const UnicodeString document = eventsOf(*this, change, name);
    logger().exiting(CLASS_NAME, "getEventXML");
    return document;
}

void KOVMSCSEventPublisher::waitOutFailure(DWORD result, std::chrono::steady_clock::time_point deadline)
{
    // exchange() returns the previous value, so even when several polls fail together just one of
    // them traces the error.
    if (!failing.exchange(true)) {
        const UnicodeString error = KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(result);
        logger().fine(CLASS_NAME, "getEventXML", UnicodeString(u"GetClusterNotify() failed. ") + error);
    }
    // The poll still counts as waiting here. The wait ends at the deadline or when setState()
    // leaves LIVE, and returns at once if either has already happened.
    std::unique_lock<std::mutex> lock(stateMutex);
    stateChanged.wait_until(lock, deadline, [this] { return state != State::LIVE; });
}

DWORD KOVMSCSEventPublisher::takeNotification(DWORD& change, std::u16string& name)
{
    KOVMSCSBuffer<WCHAR, 256> buffer;
    KOVMSCSMoreDataGuard guard;
    DWORD_PTR key = 0;
    // The length goes in as the room in the buffer and comes back as the name's length without its
    // terminating null. A 300-character name does not fit 256, so the call answers ERROR_MORE_DATA
    // with 300 and the buffer is grown for 301. Widening before adding 1 keeps the sum from
    // wrapping to 0.
    DWORD length = buffer.capacity();
    DWORD result = GetClusterNotify(hChange, &key, &change, buffer.data(), &length, POLL_MILLISECONDS);
    while (result == ERROR_MORE_DATA) {
        // The notification stays queued: take it again at once with room for the name.
        guard.growBuffer(buffer, length, static_cast<uint64_t>(length) + 1, CLASS_NAME, "getEventXML", __FILE__,
                         __LINE__, "GetClusterNotify");
        length = buffer.capacity();
        // The zero timeout keeps the retry from starting a second full wait. If another poll took
        // the notification in between, this gives WAIT_TIMEOUT, which the caller treats as a quiet
        // poll.
        result = GetClusterNotify(hChange, &key, &change, buffer.data(), &length, 0);
    }
    if (result == ERROR_SUCCESS) {
        name = buffer.text(length);
    }
    return result;
}
