/*
 * Turns one event into one line of text and appends it to the log file. append builds the whole
 * line first, passing the source and the insertion strings through escape, and only then asks path
 * for the file, so StateFile gets the line in a single call.
 */
#include "EventLogFile.h"

#include <unistd.h>

#include <ctime>

#include "StateFile.h"
#include "StateFolder.h"

// Empty when the state folder cannot be used.
std::string EventLogFile::path() {
    using platformstate::StateFolder;
    const platformstate::StatePath folder =
        StateFolder::subfolder(StateFolder::locate(), "eventlog", StateFolder::Missing::create);
    return folder.ok() ? folder.path + "/Application.log" : std::string();
}

bool EventLogFile::append(const std::string& source, WORD type, WORD category, DWORD eventId,
                          const std::vector<std::string>& strings) {
    char time[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 20 characters and a null, so 32 bytes suffice.
    std::strftime(time, sizeof(time), "%Y-%m-%dT%H:%M:%SZ", &utc);

    // The event id goes before the category, the reverse of the parameter order.
    std::string line = std::string(time) + "\t" + std::to_string(getpid()) + "\t" + escape(source) + "\t" +
                       typeName(type) + "\t" + std::to_string(eventId) + "\t" + std::to_string(category);
    for (const std::string& text : strings) {
        line += "\t" + escape(text);
    }
    line += "\n";

    const std::string file = path();
    // An empty path returns false before any file is touched.
    return !file.empty() && platformstate::StateFile(file).append(line);
}

std::string EventLogFile::escape(const std::string& field) {
    std::string out;
    for (const char c : field) {
        switch (c) {
            // Doubling the back slash keeps the escaping reversible: a real tab becomes \t, a
            // typed \t becomes \\t.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string EventLogFile::typeName(WORD type) {
    switch (type) {
        case EVENTLOG_ERROR_TYPE: return "ERROR";
        case EVENTLOG_WARNING_TYPE: return "WARNING";
        case EVENTLOG_INFORMATION_TYPE: return "INFORMATION";
        case EVENTLOG_AUDIT_SUCCESS: return "AUDIT_SUCCESS";
        case EVENTLOG_AUDIT_FAILURE: return "AUDIT_FAILURE";
        // Type 0 and any unlisted value end up here.
        default: return "SUCCESS";
    }
}
