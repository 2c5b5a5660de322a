/*
 * Hands out zeroed C heap blocks and records each address in a mutex-guarded set, which release
 * consults before freeing.
 */
#include "LocalHeap.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

struct Blocks {
    std::mutex mutex;
    std::unordered_set<void*> live;
};

// Never destroyed: callers may free their buffers during process exit.
Blocks& blocks() {
    static Blocks* instance = new Blocks;
    return *instance;
}

}  // namespace

void* LocalHeap::allocate(std::size_t bytes) {
    // calloc(0) may return null, which would look like a failure, so zero bytes become one.
    void* memory = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (memory == nullptr) {
        return nullptr;
    }
    try {
        std::lock_guard<std::mutex> lock(blocks().mutex);
        blocks().live.insert(memory);
    } catch (const std::bad_alloc&) {
        std::free(memory);
        return nullptr;
    }
    return memory;
}

bool LocalHeap::release(void* memory) {
    {
        std::lock_guard<std::mutex> lock(blocks().mutex);
        // Erased before the free: afterwards another thread could be given the same address.
        if (blocks().live.erase(memory) == 0) {
            return false;
        }
    }
    std::free(memory);
    return true;
}
