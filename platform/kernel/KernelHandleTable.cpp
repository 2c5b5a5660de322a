#include "KernelHandleTable.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<KernelObject>> objects;
    // Kernel handles are multiples of four, as on Windows.
    uintptr_t nextToken = 0x104;
};

// Never destroyed: handles may be closed while the process ends.
Table& table() {
    static Table* handles = new Table;
    return *handles;
}

}  // namespace

KernelObject::~KernelObject() = default;

HANDLE KernelHandleTable::open(std::unique_ptr<KernelObject> object) {
    Table& handles = table();
    std::lock_guard<std::mutex> lock(handles.mutex);
    const uintptr_t token = handles.nextToken;
    handles.nextToken += 4;
    handles.objects.emplace(token, std::move(object));
    return reinterpret_cast<HANDLE>(token);
}

bool KernelHandleTable::close(HANDLE handle) {
    std::unique_ptr<KernelObject> closed;
    {
        Table& handles = table();
        std::lock_guard<std::mutex> lock(handles.mutex);
        const auto found = handles.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (found == handles.objects.end()) {
            return false;
        }
        closed = std::move(found->second);
        handles.objects.erase(found);
    }
    // Destroyed outside the lock: a destructor may use other handles.
    return true;
}

std::size_t KernelHandleTable::openCount() {
    Table& handles = table();
    std::lock_guard<std::mutex> lock(handles.mutex);
    return handles.objects.size();
}
