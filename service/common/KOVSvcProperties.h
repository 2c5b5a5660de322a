#ifndef KOV_SERVICE_COMMON_KOVSVCPROPERTIES_H
#define KOV_SERVICE_COMMON_KOVSVCPROPERTIES_H

#include <fstream>
#include <istream>
#include <map>
#include <set>
#include <string>

// The service properties file in memory: key and value lines, read once, in
// the ANSI code page (a file that starts with a UTF-8 byte order mark is
// converted to it). A file that cannot be read gives no entries, every key
// then reads as empty, and an error line names the file and the reason.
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
    // The first key, in key order, whose UTF-8 line the ANSI code page cannot
    // hold, or the empty string. Its value holds the code page's default
    // character where the file has another.
    std::string keyNotInCodePage() const;
    // Why the file was not read, or the empty string.
    std::string getLoadError() const;
    // Every entry in key order as "key: value" lines, in a buffer that the
    // caller releases with delete[].
    char* toString() const;

    // Splits one line that is neither empty nor a comment; false when it
    // holds no entry.
    static bool parseLine(const std::string& line, std::string& key, std::string& value);

private:
    enum class Encoding { ANSI, UTF8, UTF16 };

    // Steps over a UTF-8 byte order mark.
    static Encoding skipByteOrderMark(std::istream& file);
    static std::string openForReading(const std::string& filePath, std::ifstream& file);
    void store(Encoding encoding, const std::string& key, const std::string& value);
    void refuse(const std::string& error);
    static std::string trim(const std::string& text);
    static std::string unquote(const std::string& value);

    std::map<std::string, std::string> entries;
    std::set<std::string> keysNotInCodePage;
    std::string fileName;
    std::string loadError;
};

// The service host's one instance, loaded from the path on the first call;
// a path given later is ignored.
void loadProperties(const std::string& filePath);
KOVSvcProperties* getProperties(const std::string& filePath);

// Case-insensitive by the C library's upper-case rule; two null pointers are equal.
bool equalsIgnoreCase(const char* a, const char* b);
bool fileExists(const char* path);

#endif
