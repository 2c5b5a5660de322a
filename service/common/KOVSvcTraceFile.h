#ifndef KOV_SERVICE_COMMON_KOVSVCTRACEFILE_H
#define KOV_SERVICE_COMMON_KOVSVCTRACEFILE_H

#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

// The one trace stream of a program. The dispatcher, the service main, the
// Java main thread and the virtual machine's hooks all write to it, so every
// line is written and flushed under one lock and never interleaves.
class KOVSvcTraceFile {
public:
    static KOVSvcTraceFile& instance();

    // Sets the trace flag and opens the stream on the path for appending:
    // another program may be writing the same file (the service host while
    // the installer runs), and every line goes to the file's end, so the
    // file never holds a gap and no program's lines overwrite another's.
    void open(const std::string& path);
    // Empties the open file but for the lines this process wrote to it.
    // Only where no other program can be writing it.
    void startAfresh();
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
    std::string openPath;
    // Per path, where the lines of this process begin.
    std::map<std::string, std::uintmax_t> ownLinesStart;
};

#endif
