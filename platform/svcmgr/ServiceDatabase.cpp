#include "ServiceDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ServiceName.h"
#include "StateFile.h"
#include "StateFolder.h"

namespace {

using platformstate::StateFolder;
using platformstate::StatePath;

const std::size_t MAX_SERVICE_NAME = 256;

StatePath servicesFolder() {
    return StateFolder::subfolder(StateFolder::locate(), "services", StateFolder::Missing::create);
}

// Empty when the folder cannot be used, so that nothing is read or written
// outside the database.
std::string serviceFolder(const std::string& name, StateFolder::Missing missing) {
    const StatePath folder = StateFolder::subfolder(servicesFolder(), ServiceName::folderName(name), missing);
    return folder.ok() ? folder.path : std::string();
}

DWORD writeError() {
    switch (errno) {
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EIO: return ERROR_WRITE_FAULT;
        default: return ERROR_ACCESS_DENIED;
    }
}

// The config as recorded, whether or not the service is marked for deletion.
std::optional<ServiceConfig> storedConfig(const std::string& name) {
    const std::string folder = serviceFolder(name, StateFolder::Missing::refuse);
    const std::optional<KeyValueFile> record =
        folder.empty() ? std::nullopt : KeyValueFile::read(folder + "/config");
    return record ? std::optional<ServiceConfig>(ServiceConfig::fromRecord(*record)) : std::nullopt;
}

DWORD writeRecord(const std::string& folder, const char* file, const KeyValueFile& record) {
    if (folder.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    return record.write(folder + "/" + file) ? ERROR_SUCCESS : writeError();
}

}  // namespace

ServiceDatabase::Lock::Lock() {
    const StatePath folder = servicesFolder();
    if (!folder.ok()) {
        return;
    }
    fd = ::open((folder.path + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    const StatePath state = StateFolder::locate();
    return state.ok() ? state.path : std::string();
}

bool ServiceDatabase::isValidName(const std::string& name) {
    return !name.empty() && ServiceName::length(name) <= MAX_SERVICE_NAME &&
           name.find_first_of("/\\") == std::string::npos;
}

std::optional<ServiceConfig> ServiceDatabase::readConfig(const std::string& name) {
    const std::optional<ServiceConfig> config = storedConfig(name);
    if (config && config->markedForDelete && readStatus(name).hasEnded()) {
        remove(name);
        return std::nullopt;
    }
    return config;
}

DWORD ServiceDatabase::writeConfig(const ServiceConfig& config) {
    return writeRecord(serviceFolder(config.name, StateFolder::Missing::create), "config", config.toRecord());
}

ServiceStatusRecord ServiceDatabase::readRecordedStatus(const std::string& name) {
    const std::string folder = serviceFolder(name, StateFolder::Missing::refuse);
    const std::optional<KeyValueFile> record =
        folder.empty() ? std::nullopt : KeyValueFile::read(folder + "/status");
    return record ? ServiceStatusRecord::fromRecord(*record) : ServiceStatusRecord();
}

// The service's process backs the record while it runs; after it, the
// monitor that waits for it, which records its end (or starts it) presently.
ServiceStatusRecord ServiceDatabase::readStatus(const std::string& name) {
    ServiceStatusRecord record = readRecordedStatus(name);
    const bool idle = record.status.dwCurrentState == SERVICE_STOPPED && record.processId == 0;
    if (idle || record.process().isAlive()) {
        return record;
    }
    const std::optional<ServiceConfig> config = storedConfig(name);
    if (record.monitor.isAlive()) {
        if (record.processId != 0) {
            record.recordEnd(-1, config ? &*config : nullptr);
        }
        return record;
    }
    // Nobody is left to see the end: its exit status stays unknown.
    record.recordEnd(-1, config ? &*config : nullptr);
    record.monitor = {};
    writeStatus(name, record);
    return record;
}

DWORD ServiceDatabase::writeStatus(const std::string& name, const ServiceStatusRecord& status) {
    return writeRecord(serviceFolder(name, StateFolder::Missing::refuse), "status", status.toRecord());
}

void ServiceDatabase::remove(const std::string& name) {
    // A symbolic link in the folder's place goes itself; what it names stays.
    if (servicesFolder().ok()) {
        std::error_code ignored;
        std::filesystem::remove_all(folderOf(name), ignored);
    }
}

bool ServiceDatabase::exists(const std::string& name) {
    return !serviceFolder(name, StateFolder::Missing::refuse).empty();
}

std::string ServiceDatabase::folderOf(const std::string& name) {
    const StatePath folder = servicesFolder();
    return folder.ok() ? folder.path + "/" + ServiceName::folderName(name) : std::string();
}

std::string ServiceDatabase::outputLog(const std::string& name) { return folderOf(name) + "/output.log"; }

int ServiceDatabase::openOutputLog(const std::string& name) {
    const std::string folder = serviceFolder(name, StateFolder::Missing::refuse);
    return folder.empty() ? -1 : platformstate::StateFile(folder + "/output.log").openAppending();
}
