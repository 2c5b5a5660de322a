#ifndef KOV_SERVICE_COMMON_KOVSVCPROPERTIES_H
#define KOV_SERVICE_COMMON_KOVSVCPROPERTIES_H

#include <istream>
#include <map>
#include <string>

// The service properties file in memory: key and value lines, read once.
// A file that cannot be read gives no entries; every key then reads as empty.
class KOVSvcProperties {
public:
    explicit KOVSvcProperties(const std::string& filePath);

    // Replaces the entries with those of the file.
    void load(const std::string& filePath);
    // The value, or the empty string for a key that is not in the file.
    std::string getProperty(const char* key) const;
    std::string getFileName() const;
    // The first key, in key order, whose value holds a NUL byte, or the empty
    // string. Every C string made of such a value would end at the NUL.
    std::string keyHoldingNul() const;
    // Every entry in key order as "key: value" lines, in a buffer that the
    // caller releases with delete[].
    char* toString() const;

    // Splits one line that is neither empty nor a comment; false when it
    // holds no entry.
    static bool parseLine(const std::string& line, std::string& key, std::string& value);

private:
    // Steps over a UTF-8 byte order mark; false for a UTF-16 one.
    static bool skipByteOrderMark(std::istream& file);
    static std::string trim(const std::string& text);
    static std::string unquote(const std::string& value);

    std::map<std::string, std::string> entries;
    std::string fileName;
};

// The service host's one instance, loaded from the path on the first call;
// a path given later is ignored.
void loadProperties(const std::string& filePath);
KOVSvcProperties* getProperties(const std::string& filePath);

// Case-insensitive by the C library's upper-case rule; two null pointers are equal.
bool equalsIgnoreCase(const char* a, const char* b);
bool fileExists(const char* path);

#endif
