#ifndef KOV_PLATFORM_SVCMGR_SERVICEDATABASE_H
#define KOV_PLATFORM_SVCMGR_SERVICEDATABASE_H

#include <optional>
#include <string>

#include "ServiceConfig.h"
#include "ServiceStatusRecord.h"

// The manager's database: "services" under the platform state folder, one
// folder per service named by the hex digits of its lower-case name (so no
// name, whatever it holds, reaches outside), with its "config" and "status"
// records. Every reader and writer in every process holds the database lock.
class ServiceDatabase {
public:
    // The database lock (an exclusive lock on one file), held for a scope.
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool held() const { return fd >= 0; }

    private:
        int fd = -1;
    };

    // The state folder, where service processes run.
    static std::string stateFolder();
    static bool isValidName(const std::string& name);

    static std::optional<ServiceConfig> readConfig(const std::string& name);
    static bool writeConfig(const ServiceConfig& config);
    static ServiceStatusRecord readStatus(const std::string& name);
    static bool writeStatus(const std::string& name, const ServiceStatusRecord& status);
    static void remove(const std::string& name);
    // Where the service's processes write their standard output and error.
    static std::string outputLog(const std::string& name);

private:
    static std::string servicesFolder();
    static std::string serviceFolder(const std::string& name);
};

#endif
