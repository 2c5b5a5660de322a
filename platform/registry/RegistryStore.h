#ifndef KOV_PLATFORM_REGISTRY_REGISTRYSTORE_H
#define KOV_PLATFORM_REGISTRY_REGISTRYSTORE_H

#include <map>
#include <string>
#include <vector>

#include "windows.h"

namespace winregistry {

struct RegistryValue {
    std::string name;
    DWORD type;
    std::string data;  // the bytes as stored
};

struct RegistryKey {
    std::string path;  // as it was created
    std::vector<RegistryValue> values;

    RegistryValue* findValue(const std::string& name);
    void setValue(const std::string& name, DWORD type, std::string data);
};

// The keys of the registry, in memory. The roots always exist. Its text form,
// one record a line with every name and datum in hex ("x" and two
// digits a byte), is
//   kov-registry 1
//   key <path>
//   value <name> <type> <data>      (a value of the key above it)
class RegistryStore {
public:
    // False, leaving the store empty, when the text is not a store.
    bool parse(const std::string& text);
    std::string serialize() const;

    bool exists(const std::string& path) const;
    bool hasSubkeys(const std::string& path) const;
    // Null for a key that does not exist; a root is made on first use.
    RegistryKey* find(const std::string& path);
    // Creates the key and every missing key above it.
    void create(const std::string& path);
    void remove(const std::string& path);

private:
    std::map<std::string, RegistryKey> keys_;  // by folded path
};

}  // namespace winregistry

#endif
