#include "ServiceDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

const std::size_t MAX_SERVICE_NAME = 256;

std::string lowerHex(const std::string& name) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

void makeOwnerOnlyFolder(const std::string& path) { ::mkdir(path.c_str(), 0700); }

}  // namespace

ServiceDatabase::Lock::Lock() {
    const std::string folder = servicesFolder();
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
    const char* folder = std::getenv("KOV_PLATFORM_STATE");
    return folder != nullptr ? folder : "/tmp/kov-platform-state";
}

bool ServiceDatabase::isValidName(const std::string& name) {
    return !name.empty() && name.size() <= MAX_SERVICE_NAME && name.find_first_of("/\\") == std::string::npos;
}

std::string ServiceDatabase::servicesFolder() {
    const std::string folder = stateFolder() + "/services";
    makeOwnerOnlyFolder(stateFolder());
    makeOwnerOnlyFolder(folder);
    return folder;
}

std::string ServiceDatabase::serviceFolder(const std::string& name) { return servicesFolder() + "/" + lowerHex(name); }

std::optional<ServiceConfig> ServiceDatabase::readConfig(const std::string& name) {
    const std::optional<KeyValueFile> record = KeyValueFile::read(serviceFolder(name) + "/config");
    if (!record) {
        return std::nullopt;
    }
    return ServiceConfig::fromRecord(*record);
}

bool ServiceDatabase::writeConfig(const ServiceConfig& config) {
    const std::string folder = serviceFolder(config.name);
    makeOwnerOnlyFolder(folder);
    return config.toRecord().write(folder + "/config");
}

ServiceStatusRecord ServiceDatabase::readStatus(const std::string& name) {
    const std::optional<KeyValueFile> record = KeyValueFile::read(serviceFolder(name) + "/status");
    return record ? ServiceStatusRecord::fromRecord(*record) : ServiceStatusRecord();
}

bool ServiceDatabase::writeStatus(const std::string& name, const ServiceStatusRecord& status) {
    return status.toRecord().write(serviceFolder(name) + "/status");
}

void ServiceDatabase::remove(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove_all(serviceFolder(name), ignored);
}

std::string ServiceDatabase::outputLog(const std::string& name) { return serviceFolder(name) + "/output.log"; }
