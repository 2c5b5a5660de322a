#ifndef KOV_PLATFORM_SVCMGR_KEYVALUEFILE_H
#define KOV_PLATFORM_SVCMGR_KEYVALUEFILE_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// A record of the service database: "name=value" lines, with back slash,
// line feed and carriage return escaped so that no value can add a line.
class KeyValueFile {
public:
    // Nothing when the file does not exist, is empty or cannot be read (a
    // symbolic link is not followed).
    static std::optional<KeyValueFile> read(const std::string& path);
    // Replaces the file as a whole (written beside it, then renamed), so that
    // a reader in another process sees the old record or the new one. The
    // caller serialises writers. On failure errno tells why.
    bool write(const std::string& path) const;

    std::string text(const std::string& name) const;
    uint32_t number(const std::string& name) const;
    void set(const std::string& name, const std::string& value);
    void set(const std::string& name, uint32_t value);

private:
    static std::string escape(const std::string& value);
    static std::string unescape(const std::string& value);

    std::map<std::string, std::string> values;
};

#endif
