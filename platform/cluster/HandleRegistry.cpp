/*
 * Issues handle tokens from a rising counter and keeps a record for each open one. The state of an
 * issued token follows from two containers: in records_ it is open, in dropped_ it was forgotten
 * by closeAll, and in neither it was closed by its caller.
 */
#include "HandleRegistry.h"

namespace clustersim {
namespace {

// Tokens step like aligned heap addresses, which callers may expect of handles.
constexpr uintptr_t tokenStep = 0x10;

uintptr_t tokenOf(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

void* HandleRegistry::open(HandleRecord record) {
    const uintptr_t token = nextToken_;
    nextToken_ += tokenStep;
    records_.emplace(token, std::move(record));
    return reinterpret_cast<void*>(token);
}

HandleRecord* HandleRegistry::find(const void* handle, HandleKind kind) {
    const auto found = records_.find(tokenOf(handle));
    if (found == records_.end() || found->second.kind != kind) return nullptr;
    return &found->second;
}

HandleRecord* HandleRegistry::use(const void* handle, HandleKind kind) {
    HandleRecord* record = find(handle, kind);
    // A handle that is open as another kind also gives nullptr, but it still has a record and so
    // is not counted.
    if (record == nullptr && closedByCaller(tokenOf(handle))) ++usesAfterClose_;
    return record;
}

bool HandleRegistry::close(const void* handle, HandleKind kind) {
    if (find(handle, kind) == nullptr) return false;
    records_.erase(tokenOf(handle));
    return true;
}

void HandleRegistry::closeAll() {
    // The tokens must be noted before the clear, or a later use of one would count as a use after
    // close.
    for (const auto& entry : records_) dropped_.insert(entry.first);
    records_.clear();
}

bool HandleRegistry::closedByCaller(uintptr_t token) const {
    // With 0x10000 and 0x10010 issued, nextToken_ is 0x10020: 0x10008 fails the step test and
    // 0x10020 the range test.
    const bool issued = token >= firstToken && token < nextToken_ && (token - firstToken) % tokenStep == 0;
    return issued && records_.count(token) == 0 && dropped_.count(token) == 0;
}

std::size_t HandleRegistry::count(HandleKind kind) const {
    std::size_t open = 0;
    for (const auto& entry : records_) open += entry.second.kind == kind ? 1 : 0;
    return open;
}

}  // namespace clustersim
