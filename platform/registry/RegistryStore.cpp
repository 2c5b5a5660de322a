/*
 * Keeps keys in a map ordered by folded path and converts them to and from line-based text.
 * Lookups fold their argument first, so spellings that differ in ASCII case meet at one entry,
 * while the stored path and value names keep the case they were created with. A root counts as
 * existing without an entry and gets one when find is asked for it. Callers serialise after
 * editing, as nothing here touches a file.
 */
#include "RegistryStore.h"

#include <sstream>

#include "KeyPath.h"

namespace winregistry {

namespace {

constexpr const char* header = "kov-registry 1";

// "x" and two digits a byte, so that empty names and data still make a field.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "x";
    text.reserve(1 + bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += digits[value >> 4];
        text += digits[value & 0x0f];
    }
    return text;
}

// Upper-case digits are refused, since hex writes lower case alone.
int digitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

bool unhex(const std::string& text, std::string& bytes) {
    // A valid field has odd length, the "x" plus digit pairs: "x" gives empty bytes and "x4a"
    // gives "J". The check also keeps text[i + 1] below in range.
    if (text.empty() || text[0] != 'x' || text.size() % 2 != 1) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = digitValue(text[i]);
        const int low = digitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// A non-empty path without a backslash counts as a root, whatever its name.
bool isRoot(const std::string& path) {
    return !path.empty() && path.find('\\') == std::string::npos;
}

}  // namespace

// The pointer goes stale when setValue appends another value, since the vector may then
// reallocate.
RegistryValue* RegistryKey::findValue(const std::string& name) {
    const std::string wanted = KeyPath::folded(name);
    for (RegistryValue& value : values) {
        if (KeyPath::folded(value.name) == wanted) {
            return &value;
        }
    }
    return nullptr;
}

void RegistryKey::setValue(const std::string& name, DWORD type, std::string data) {
    if (RegistryValue* value = findValue(name)) {
        value->type = type;
        value->data = std::move(data);
        return;
    }
    values.push_back({name, type, std::move(data)});
}

bool RegistryStore::parse(const std::string& text) {
    keys_.clear();
    std::istringstream lines(text);
    std::string line;
    if (text.empty()) {
        return true;
    }
    if (!std::getline(lines, line) || line != header) {
        return false;
    }
    RegistryKey* current = nullptr;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind, first, second, third;
        fields >> kind >> first;
        std::string name;
        // Trying to read a second field makes a key line with trailing text invalid.
        if (kind == "key" && unhex(first, name) && !(fields >> second)) {
            RegistryKey& key = keys_[KeyPath::folded(name)];
            key.path = name;
            current = &key;
            continue;
        }
        std::string data;
        DWORD type = 0;
        // A value belongs to the last key line read, so one that comes before the first key makes
        // the text invalid.
        if (kind == "value" && current != nullptr && unhex(first, name) && (fields >> type >> third) &&
            unhex(third, data)) {
            current->setValue(name, type, std::move(data));
            continue;
        }
        keys_.clear();
        return false;
    }
    return true;
}

// Each key line must come directly before its values, because parse attaches values to the latest
// key.
std::string RegistryStore::serialize() const {
    std::string text = std::string(header) + "\n";
    for (const auto& entry : keys_) {
        const RegistryKey& key = entry.second;
        text += "key " + hex(key.path) + "\n";
        for (const RegistryValue& value : key.values) {
            text += "value " + hex(value.name) + " " + std::to_string(value.type) + " " + hex(value.data) + "\n";
        }
    }
    return text;
}

bool RegistryStore::exists(const std::string& path) const {
    return isRoot(path) || keys_.count(KeyPath::folded(path)) == 1;
}

bool RegistryStore::hasSubkeys(const std::string& path) const {
    // The added backslash keeps siblings apart: "Software2" does not count as a subkey of
    // "Software". As the map is sorted, the first entry not below the prefix shows whether there
    // is one.
    const std::string prefix = KeyPath::folded(path) + "\\";
    const auto next = keys_.lower_bound(prefix);
    return next != keys_.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

RegistryKey* RegistryStore::find(const std::string& path) {
    const std::string folded = KeyPath::folded(path);
    auto found = keys_.find(folded);
    if (found == keys_.end() && isRoot(path)) {
        found = keys_.emplace(folded, RegistryKey{path, {}}).first;
    }
    return found == keys_.end() ? nullptr : &found->second;
}

void RegistryStore::create(const std::string& path) {
    if (exists(path)) {
        return;
    }
    // Recursion goes up until an existing key stops it, at the latest the root. For "R\A\B" with
    // neither key present, "R\A" is added before "R\A\B".
    create(KeyPath::parentOf(path));
    keys_.emplace(KeyPath::folded(path), RegistryKey{path, {}});
}

void RegistryStore::remove(const std::string& path) { keys_.erase(KeyPath::folded(path)); }

}  // namespace winregistry
