/*
 * Runs each started procedure on a detached POSIX thread and keeps its exit code in a record
 * shared by that thread and a mutex-guarded handle table. Starting fills the record, launches the
 * thread and then enters the handle; the thread stores its result in the record, where exit code
 * queries read it. Closing drops only the table's reference, so a running thread carries on.
 */
#include "KernelThreads.h"

#include <pthread.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct ThreadRecord {
    LPTHREAD_START_ROUTINE procedure;
    LPVOID parameter;
    std::atomic<DWORD> exitCode{STILL_ACTIVE};
};

struct ThreadStart {
    std::shared_ptr<ThreadRecord> record;
};

// Never destroyed: threads may still end while the process runs its exit.
struct HandleTable {
    std::mutex lock;
    std::map<HANDLE, std::shared_ptr<ThreadRecord>> threads;
};

HandleTable& handleTable() {
    static HandleTable* table = new HandleTable;
    return *table;
}

std::atomic<DWORD> nextThreadId{1};

void* runThread(void* argument) {
    // Takes over the heap block from start(); its reference keeps the record alive even if the
    // handle is closed first.
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    const DWORD result = start->record->procedure(start->record->parameter);
    // A procedure that returns STILL_ACTIVE cannot be told from a running
    // thread, on Windows as here.
    start->record->exitCode.store(result);
    return nullptr;
}

std::shared_ptr<ThreadRecord> recordOf(HANDLE thread) {
    HandleTable& table = handleTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.threads.find(thread);
    // The copied reference keeps the record usable after the lock is released, even if another
    // thread closes the handle.
    return found == table.threads.end() ? nullptr : found->second;
}

}  // namespace

HANDLE KernelThreads::start(LPTHREAD_START_ROUTINE procedure, LPVOID parameter, LPDWORD threadId) {
    auto record = std::make_shared<ThreadRecord>();
    record->procedure = procedure;
    record->parameter = parameter;
    auto* start = new ThreadStart{record};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, runThread, start);
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        // No thread took ownership of the block, so it is freed here.
        delete start;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The record's address serves as the handle; it cannot be reused while the table holds the
    // record.
    HANDLE handle = record.get();
    {
        HandleTable& table = handleTable();
        std::lock_guard<std::mutex> guard(table.lock);
        table.threads.emplace(handle, std::move(record));
    }
    if (threadId != nullptr) {
        *threadId = nextThreadId.fetch_add(1);
    }
    return handle;
}

bool KernelThreads::exitCodeOf(HANDLE thread, DWORD& exitCode) {
    const std::shared_ptr<ThreadRecord> record = recordOf(thread);
    if (record == nullptr) {
        return false;
    }
    exitCode = record->exitCode.load();
    return true;
}

bool KernelThreads::close(HANDLE thread) {
    HandleTable& table = handleTable();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.threads.erase(thread) == 1;
}
