#include "StateFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platformstate {

namespace {

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0) {
            errno = ENOSPC;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool lockExclusively(int fd) {
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return locked == 0;
}

}  // namespace

bool StateFile::read(std::string& content) const {
    content.clear();
    Descriptor file(open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!file.valid()) {
        // A missing file counts as success with empty content; another open error, such as a
        // symbolic link met under O_NOFOLLOW, does not.
        return errno == ENOENT;
    }
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

StateFile::Outcome StateFile::update(const std::function<bool(std::string&)>& change) const {
    Descriptor lock(open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, ownerOnly));
    if (!lock.valid()) {
        return Outcome::failed;
    }
    if (!lockExclusively(lock.get())) {
        return Outcome::failed;
    }
    std::string content;
    if (!read(content)) {
        return Outcome::failed;
    }
    if (!change(content)) {
        return Outcome::unchanged;
    }
    return replace(content) ? Outcome::written : Outcome::failed;
}

bool StateFile::replace(const std::string& content) const {
    // Only the lock holder writes the temporary file, so one name serves.
    const std::string temporary = path_ + ".tmp";
    Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownerOnly));
    if (!file.valid()) {
        return false;
    }
    if (!writeAll(file.get(), content) || fsync(file.get()) != 0 || rename(temporary.c_str(), path_.c_str()) != 0) {
        const int why = errno;
        unlink(temporary.c_str());
        errno = why;
        return false;
    }
    return true;
}

int StateFile::openAppending() const {
    return open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, ownerOnly);
}

bool StateFile::append(const std::string& text) const {
    Descriptor file(openAppending());
    if (!file.valid()) {
        return false;
    }
    return lockExclusively(file.get()) && writeAll(file.get(), text);
}

}  // namespace platformstate
