#ifndef APICALL_H
#define APICALL_H

#include "SimClusterService.h"

#include "errhandlingapi.h"

#include <mutex>
#include <string>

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

    SimClusterService& service() { return service_; }
    SimCluster& cluster() { return *cluster_; }
    SimObject* object() { return object_; }
    HandleRecord& record() { return *record_; }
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
