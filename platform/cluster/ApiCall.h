#ifndef APICALL_H
#define APICALL_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "ClusterChanges.h"
#include "SimClusterService.h"
#include "errhandlingapi.h"

namespace clustersim {

// One cluster API call in progress: holds the service's lock for the whole
// call, resolves the handle or name it was given, writes the call log entry
// and applies a fault that a test armed for it.
class ApiCall {
public:
    // `hasOutput`: the call writes a text or bytes into a caller's buffer, so an
    // armed ERROR_MORE_DATA makes it answer as if the buffer were short; any
    // other call fails with that code like with any other.
    explicit ApiCall(const char* function, bool hasOutput = false);

    // A call through a handle of that kind. With `objectNeeded` a handle whose
    // object has been deleted fails with the kind's not-available code
    // (enumeration handles and closes work on what they already hold).
    // Returns ERROR_SUCCESS or the code the call fails with.
    DWORD enter(const void* handle, HandleKind kind, bool objectNeeded = true);
    // An open by name through the cluster handle.
    DWORD enterOpen(const void* clusterHandle, LPCWSTR name);
    // OpenCluster: no handle yet.
    DWORD enterCluster(LPCWSTR name);

    // A node handle given as an argument: NULL (none), or an open handle of a
    // node that still exists.
    DWORD nodeArgument(HNODE handle, SimNode*& node);
    ClusterChanges changes();
    // Waits, with the lock released meanwhile, until `ready` holds or the
    // time is up (0xFFFFFFFF: no limit); false on time-out.
    template <class Predicate>
    bool wait(DWORD milliseconds, Predicate ready) {
        std::condition_variable& signal = service_.notifications().signal();
        if (milliseconds == 0xFFFFFFFF) {
            signal.wait(lock_, ready);
            return true;
        }
        return signal.wait_for(lock_, std::chrono::milliseconds(milliseconds), ready);
    }

    SimClusterService& service() { return service_; }
    SimCluster& cluster() { return *cluster_; }
    bool hasCluster() const { return cluster_ != nullptr; }
    SimObject* object() { return object_; }
    HandleRecord& record() { return *record_; }
    const char* function() const { return function_; }
    // The name the call was logged with.
    const std::u16string& objectName() const { return objectName_; }
    // A test armed ERROR_MORE_DATA: the call answers as if the buffer were short.
    bool moreDataInjected() const { return moreData_; }

private:
    DWORD checkFault(const std::u16string& objectName);

    SimClusterService& service_;
    std::unique_lock<std::mutex> lock_;
    const char* function_;
    bool hasOutput_;
    SimCluster* cluster_ = nullptr;
    SimObject* object_ = nullptr;
    HandleRecord* record_ = nullptr;
    bool moreData_ = false;
    std::u16string objectName_;
};

// The failure conventions of the API's function families, each with the
// last error set.
template <class Handle>
Handle failedHandle(DWORD code) {
    SetLastError(code);
    return nullptr;
}

inline BOOL failedBool(DWORD code) {
    SetLastError(code);
    return FALSE;
}

template <class State>
State failedState(DWORD code) {
    SetLastError(code);
    return static_cast<State>(-1);
}

}  // namespace clustersim

#endif
