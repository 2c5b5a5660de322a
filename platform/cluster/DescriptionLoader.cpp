/*
 * Turns the JSON text of a cluster description into a ClusterDescription, and reads such a text
 * from disk. The text is parsed into a tree, which is then walked from the root down; each value
 * travels with its path, so that a fault can name its place. Objects are checked for unknown keys
 * before their fields are read. The first fault ends the walk with a DescriptionError, so a partly
 * filled description is not returned. Only the shape of the data is checked here: names that refer
 * to other objects are copied as texts and not looked up.
 */
#include "DescriptionLoader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DescriptionError.h"
#include "StateNames.h"

namespace clustersim {
namespace {

using Json = nlohmann::ordered_json;

// Ends the reading by throwing, which lets callers use a value right after their check. An empty
// path stands for the whole text or the file, and the message then has no "path: " prefix.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw DescriptionError(path.empty() ? what : path + ": " + what);
}

// The root has an empty path, so its keys appear as "name" and not ".name". Together with element
// this builds paths such as "groups[1].owner".
std::string member(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

void requireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) fail(path, "must be a JSON object");
}

// Refusing unknown keys turns a misspelled optional key into a fault; otherwise it would be passed
// over and the default used silently. It also proves that the value is an object, so callers need
// no separate check.
void checkKeys(const Json& object, const std::string& path, std::initializer_list<const char*> allowed) {
    requireObject(object, path);
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : allowed) known = known || item.key() == key;
        if (!known) fail(member(path, item.key()), "unknown key");
    }
}

std::string asString(const Json& value, const std::string& path) {
    if (!value.is_string()) fail(path, "must be a text");
    return value.get<std::string>();
}

uint64_t asUnsigned(const Json& value, const std::string& path, uint64_t largest) {
    // The parser stores a whole number without a minus sign as unsigned, so -1, 1.0 and numbers
    // beyond 64 bits fail the type test. That test must come first, since the conversion after it
    // is meant for numbers only.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > largest) {
        fail(path, "must be a whole number from 0 to " + std::to_string(largest));
    }
    return value.get<uint64_t>();
}

DWORD asDword(const Json& value, const std::string& path) {
    return static_cast<DWORD>(asUnsigned(value, path, std::numeric_limits<DWORD>::max()));
}

// Both tests are needed because the signed conversion wraps large unsigned numbers:
// 18446744073709551615 becomes -1 as int64_t and would pass the lower bound. The upper bound is
// therefore compared as unsigned. Negative numbers need only the lower bound.
LONG asLong(const Json& value, const std::string& path) {
    constexpr int64_t lowest = std::numeric_limits<LONG>::min();
    constexpr int64_t highest = std::numeric_limits<LONG>::max();
    if (!value.is_number_integer() || value.get<int64_t>() < lowest ||
        (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(highest))) {
        fail(path, "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return static_cast<LONG>(value.get<int64_t>());
}

std::vector<std::string> asStringList(const Json& value, const std::string& path) {
    if (!value.is_array()) fail(path, "must be a list of texts");
    std::vector<std::string> texts;
    // Each element gets its own path, so a number in second place is reported as
    // "preferredOwners[1]" under the owning object.
    for (std::size_t i = 0; i < value.size(); ++i) texts.push_back(asString(value[i], element(path, i)));
    return texts;
}

std::string optionalString(const Json& object, const char* key, const std::string& path) {
    return object.contains(key) ? asString(object[key], member(path, key)) : std::string();
}

std::string requiredString(const Json& object, const char* key, const std::string& path) {
    if (!object.contains(key)) fail(member(path, key), "is missing");
    return asString(object[key], member(path, key));
}

// Two digits make one byte, in the order written: "0aFF" gives 0x0A, 0xFF. An empty text gives no
// bytes.
std::vector<uint8_t> asBytes(const Json& value, const std::string& path) {
    const std::string hex = asString(value, path);
    const bool even = hex.size() % 2 == 0;
    // The digits are checked before the conversion because std::stoul is more lenient: it skips
    // leading blanks, accepts a sign and stops quietly at the first character it can't use, so
    // "1g" would be read as 1.
    if (!even || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(path, "must be hexadecimal digits in pairs");
    }
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A value written without its syntax: a number is a DWORD, a text an SZ,
// a list of texts a MULTI_SZ.
PropertyDescription plainProperty(const std::string& name, const Json& value, const std::string& path) {
    // A plain number must fit a DWORD, so -1 and 1.5 are faults here; a negative number needs the
    // object form with the LONG syntax.
    if (value.is_number()) return PropertyDescription::dword(name, asDword(value, path));
    if (value.is_string()) return PropertyDescription::sz(name, value.get<std::string>());
    if (value.is_array()) return PropertyDescription::multiSz(name, asStringList(value, path));
    // Reached for true, false and null, and also for an object given as the "value" of a typed
    // property without a syntax, so the object form can't be nested.
    fail(path, "must be a number, a text, a list of texts or an object with \"syntax\" and \"value\"");
}

PropertyDescription typedProperty(const std::string& name, const Json& object, const std::string& path) {
    checkKeys(object, path, {"syntax", "value", "readOnly"});
    if (!object.contains("value")) fail(member(path, "value"), "is missing");
    const Json& value = object["value"];
    const std::string valuePath = member(path, "value");
    PropertyDescription property;
    const std::string syntax = object.contains("syntax") ? asString(object["syntax"], member(path, "syntax")) : "";
    // With no syntax named, the kind follows from the value as in the short form. This lets a
    // property be marked read-only without spelling out its syntax.
    if (syntax.empty()) {
        property = plainProperty(name, value, valuePath);
    } else if (syntax == "DWORD") {
        property = PropertyDescription::dword(name, asDword(value, valuePath));
    } else if (syntax == "LONG") {
        property = PropertyDescription::longValue(name, asLong(value, valuePath));
    } else if (syntax == "ULARGE_INTEGER") {
        property =
            PropertyDescription::ularge(name, asUnsigned(value, valuePath, std::numeric_limits<uint64_t>::max()));
    } else if (syntax == "SZ") {
        property = PropertyDescription::sz(name, asString(value, valuePath));
    } else if (syntax == "EXPAND_SZ") {
        property = PropertyDescription::expandSz(name, asString(value, valuePath));
    } else if (syntax == "MULTI_SZ") {
        property = PropertyDescription::multiSz(name, asStringList(value, valuePath));
    } else if (syntax == "BINARY") {
        property = PropertyDescription::binary(name, asBytes(value, valuePath));
    } else {
        fail(member(path, "syntax"),
             "unknown syntax \"" + syntax + "\" (DWORD, LONG, ULARGE_INTEGER, SZ, EXPAND_SZ, MULTI_SZ, BINARY)");
    }
    // This has to follow the branches above, as each of them assigns the whole property and would
    // overwrite a flag set earlier.
    if (object.contains("readOnly")) {
        if (!object["readOnly"].is_boolean()) fail(member(path, "readOnly"), "must be true or false");
        property.readOnly = object["readOnly"].get<bool>();
    }
    return property;
}

std::vector<PropertyDescription> readProperties(const Json& owner, const char* key, const std::string& ownerPath) {
    std::vector<PropertyDescription> properties;
    // The guard is needed because indexing a const JSON object with an absent key is not allowed.
    // A key that is present with null passes the guard and is then refused as not being an object.
    if (!owner.contains(key)) return properties;
    const std::string path = member(ownerPath, key);
    requireObject(owner[key], path);
    // The ordered JSON type keeps the keys as they stand in the text, so the properties are listed
    // in the order in which the description writes them.
    for (const auto& item : owner[key].items()) {
        const std::string itemPath = member(path, item.key());
        properties.push_back(item.value().is_object() ? typedProperty(item.key(), item.value(), itemPath)
                                                      : plainProperty(item.key(), item.value(), itemPath));
    }
    return properties;
}

// The part shared by the cluster itself and its objects. The name is mandatory, while an absent
// property key yields an empty list.
void readObjectBase(const Json& object, const std::string& path, ObjectDescription& description) {
    description.name = requiredString(object, "name", path);
    description.commonProperties = readProperties(object, "commonProperties", path);
    description.privateProperties = readProperties(object, "privateProperties", path);
}

// The caller passes the field's current value as the fallback, so the default state stays defined
// in the description struct alone. A name that is not a state of this kind is a fault, and the
// message lists the names that are.
template <class State>
State readState(const Json& object, const std::string& path, ObjectKind kind, State fallback) {
    if (!object.contains("state")) return fallback;
    const std::string name = asString(object["state"], member(path, "state"));
    const auto value = StateNames::value(kind, name);
    if (!value) fail(member(path, "state"), "unknown state \"" + name + "\" (" + StateNames::list(kind) + ")");
    return static_cast<State>(*value);
}

// The elements of an optional list, each read by `read` with its path.
template <class Read>
auto readList(const Json& root, const char* key, Read read) {
    // The item type is deduced from what the reader returns; the call inside decltype is not run.
    // Elements are located by key alone, without a parent path, so this suits only lists directly
    // under the root.
    std::vector<decltype(read(root, std::string()))> items;
    if (!root.contains(key)) return items;
    const Json& list = root[key];
    if (!list.is_array()) fail(key, "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) items.push_back(read(list[i], element(key, i)));
    return items;
}

ResourceTypeDescription readResourceType(const Json& item, const std::string& path) {
    ResourceTypeDescription type;
    // A bare text is short for an object with only a name: "X" reads the same as {"name": "X"},
    // with no properties.
    if (item.is_string()) {
        type.name = item.get<std::string>();
        return type;
    }
    checkKeys(item, path, {"name", "commonProperties", "privateProperties"});
    readObjectBase(item, path, type);
    return type;
}

NodeDescription readNode(const Json& item, const std::string& path) {
    checkKeys(item, path, {"name", "state", "commonProperties", "privateProperties"});
    NodeDescription node;
    readObjectBase(item, path, node);
    node.state = readState(item, path, ObjectKind::Node, node.state);
    return node;
}

NetworkDescription readNetwork(const Json& item, const std::string& path) {
    checkKeys(item, path, {"name", "state", "commonProperties", "privateProperties"});
    NetworkDescription network;
    readObjectBase(item, path, network);
    network.state = readState(item, path, ObjectKind::Network, network.state);
    return network;
}

// Both ends of the interface are mandatory. They are kept as names, so the order in which nodes,
// networks and interfaces are read doesn't matter to this step.
NetInterfaceDescription readNetInterface(const Json& item, const std::string& path) {
    checkKeys(item, path, {"name", "node", "network", "state", "commonProperties", "privateProperties"});
    NetInterfaceDescription netInterface;
    readObjectBase(item, path, netInterface);
    netInterface.node = requiredString(item, "node", path);
    netInterface.network = requiredString(item, "network", path);
    netInterface.state = readState(item, path, ObjectKind::NetInterface, netInterface.state);
    return netInterface;
}

GroupDescription readGroup(const Json& item, const std::string& path) {
    checkKeys(item, path, {"name", "owner", "preferredOwners", "state", "commonProperties", "privateProperties"});
    GroupDescription group;
    readObjectBase(item, path, group);
    group.owner = requiredString(item, "owner", path);
    // An absent list leaves the field as the struct initialises it, while null is a fault because
    // it is present and not a list.
    if (item.contains("preferredOwners")) {
        group.preferredOwners = asStringList(item["preferredOwners"], member(path, "preferredOwners"));
    }
    group.state = readState(item, path, ObjectKind::Group, group.state);
    return group;
}

// The group and the type are mandatory; the owner and dependency lists are optional. Dependencies
// are only names at this point, so a resource may name one that comes later in the list.
ResourceDescription readResource(const Json& item, const std::string& path) {
    checkKeys(
        item, path,
        {"name", "group", "type", "state", "possibleOwners", "dependsOn", "commonProperties", "privateProperties"});
    ResourceDescription resource;
    readObjectBase(item, path, resource);
    resource.group = requiredString(item, "group", path);
    resource.type = requiredString(item, "type", path);
    resource.state = readState(item, path, ObjectKind::Resource, resource.state);
    if (item.contains("possibleOwners")) {
        resource.possibleOwners = asStringList(item["possibleOwners"], member(path, "possibleOwners"));
    }
    if (item.contains("dependsOn")) resource.dependsOn = asStringList(item["dependsOn"], member(path, "dependsOn"));
    return resource;
}

// The range check up to 65535 comes before the cast, so the narrowing can't lose digits: 65536 is
// refused and does not become 0.
WORD asWord(const Json& value, const std::string& path) {
    return static_cast<WORD>(asUnsigned(value, path, std::numeric_limits<WORD>::max()));
}

void readVersion(const Json& root, VersionDescription& version) {
    if (!root.contains("version")) return;
    const Json& item = root["version"];
    checkKeys(item, "version",
              {"major", "minor", "build", "vendor", "servicePack", "highestVersion", "lowestVersion", "flags"});
    if (item.contains("major")) version.major = asWord(item["major"], "version.major");
    if (item.contains("minor")) version.minor = asWord(item["minor"], "version.minor");
    if (item.contains("build")) version.build = asWord(item["build"], "version.build");
    if (item.contains("vendor")) version.vendor = asString(item["vendor"], "version.vendor");
    if (item.contains("servicePack")) version.servicePack = asString(item["servicePack"], "version.servicePack");
    // The supported range is derived from the major and build numbers, so this must come after
    // they are read and before the explicit values replace it. Giving only "highestVersion" leaves
    // lowestVersion at the derived number. Without a "version" object none of this runs and the
    // struct's own defaults stay.
    version.highestVersion = CLUSTER_MAKE_VERSION(version.major, version.build);
    version.lowestVersion = version.highestVersion;
    if (item.contains("highestVersion"))
        version.highestVersion = asDword(item["highestVersion"], "version.highestVersion");
    if (item.contains("lowestVersion")) version.lowestVersion = asDword(item["lowestVersion"], "version.lowestVersion");
    if (item.contains("flags")) version.flags = asDword(item["flags"], "version.flags");
}

void readQuorum(const Json& root, QuorumDescription& quorum) {
    if (!root.contains("quorum")) return;
    const Json& item = root["quorum"];
    checkKeys(item, "quorum", {"resource", "device", "maxLogSize"});
    // Once a "quorum" object exists, a missing resource or device is set to the empty text,
    // whereas a missing maxLogSize keeps its default.
    quorum.resource = optionalString(item, "resource", "quorum");
    quorum.device = optionalString(item, "device", "quorum");
    if (item.contains("maxLogSize")) quorum.maxLogSize = asDword(item["maxLogSize"], "quorum.maxLogSize");
}

// The library's text without its "[json.exception.parse_error.101] " tag.
std::string untagged(const Json::exception& e) {
    const std::string what = e.what();
    const auto tagEnd = what.find("] ");
    // The 2 skips the bracket and the blank, so "[tag] parse error" becomes "parse error". A text
    // without that mark is returned whole.
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

// Every fault the library finds while parsing is one of the text's, also a
// number too large for any type ("1e400").
Json parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Parsing has no path into the tree yet, so the fault is reported without one. Since fail
        // doesn't return, no value is needed after the handler.
        fail("", "not valid JSON: " + untagged(e));
    }
}

ClusterDescription readDescription(const Json& root) {
    // The root is checked with the empty path, so a text holding a list or a number is reported as
    // "must be a JSON object" with no place. A new top-level key must be added here as well as
    // read below, or it is refused as unknown.
    checkKeys(root, "",
              {"name", "version", "quorum", "standardProperties", "commonProperties", "privateProperties",
               "resourceTypes", "nodes", "networks", "networkPriority", "netInterfaces", "groups", "resources"});
    ClusterDescription description;
    readObjectBase(root, "", description);
    if (root.contains("standardProperties")) {
        if (!root["standardProperties"].is_boolean()) fail("standardProperties", "must be true or false");
        description.standardProperties = root["standardProperties"].get<bool>();
    }
    readVersion(root, description.version);
    readQuorum(root, description.quorum);
    // The readers don't consult each other's results; their order only decides which fault is
    // reported when a text has several.
    description.resourceTypes = readList(root, "resourceTypes", readResourceType);
    description.nodes = readList(root, "nodes", readNode);
    description.networks = readList(root, "networks", readNetwork);
    if (root.contains("networkPriority")) {
        description.networkPriority = asStringList(root["networkPriority"], "networkPriority");
    }
    description.netInterfaces = readList(root, "netInterfaces", readNetInterface);
    description.groups = readList(root, "groups", readGroup);
    description.resources = readList(root, "resources", readResource);
    return description;
}

}  // namespace

ClusterDescription DescriptionLoader::fromJson(const std::string& text) {
    return readDescription(parse(text));
}

std::string DescriptionLoader::readFile(const std::string& path) {
    std::error_code ignored;
    // A directory is tested for first because some platforms let a stream open one, and the fault
    // would then not show at the open. The error code overload keeps a path that can't be examined
    // from throwing; it goes on to the open below, which reports it.
    if (std::filesystem::is_directory(path, ignored)) fail("", std::string("cannot be read: ") + std::strerror(EISDIR));
    // Binary mode hands the bytes over as stored, without the line end translation that text mode
    // does on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) fail("", std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) fail("", std::string("cannot be read: ") + std::strerror(errno));
    return text.str();
}

}  // namespace clustersim
