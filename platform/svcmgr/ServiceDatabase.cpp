/*
 * Keeps each service in a folder of its own and lets processes share it through files. The record
 * functions do not lock by themselves: the caller holds one Lock around a whole read, change and
 * write. When the state folder cannot be used, serviceFolder returns an empty path, on which reads
 * find nothing and writes fail.
 */
#include "ServiceDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "StateFolder.h"

namespace {

const std::size_t MAX_SERVICE_NAME = 256;

std::string lowerHex(const std::string& name) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : name) {
        // Folding case makes "Ab" and "AB" the same service, with "6162" as its folder. The
        // unsigned casts keep tolower defined and the digit index in range for bytes above 127.
        const auto byte = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

// The result is ignored because the folder usually exists already; a real failure shows when a
// file in it is opened.
void makeOwnerOnlyFolder(const std::string& path) { ::mkdir(path.c_str(), 0700); }

}  // namespace

// Locks do not nest: each opens the file anew, so a second one in the same process waits for the
// first, for ever if on the same thread.
ServiceDatabase::Lock::Lock() {
    const std::string folder = servicesFolder();
    if (folder.empty()) {
        return;
    }
    // O_CLOEXEC matters because a copy inherited by a started program would keep the lock after
    // this one is closed.
    fd = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        fd = -1;
    }
}

ServiceDatabase::Lock::~Lock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

std::string ServiceDatabase::stateFolder() {
    const platformstate::StatePath state = platformstate::StateFolder::locate();
    return state.ok() ? state.path : std::string();
}

bool ServiceDatabase::isValidName(const std::string& name) {
    return !name.empty() && name.size() <= MAX_SERVICE_NAME && name.find_first_of("/\\") == std::string::npos;
}

// Empty when the state folder cannot be used.
std::string ServiceDatabase::servicesFolder() {
    const std::string state = stateFolder();
    if (state.empty()) {
        return std::string();
    }
    const std::string folder = state + "/services";
    makeOwnerOnlyFolder(folder);
    return folder;
}

// A path that leads nowhere when the state folder cannot be used, so that
// nothing is read or written outside it.
std::string ServiceDatabase::serviceFolder(const std::string& name) {
    const std::string folder = servicesFolder();
    return folder.empty() ? std::string() : folder + "/" + lowerHex(name);
}

std::optional<ServiceConfig> ServiceDatabase::readConfig(const std::string& name) {
    if (serviceFolder(name).empty()) {
        return std::nullopt;
    }
    const std::optional<KeyValueFile> record = KeyValueFile::read(serviceFolder(name) + "/config");
    if (!record) {
        return std::nullopt;
    }
    return ServiceConfig::fromRecord(*record);
}

bool ServiceDatabase::writeConfig(const ServiceConfig& config) {
    const std::string folder = serviceFolder(config.name);
    if (folder.empty()) {
        return false;
    }
    // writeStatus makes no folder, so a new service needs its config written first.
    makeOwnerOnlyFolder(folder);
    return config.toRecord().write(folder + "/config");
}

ServiceStatusRecord ServiceDatabase::readStatus(const std::string& name) {
    if (serviceFolder(name).empty()) {
        return ServiceStatusRecord();
    }
    const std::optional<KeyValueFile> record = KeyValueFile::read(serviceFolder(name) + "/status");
    return record ? ServiceStatusRecord::fromRecord(*record) : ServiceStatusRecord();
}

bool ServiceDatabase::writeStatus(const std::string& name, const ServiceStatusRecord& status) {
    const std::string folder = serviceFolder(name);
    return !folder.empty() && status.toRecord().write(folder + "/status");
}

void ServiceDatabase::remove(const std::string& name) {
    const std::string folder = serviceFolder(name);
    if (!folder.empty()) {
        std::error_code ignored;
        // The error code overload reports failure without throwing, and callers are not told of
        // it.
        std::filesystem::remove_all(folder, ignored);
    }
}

std::string ServiceDatabase::outputLog(const std::string& name) { return serviceFolder(name) + "/output.log"; }
