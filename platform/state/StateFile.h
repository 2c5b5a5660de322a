#ifndef KOV_PLATFORM_STATE_STATEFILE_H
#define KOV_PLATFORM_STATE_STATEFILE_H

#include <functional>
#include <string>

namespace platformstate {

// A file of the state folder that several threads and processes read and
// change. Readers never see a half-written file: a change is written to a
// temporary file beside it and renamed over it. Changes are serialised by a
// lock on a companion file "<name>.lock", so no writer loses another's change.
// Files are created owner-only and symbolic links are never followed. On
// failure errno tells why.
class StateFile {
public:
    enum class Outcome { written, unchanged, failed };

    explicit StateFile(std::string path) : path_(std::move(path)) {}

    // The whole content; a missing file reads as empty. False when the file
    // exists but cannot be read.
    bool read(std::string& content) const;

    // Under the lock: reads the content, lets change edit it and writes it
    // back when change returns true. failed when the file could not be read,
    // locked or written (the file is then as it was).
    Outcome update(const std::function<bool(std::string&)>& change) const;

    // Replaces the whole content (through "<name>.tmp", then a rename), for
    // callers whose changes are serialised by a lock of their own.
    bool replace(const std::string& content) const;

    // Appends text under an exclusive lock on the file itself, so that
    // appenders never interleave.
    bool append(const std::string& text) const;

    // A descriptor open for appending (close-on-exec), or -1.
    int openAppending() const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace platformstate

#endif
