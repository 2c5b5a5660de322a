#ifndef CLUSTERSIMULATION_H
#define CLUSTERSIMULATION_H

// Test controls of the simulated cluster behind the cluster API stand-in.
// Never part of the cluster API: only tests include this header.
//
// Every control is safe to call while other threads use the cluster API.
// Object names are matched without regard to case, as the cluster does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ClusterDescription.h"
#include "ClusterSimExport.h"

namespace clustersim {

enum class ObjectKind { Cluster, ResourceType, Node, Network, NetInterface, Group, Resource };

enum class HandleKind {
    Cluster,
    Group,
    Resource,
    Node,
    Network,
    NetInterface,
    ClusterEnum,
    GroupEnum,
    ResourceEnum,
    NodeEnum,
    NetworkEnum,
    NotifyPort
};

// One cluster API call: the function's name and the name of the object it
// addressed (the requested name for an open, the cluster's name for calls on
// the cluster handle, empty when the handle was not valid).
struct CallRecord {
    std::string function;
    std::string object;
};

class CLUSTERSIM_API ClusterSimulation {
public:
    // The environment variable that names the description file.
    static const char* const descriptionVariable;  // "KOV_CLUSTER_DESCRIPTION"

    // Loading. Each returns the empty text on success (reported on the
    // notification ports as CLUSTER_CHANGE_CLUSTER_RECONNECT), otherwise the fault
    // (naming the description's source); a failed load, whatever its fault,
    // leaves no cluster, so OpenCluster fails with RPC_S_SERVER_UNAVAILABLE
    // until a later load succeeds. Open handles stay
    // registered; every object handle opened before the load reports its
    // kind's not-available code, since the new cluster's objects are new ones.
    static std::string installDescription(const ClusterDescription& description);
    static std::string installDescriptionText(const std::string& json);
    static std::string loadDescriptionFile(const std::string& path);
    // The file named by KOV_CLUSTER_DESCRIPTION, else the shipped sample.
    static std::string loadDefaultDescription();
    static std::string defaultDescriptionPath();
    static std::string lastLoadError();

    // Back to the default description with no faults and an empty call log.
    static std::string reset();

    // Changes to the running cluster; false when the object does not exist
    // (or, for setState, the state is not one of its kind). Deleting a node or
    // network also deletes its interfaces and a node leaves the preferred and
    // possible owner lists (a group it owned then names no owner); deleting a
    // group deletes its resources. For ObjectKind::Cluster the object name is
    // not used. States and properties are set as they are: a changed state
    // does not change "PersistentState". Each change is reported on the
    // notification ports like a change made through the cluster API.
    static bool deleteObject(ObjectKind kind, const std::string& name);
    static bool setProperty(ObjectKind kind, const std::string& name, const PropertyDescription& property,
                            bool privateProperty = false);
    static bool removeProperty(ObjectKind kind, const std::string& name, const std::string& propertyName,
                               bool privateProperty = false);
    static bool setState(ObjectKind kind, const std::string& name, int state);
    static bool setGroupOwner(const std::string& groupName, const std::string& nodeName);
    // Makes the resource depend on another one without the checks that a
    // description and AddClusterResourceDependency make (same group, no
    // loop), so that a test can present to what walks dependencies a loop
    // that a cluster refuses but that its state, read in the middle of a
    // change, may show. Reported as a property change of the resource.
    // Changing the state of a resource on such a loop is not supported.
    static bool addDependencyUnchecked(const std::string& resourceName, const std::string& dependencyName);

    // Faults. The nth matching call (counted from 1, from now on) of the named
    // cluster function fails with the code, in that function's own way (NULL
    // handle, -1 state, FALSE or the returned code, each with the last error).
    // An empty object name matches every object. A code of ERROR_MORE_DATA
    // reports the true needed size, as when the buffer would have been short.
    // A code of ERROR_IO_PENDING on a call that starts a state change
    // (OnlineClusterGroup, OfflineClusterGroup, MoveClusterGroup,
    // OnlineClusterResource, OfflineClusterResource, PauseClusterNode,
    // ResumeClusterNode) makes the change, with its notifications, and then
    // answers ERROR_IO_PENDING; a change that is refused still answers its
    // own code. Without it, a call whose resources pass through their
    // pending states answers ERROR_IO_PENDING by itself, as a real cluster
    // does when it finishes the change in the background, and one with
    // nothing to change (or a node's pause and resume) answers
    // ERROR_SUCCESS; arming it makes those answer pending too.
    static void failCall(const std::string& function, unsigned nth, DWORD code, const std::string& object = "");
    // Each of the next `times` reads of the object's read-write common (or
    // private) list that answer ERROR_MORE_DATA add a BINARY property of
    // `growthBytes` bytes to that list right after answering, so that the
    // reader's next call with the reported size is short again.
    static void growPropertyList(ObjectKind kind, const std::string& name, bool privateList, DWORD growthBytes,
                                 unsigned times = 1);
    // Until clearFaults, every read control call of the named function (for
    // that object, or any) answers with these bytes instead of its own output,
    // under the same buffer protocol: malformed lists, odd byte counts.
    static void replaceControlOutput(const std::string& function, const std::vector<uint8_t>& bytes,
                                     const std::string& object = "");
    static void clearFaults();

    // What was called (the latest 100000 calls).
    static std::vector<CallRecord> callLog();
    static std::size_t callCount(const std::string& function, const std::string& object = "");
    static void clearCallLog();
    // Calls made through a handle after its caller closed it, which on
    // Windows reach a dangling handle: every such call (a close again
    // included), and each wait on a notification port that the port's close
    // ended. Handles dropped by closeAllHandles do not count. Counted since
    // the last clearCallLog or reset.
    static std::size_t closedHandleUseCount();

    // Handles that are open now.
    static std::size_t openHandleCount(HandleKind kind);
    static std::size_t openHandleCount();
    // Drops every open handle and notification port, so that a test that
    // stopped early leaves nothing behind for the next one. Dropped handles
    // answer ERROR_INVALID_HANDLE, and a thread waiting on a port wakes with
    // the answer it gets when its port is closed. reset() keeps the handles.
    static void closeAllHandles();
};

}  // namespace clustersim

#endif
