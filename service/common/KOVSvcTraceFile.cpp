#include "KOVSvcTraceFile.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "KOVSvcText.h"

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
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(pathOfAnsi(path), error);
    ownLinesStart.emplace(path, error ? 0 : size);
    openPath = path;
    stream.open(pathOfAnsi(path), std::ios::out | std::ios::app);
}

void KOVSvcTraceFile::startAfresh() {
    std::lock_guard<std::mutex> guard(lock);
    if (!stream.is_open()) {
        return;
    }
    stream.close();
    std::ostringstream ownLines;
    {
        std::ifstream file(pathOfAnsi(openPath), std::ios::binary);
        file.seekg(static_cast<std::streamoff>(ownLinesStart[openPath]));
        ownLines << file.rdbuf();
    }
    std::ofstream(pathOfAnsi(openPath), std::ios::out | std::ios::trunc | std::ios::binary) << ownLines.str();
    ownLinesStart[openPath] = 0;
    stream.clear();
    stream.open(pathOfAnsi(openPath), std::ios::out | std::ios::app);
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
