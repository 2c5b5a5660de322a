/*
 * Moves the registry between its state file and a RegistryStore that lives for one call. load
 * parses the text without taking the writers' lock; change parses, edits and serialises inside
 * StateFile::update, which holds it. A missing file reads as empty text, which parses as an empty
 * store, so first use needs no setup.
 */
#include "RegistryFile.h"

#include <cstdio>
#include <optional>

#include "StateFile.h"
#include "StateFolder.h"

namespace winregistry {

namespace {

constexpr const char* storeName = "registry";

// The store's file, or nullopt after telling why the state folder is refused.
std::optional<platformstate::StateFile> storeFile() {
    const platformstate::StatePath path = platformstate::StateFolder::fileOf(storeName);
    if (!path.ok()) {
        std::fprintf(stderr, "registry: %s\n", path.error.c_str());
        return std::nullopt;
    }
    return platformstate::StateFile(path.path);
}

}  // namespace

LSTATUS RegistryFile::load(RegistryStore& store) {
    const std::optional<platformstate::StateFile> file = storeFile();
    std::string text;
    if (!file || !file->read(text)) {
        return ERROR_ACCESS_DENIED;
    }
    return store.parse(text) ? ERROR_SUCCESS : ERROR_BADDB;
}

LSTATUS RegistryFile::change(const Edit& edit) {
    const std::optional<platformstate::StateFile> file = storeFile();
    if (!file) {
        return ERROR_ACCESS_DENIED;
    }
    LSTATUS status = ERROR_SUCCESS;
    const platformstate::StateFile::Outcome outcome = file->update([&](std::string& text) {
        RegistryStore store;
        if (!store.parse(text)) {
            status = ERROR_BADDB;
            return false;
        }
        bool changed = false;
        status = edit(store, changed);
        // Returning false skips the write, while edit's own status still reaches the caller
        // through the captured variable.
        if (status != ERROR_SUCCESS || !changed) {
            return false;
        }
        text = store.serialize();
        return true;
    });
    // A failed write must override status, which edit has already set to ERROR_SUCCESS by then.
    return outcome == platformstate::StateFile::Outcome::failed ? ERROR_ACCESS_DENIED : status;
}

}  // namespace winregistry
