/*
 * Keeps one output stream for the process and guards it with a mutex. The public members that
 * touch the stream take the lock, and both write methods end in writeLocked, which drops the line
 * unless open has set the flag and the stream is open.
 */
#include "KOVSvcTraceFile.h"

#include <iostream>

KOVSvcTraceFile& KOVSvcTraceFile::instance() {
    // Never destroyed: the virtual machine's hooks trace while the process exits.
    static KOVSvcTraceFile* traceFile = new KOVSvcTraceFile;
    return *traceFile;
}

void KOVSvcTraceFile::open(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock);
    traceFlag = true;
    if (stream.is_open()) {
        stream.close();
    }
    stream.clear();
    // A path counts as seen by its exact text, even when the earlier attempt to open it failed;
    // the first open truncates the file.
    const bool seenBefore = !openedPaths.insert(path).second;
    stream.open(path, seenBefore ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
}

void KOVSvcTraceFile::close() {
    std::lock_guard<std::mutex> guard(lock);
    if (stream.is_open()) {
        stream.close();
    }
}

void KOVSvcTraceFile::writeLine(const std::string& line) {
    std::lock_guard<std::mutex> guard(lock);
    writeLocked(line);
}

void KOVSvcTraceFile::writeError(const std::string& errorLine, const std::string& traceLine) {
    std::lock_guard<std::mutex> guard(lock);
    std::cerr << errorLine << std::endl;
    writeLocked(traceLine);
}

// The caller holds the lock. The mutex is not recursive, so writeError could not call writeLine
// for its second half.
void KOVSvcTraceFile::writeLocked(const std::string& line) {
    if (traceFlag && stream.is_open()) {
        stream << line << std::endl;
    }
}
