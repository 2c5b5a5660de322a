#ifndef KOV_PLATFORM_REGISTRY_REGISTRYFILE_H
#define KOV_PLATFORM_REGISTRY_REGISTRYFILE_H

#include <functional>

#include "RegistryStore.h"

namespace winregistry {

// The store file "registry" in the platform state folder. Every call reads it
// afresh, so processes that share the folder share one registry.
class RegistryFile {
public:
    // ERROR_SUCCESS; ERROR_BADDB when the file is no store; ERROR_ACCESS_DENIED
    // when the state folder cannot be used.
    static LSTATUS load(RegistryStore& store);

    // Loads the store under the writers' lock, lets edit change it and
    // writes it back when edit answers ERROR_SUCCESS with changed set.
    // Returns edit's answer, or the reason the store could not be had or kept.
    using Edit = std::function<LSTATUS(RegistryStore& store, bool& changed)>;
    static LSTATUS change(const Edit& edit);
};

}  // namespace winregistry

#endif
