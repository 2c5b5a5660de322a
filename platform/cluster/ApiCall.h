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

// What an armed fault code does to a call. Every code not named here fails
// the call.
enum class CallStyle {
    Plain,
    // Writes a text or bytes into a caller's buffer: ERROR_MORE_DATA answers
    // as if the buffer were short.
    WritesOutput,
    // Starts a state change that a real cluster may finish in the background:
    // ERROR_IO_PENDING lets the change go ahead and is then the answer.
    StartsChange
};

// One cluster API call in progress: holds the service's lock for the whole
// call, resolves the handle or name it was given, writes the call log entry
// and applies a fault that a test armed for it.
class ApiCall {
public:
    explicit ApiCall(const char* function, CallStyle style = CallStyle::Plain);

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
    // A second resource handle of a call, which must be given: an open handle
    // of a resource that still exists.
    DWORD resourceArgument(HRESOURCE handle, SimResource*& resource);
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
    // The answer of a StartsChange call whose change answered `status`: a
    // change that went ahead answers ERROR_IO_PENDING when a test armed it.
    DWORD changeAnswer(DWORD status) const;

private:
    DWORD checkFault(const std::u16string& objectName);

    SimClusterService& service_;
    std::unique_lock<std::mutex> lock_;
    const char* function_;
    CallStyle style_;
    SimCluster* cluster_ = nullptr;
    SimObject* object_ = nullptr;
    HandleRecord* record_ = nullptr;
    bool moreData_ = false;
    bool pending_ = false;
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
