/*
 * Turns one event into one line of text and adds it to a log file that processes share. append
 * builds the whole line in memory first, with escape guarding the free text, then asks path for
 * the file and holds the lock only around the write. Failure comes back as false.
 */
#include "EventLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "StateFolder.h"

// Empty when the state folder cannot be used.
std::string EventLogFile::path() {
    const platformstate::StatePath state = platformstate::StateFolder::locate();
    if (!state.ok()) {
        return std::string();
    }
    // The result of mkdir is not looked at: an existing folder is fine, and any other failure
    // shows when append opens the file.
    const std::string folder = state.path + "/eventlog";
    ::mkdir(folder.c_str(), 0700);
    return folder + "/Application.log";
}

bool EventLogFile::append(const std::string& source, WORD type, WORD category, DWORD eventId,
                          const std::vector<std::string>& strings) {
    char time[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(time, sizeof(time), "%Y-%m-%dT%H:%M:%SZ", &utc);

    std::string line = std::string(time) + "\t" + std::to_string(getpid()) + "\t" + escape(source) + "\t" +
                       typeName(type) + "\t" + std::to_string(eventId) + "\t" + std::to_string(category);
    for (const std::string& text : strings) {
        line += "\t" + escape(text);
    }
    line += "\n";

    const std::string file = path();
    if (file.empty()) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The lock comes first in the && chain, so nothing is written without it; close then drops it.
    const bool written = ::flock(fd, LOCK_EX) == 0 &&
                         ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

std::string EventLogFile::escape(const std::string& field) {
    std::string out;
    for (const char c : field) {
        switch (c) {
            // Doubling the back slash keeps a back slash followed by t, written \\t, apart from a
            // real tab, written \t.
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
        // Also the answer for a type that no case matches.
        default: return "SUCCESS";
    }
}
