#include "KOVSvcProperties.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "KOVSvcLogger.h"
#include "KOVSvcText.h"

namespace {

const char* const PROPERTY_SEPARATORS = ":=";
const char* const PROPERTY_WHITESPACE = " \t\n\r";
const char* const PROPERTY_QUOTE = "\"";

KOVSvcProperties* serviceProperties = nullptr;

}  // namespace

KOVSvcProperties::KOVSvcProperties(const std::string& filePath) { load(filePath); }

void KOVSvcProperties::load(const std::string& filePath) {
    entries.clear();
    keysNotInCodePage.clear();
    loadError.clear();
    fileName = filePath;
    std::ifstream file;
    const std::string reason = openForReading(filePath, file);
    if (!reason.empty()) {
        refuse("Unable to read the properties file " + filePath + ": " + reason);
        return;
    }
    const Encoding encoding = skipByteOrderMark(file);
    if (encoding == Encoding::UTF16) {
        refuse("The properties file starts with a UTF-16 byte order mark and is not read; save it in the ANSI code "
               "page, or as UTF-8 with a byte order mark: " + filePath);
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        // Text mode on Windows ends a line at CR LF; the CR is no part of it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string key;
        std::string value;
        if (parseLine(line, key, value)) {
            store(encoding, key, value);
        }
    }
}

// The separators, blanks and quotes are ASCII, so a UTF-8 line splits as it
// is; its key and value are then given in the ANSI code page.
void KOVSvcProperties::store(Encoding encoding, const std::string& key, const std::string& value) {
    if (encoding == Encoding::ANSI) {
        entries[key] = value;
        return;
    }
    std::string ansiKey;
    std::string ansiValue;
    const bool keyFits = utf8ToAnsi(key, ansiKey);
    const bool valueFits = utf8ToAnsi(value, ansiValue);
    entries[ansiKey] = ansiValue;
    if (keyFits && valueFits) {
        keysNotInCodePage.erase(ansiKey);
    } else {
        keysNotInCodePage.insert(ansiKey);
    }
}

void KOVSvcProperties::refuse(const std::string& error) {
    loadError = error;
    logError(__FILE__, "KOVSvcProperties::load", error);
}

// The system's reason when the file cannot be read; empty when it can. A
// folder opens for reading on some systems, but holds no lines.
std::string KOVSvcProperties::openForReading(const std::string& filePath, std::ifstream& file) {
    const std::filesystem::path path = pathOfAnsi(filePath);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::make_error_code(std::errc::is_a_directory).message();
    }
    errno = 0;
    file.open(path);
    if (!file.is_open()) {
        return std::generic_category().message(errno != 0 ? errno : EIO);
    }
    return std::string();
}

std::string KOVSvcProperties::getProperty(const char* key) const {
    if (key == nullptr) {
        return std::string();
    }
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

std::string KOVSvcProperties::getFileName() const { return fileName; }

std::string KOVSvcProperties::getLoadError() const { return loadError; }

std::string KOVSvcProperties::keyNotInCodePage() const {
    return keysNotInCodePage.empty() ? std::string() : *keysNotInCodePage.begin();
}

std::string KOVSvcProperties::keyHoldingNul() const {
    for (const auto& entry : entries) {
        if (entry.second.find('\0') != std::string::npos) {
            return entry.first;
        }
    }
    return std::string();
}

char* KOVSvcProperties::toString() const {
    std::ostringstream text;
    for (const auto& entry : entries) {
        text << entry.first << ": " << entry.second << '\n';
    }
    const std::string listing = text.str();
    char* buffer = new char[listing.size() + 1];
    std::memcpy(buffer, listing.c_str(), listing.size() + 1);
    return buffer;
}

// Editors put a UTF-8 mark before the first key; such a file is UTF-8, any
// other is in the ANSI code page. UTF-16 text has a NUL in every other byte
// and splits into no usable key at all.
KOVSvcProperties::Encoding KOVSvcProperties::skipByteOrderMark(std::istream& file) {
    unsigned char start[3] = {};
    file.read(reinterpret_cast<char*>(start), sizeof(start));
    const std::streamsize got = file.gcount();
    if (got >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF))) {
        return Encoding::UTF16;
    }
    file.clear();
    if (got == 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF) {
        return Encoding::UTF8;
    }
    file.seekg(0);
    return Encoding::ANSI;
}

bool KOVSvcProperties::parseLine(const std::string& line, std::string& key, std::string& value) {
    // The first separator of either kind splits the line, so the value may hold more of them:
    // home=C:/jdk gives the key home and the value C:/jdk.
    const std::size_t separator = line.find_first_of(PROPERTY_SEPARATORS);
    if (separator == 0) {
        return false;
    }
    const bool hasSeparator = separator != std::string::npos;
    const std::string rawKey = hasSeparator ? line.substr(0, separator) : line;
    const std::string trimmedKey = trim(rawKey);
    if (trimmedKey.empty()) {
        return false;
    }
    key = trimmedKey;
    // A line without a separator is a key with an empty value, which getProperty answers just like
    // an unknown key.
    value = hasSeparator ? unquote(trim(line.substr(separator + 1))) : std::string();
    return true;
}

std::string KOVSvcProperties::trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(PROPERTY_WHITESPACE);
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(PROPERTY_WHITESPACE);
    return text.substr(first, last - first + 1);
}

// Quotes are no escapes: the value runs from its first character that is no
// quote to its last quote, or to its end when no quote closes it.
std::string KOVSvcProperties::unquote(const std::string& value) {
    if (value.find(PROPERTY_QUOTE) == std::string::npos) {
        return value;
    }
    // For "a b" x the start is 1 and the last quote is at 4, so a b remains and the x is dropped.
    // For "ab the last quote, at 0, lies before the start, and the value ab runs to the end.
    const std::size_t start = value.find_first_not_of(PROPERTY_QUOTE);
    if (start == std::string::npos) {
        return std::string();
    }
    const std::size_t lastQuote = value.rfind(PROPERTY_QUOTE);
    if (lastQuote > start) {
        return value.substr(start, lastQuote - start);
    }
    return value.substr(start);
}

void loadProperties(const std::string& filePath) {
    logInfo(__FILE__, "loadProperties", "Loading properties from: " + filePath);
    serviceProperties = new KOVSvcProperties(filePath);
}

KOVSvcProperties* getProperties(const std::string& filePath) {
    if (serviceProperties == nullptr) {
        loadProperties(filePath);
    }
    return serviceProperties;
}

bool equalsIgnoreCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b == nullptr;
    }
    if (std::strlen(a) != std::strlen(b)) {
        return false;
    }
    for (; *a != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return true;
}

bool fileExists(const char* path) {
    if (path == nullptr) {
        return false;
    }
    std::ifstream file(pathOfAnsi(path));
    return file.good();
}
