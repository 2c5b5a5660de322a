#include "KeyValueFile.h"

#include <cstdlib>
#include <sstream>

#include "StateFile.h"

std::optional<KeyValueFile> KeyValueFile::read(const std::string& path) {
    std::string content;
    if (!platformstate::StateFile(path).read(content) || content.empty()) {
        return std::nullopt;
    }
    KeyValueFile record;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            record.values[line.substr(0, equals)] = unescape(line.substr(equals + 1));
        }
    }
    return record;
}

bool KeyValueFile::write(const std::string& path) const {
    std::string content;
    for (const auto& entry : values) {
        content += entry.first + "=" + escape(entry.second) + "\n";
    }
    return platformstate::StateFile(path).replace(content);
}

std::string KeyValueFile::text(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

// A missing name and text without leading digits both give 0, just like a stored 0.
uint32_t KeyValueFile::number(const std::string& name) const {
    return static_cast<uint32_t>(std::strtoul(text(name).c_str(), nullptr, 10));
}

void KeyValueFile::set(const std::string& name, const std::string& value) { values[name] = value; }

void KeyValueFile::set(const std::string& name, uint32_t value) { values[name] = std::to_string(value); }

std::string KeyValueFile::escape(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string KeyValueFile::unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A back slash at the very end stays as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}
