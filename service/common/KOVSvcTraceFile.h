#ifndef KOV_SERVICE_COMMON_KOVSVCTRACEFILE_H
#define KOV_SERVICE_COMMON_KOVSVCTRACEFILE_H

#include <fstream>
#include <mutex>
#include <set>
#include <string>

// The one trace stream of a program. The dispatcher, the service main, the
// Java main thread and the virtual machine's hooks all write to it, so every
// line is written and flushed under one lock and never interleaves.
class KOVSvcTraceFile {
public:
    static KOVSvcTraceFile& instance();

    // Sets the trace flag and opens the stream on the path. A path that this
    // process has opened before is appended to: reopening must not lose the
    // lines that say what happened up to then.
    void open(const std::string& path);
    // Closes the stream; the trace flag stays as it is.
    void close();
    // Written only while the trace flag is set.
    void writeLine(const std::string& line);
    // To the standard error stream always, to the trace file like writeLine.
    void writeError(const std::string& errorLine, const std::string& traceLine);

private:
    KOVSvcTraceFile() = default;
    void writeLocked(const std::string& line);

    std::mutex lock;
    std::ofstream stream;
    bool traceFlag = false;
    std::set<std::string> openedPaths;
};

#endif
