#ifndef KOV_SERVICE_COMMON_KOVSVCLOGGER_H
#define KOV_SERVICE_COMMON_KOVSVCLOGGER_H

#include <string>

#include "windows.h"

#include "KOVSvcEvents.h"

// Trace lines: "file.function - message" to the trace file; error lines also
// as "Error: file.function - message" to the standard error stream.
void logInfo(std::string file, std::string function, std::string message);
void logError(std::string file, std::string function, std::string message);
// The trace file's form of an error line alone: for an error that reached the
// standard error stream before the trace file was open.
void traceError(std::string file, std::string function, std::string message);

// Events of the Application event log under the service's source, and the
// registration of that source with its message library.
class KOVSvcLogger {
public:
    // Opens the trace file for appending when its name is not empty.
    KOVSvcLogger(const std::string& source, const std::string& traceFile);
    // Closes the trace stream and opens it again on the trace file, if any,
    // for appending.
    KOVSvcLogger(const std::string& source, const std::string& messageLibrary, const std::string& traceFile);

    void logInfoEvent(DWORD eventId, WORD count, const char** strings);
    void logWarningEvent(DWORD eventId, WORD count, const char** strings);
    void logErrorEvent(DWORD eventId, WORD count, const char** strings);

    // The service host's fallback when the properties name no service.
    void setSourceWhenEmpty(const std::string& fallback);

    bool addEventSource();
    bool removeEventSource();

private:
    struct EventWriter;
    void reportEvent(const EventWriter& writer, DWORD eventId, WORD count, const char** strings);
    std::string sourceKeyPath() const;
    bool setStringValue(HKEY key, const char* name, const char* failure);
    bool setDwordValue(HKEY key, const char* name, DWORD data, const char* failure);

    std::string source;
    std::string messageLibrary;
    std::string traceFile;
};

// The process-wide logger, created on the first call; later calls return it
// unchanged whatever they pass.
KOVSvcLogger* getLogger(const std::string& source);
KOVSvcLogger* getLogger(const std::string& source, const std::string& traceFile);

// Registers or removes the event source through a logger of their own.
void installMessageDll(const std::string& source, const std::string& messageLibrary, const std::string& traceFile);
void uninstallMessageDll(const std::string& source, const std::string& messageLibrary, const std::string& traceFile);

#endif
