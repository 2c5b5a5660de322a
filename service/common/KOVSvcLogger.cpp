#include "KOVSvcLogger.h"

#include "winreg.h"

#include "KOVSvcTraceFile.h"

namespace {

const char* const EVENT_SOURCE_KEY_PREFIX = "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\";
const DWORD TYPES_SUPPORTED = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;

// Set once by getLogger and not deleted here, so the pointer callers receive stays valid.
KOVSvcLogger* processLogger = nullptr;

}  // namespace

void logInfo(std::string file, std::string function, std::string message) {
    KOVSvcTraceFile::instance().writeLine(file + "." + function + " - " + message);
}

namespace {

std::string errorTraceLine(const std::string& file, const std::string& function, const std::string& message) {
    return file + "." + function + " ERROR: - " + message;
}

}  // namespace

void logError(std::string file, std::string function, std::string message) {
    KOVSvcTraceFile::instance().writeError("Error: " + file + "." + function + " - " + message,
                                           errorTraceLine(file, function, message));
}

void traceError(std::string file, std::string function, std::string message) {
    KOVSvcTraceFile::instance().writeLine(errorTraceLine(file, function, message));
}

// What tells the three event writers apart.
struct KOVSvcLogger::EventWriter {
    WORD type;
    const char* function;
    const char* registerFailure;
    const char* reportFailure;
    // Set for information events alone, which also trace the source name.
    bool tracesSource;
};

// Leaves the current trace stream as it is when no name is given. messageLibrary stays empty, so a
// logger meant for addEventSource needs the other constructor.
KOVSvcLogger::KOVSvcLogger(const std::string& source, const std::string& traceFile) : source(source) {
    if (!traceFile.empty()) {
        // The parameter hides the member of the same name, hence this->.
        this->traceFile = traceFile;
        KOVSvcTraceFile::instance().open(traceFile);
    }
    logInfo(__FILE__, "KOVSvcLogger::KOVSvcLogger", " Message Source is: " + source);
}

KOVSvcLogger::KOVSvcLogger(const std::string& source, const std::string& messageLibrary,
                           const std::string& traceFile)
    : source(source), messageLibrary(messageLibrary), traceFile(traceFile) {
    // Closed even when no new name follows, which also ends the stream a logger from getLogger was
    // using.
    KOVSvcTraceFile::instance().close();
    if (!traceFile.empty()) {
        KOVSvcTraceFile::instance().open(traceFile);
    }
    logInfo(__FILE__, "KOVSvcLogger::KOVSvcLogger",
            "Message DLL Name is: " + messageLibrary + " Message Source is: " + source +
                " Service Log file name is: " + traceFile);
}

void KOVSvcLogger::logInfoEvent(DWORD eventId, WORD count, const char** strings) {
    static const EventWriter writer{EVENTLOG_INFORMATION_TYPE, "KOVSvcLogger::logInfoEvent",
                                    "Could not register the event source.", "Could not report Event.", true};
    reportEvent(writer, eventId, count, strings);
}

void KOVSvcLogger::logWarningEvent(DWORD eventId, WORD count, const char** strings) {
    static const EventWriter writer{EVENTLOG_WARNING_TYPE, "KOVSvcLogger::logWarningEvent",
                                    "Unable to register the event source.", "Unable to report Event.", false};
    reportEvent(writer, eventId, count, strings);
}

void KOVSvcLogger::logErrorEvent(DWORD eventId, WORD count, const char** strings) {
    static const EventWriter writer{EVENTLOG_ERROR_TYPE, "KOVSvcLogger::logErrorEvent",
                                    "Unable to register the event source.", "Unable to report Event.", false};
    reportEvent(writer, eventId, count, strings);
}

// Each event registers and releases a handle of its own, so no handle is
// shared between the threads that write events.
void KOVSvcLogger::reportEvent(const EventWriter& writer, DWORD eventId, WORD count, const char** strings) {
    HANDLE eventSource = RegisterEventSourceA(nullptr, source.c_str());
    if (eventSource == nullptr) {
        logError(__FILE__, writer.function, writer.registerFailure);
        return;
    }
    if (writer.tracesSource) {
        logInfo(__FILE__, writer.function, "Source name is: " + source);
    }
    // strings has to hold at least count pointers. The event carries no category, user or raw
    // data.
    if (!ReportEventA(eventSource, writer.type, 0, eventId, nullptr, count, 0, strings, nullptr)) {
        logError(__FILE__, writer.function, writer.reportFailure);
    }
    // Reached after a failed report too, so the handle is released either way.
    DeregisterEventSource(eventSource);
}

void KOVSvcLogger::setSourceWhenEmpty(const std::string& fallback) {
    if (source.empty()) {
        source = fallback;
    }
}

std::string KOVSvcLogger::sourceKeyPath() const { return EVENT_SOURCE_KEY_PREFIX + source; }

bool KOVSvcLogger::addEventSource() {
    const std::string keyPath = sourceKeyPath();
    logInfo(__FILE__, "KOVSvcLogger::addEventSource", "Key is: " + keyPath);
    HKEY key = nullptr;
    // Opens the key if it already exists, so registering a source again overwrites its values.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        logError(__FILE__, "KOVSvcLogger::addEventSource", "Unable to create Registry Key");
        return false;
    }
    // Stops at the first value that fails; those set before it stay in the key, which is closed in
    // both cases.
    const bool allSet = setStringValue(key, "EventMessageFile", "Unable to set event message file") &&
                        setDwordValue(key, "TypesSupported", TYPES_SUPPORTED, "Unable to set types supported") &&
                        setStringValue(key, "CategoryMessageFile", "Unable to set cat msg file") &&
                        setDwordValue(key, "CategoryCount", 0, "Unable to set category count");
    RegCloseKey(key);
    return allSet;
}

// Writes messageLibrary whatever the name, so the event and category entries point to the same
// file.
bool KOVSvcLogger::setStringValue(HKEY key, const char* name, const char* failure) {
    const auto* data = reinterpret_cast<const BYTE*>(messageLibrary.c_str());
    // The size counts the terminating null, which registry strings include. REG_EXPAND_SZ allows
    // variables such as %SystemRoot% in the path.
    if (RegSetValueExA(key, name, 0, REG_EXPAND_SZ, data, static_cast<DWORD>(messageLibrary.size() + 1)) !=
        ERROR_SUCCESS) {
        logError(__FILE__, "KOVSvcLogger::addEventSource", failure);
        return false;
    }
    return true;
}

// data is a copy, so its address is valid for the length of the call.
bool KOVSvcLogger::setDwordValue(HKEY key, const char* name, DWORD data, const char* failure) {
    if (RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) !=
        ERROR_SUCCESS) {
        logError(__FILE__, "KOVSvcLogger::addEventSource", failure);
        return false;
    }
    return true;
}

// A key that does not exist counts as a failure, so a second removal returns false.
bool KOVSvcLogger::removeEventSource() {
    const std::string keyPath = sourceKeyPath();
    logInfo(__FILE__, "KOVSvcLogger::removeEventSource", "Key to delete is: " + keyPath);
    if (RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str()) != ERROR_SUCCESS) {
        logError(__FILE__, "KOVSvcLogger::removeEventSource", "Unable to delete Registry Key");
        return false;
    }
    return true;
}

KOVSvcLogger* getLogger(const std::string& source) { return getLogger(source, std::string()); }

// The first call decides source and trace file. After getLogger("A"), a call with "B" and "b.log"
// returns the logger for "A" and does not open b.log.
KOVSvcLogger* getLogger(const std::string& source, const std::string& traceFile) {
    if (processLogger == nullptr) {
        processLogger = new KOVSvcLogger(source, traceFile);
    }
    return processLogger;
}

// The temporary logger lives to the end of the statement. A failed registration shows only in the
// trace.
void installMessageDll(const std::string& source, const std::string& messageLibrary, const std::string& traceFile) {
    KOVSvcLogger(source, messageLibrary, traceFile).addEventSource();
}

// The key depends on source alone; messageLibrary only appears in the constructor's trace line.
void uninstallMessageDll(const std::string& source, const std::string& messageLibrary,
                         const std::string& traceFile) {
    KOVSvcLogger(source, messageLibrary, traceFile).removeEventSource();
}
