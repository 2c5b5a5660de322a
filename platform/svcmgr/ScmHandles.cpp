/*
 * Keeps one process-wide table of open handles behind a mutex. A handle is the address of the
 * table's own heap copy of the record, but find looks it up as a key and never follows the
 * caller's pointer, so a stale value is refused. Callers get a copy that outlives a later remove.
 */
#include "ScmHandles.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Table {
    std::mutex lock;
    std::map<SC_HANDLE, std::unique_ptr<ScmHandle>> handles;
};

Table& table() {
    static Table* handles = new Table;
    return *handles;
}

}  // namespace

SC_HANDLE ScmHandles::add(const ScmHandle& handle) {
    auto entry = std::make_unique<ScmHandle>(handle);
    auto* key = reinterpret_cast<SC_HANDLE>(entry.get());
    std::lock_guard<std::mutex> guard(table().lock);
    table().handles.emplace(key, std::move(entry));
    return key;
}

std::optional<ScmHandle> ScmHandles::find(SC_HANDLE handle, ScmHandle::Kind kind) {
    std::lock_guard<std::mutex> guard(table().lock);
    const auto found = table().handles.find(handle);
    // A live handle of the other kind is refused just like an unknown one.
    if (found == table().handles.end() || found->second->kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    return *found->second;
}

bool ScmHandles::remove(SC_HANDLE handle) {
    std::lock_guard<std::mutex> guard(table().lock);
    return table().handles.erase(handle) == 1;
}
