#ifndef KOV_PLATFORM_SVCMGR_SERVICEDATABASE_H
#define KOV_PLATFORM_SVCMGR_SERVICEDATABASE_H

#include <optional>
#include <string>

#include "ServiceConfig.h"
#include "ServiceStatusRecord.h"

// The manager's database: "services" under the platform state folder, one
// folder per service named by ServiceName::folderName (a digest of fixed
// length, alike for every spelling of the name in another case), with its
// "config" and "status" records; the config keeps the name itself. No
// symbolic link in the database is followed. Every reader and writer in
// every process holds the database lock.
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

    // Nothing when the service does not exist. A service marked for
    // deletion whose processes have all ended is removed here.
    static std::optional<ServiceConfig> readConfig(const std::string& name);
    // ERROR_SUCCESS, or the Windows error of the failed write.
    static DWORD writeConfig(const ServiceConfig& config);
    // The status that the service's processes back: when the recorded
    // process has ended it shows as stopped, and when no monitor is left to
    // record that end, it is recorded so here.
    static ServiceStatusRecord readStatus(const std::string& name);
    // The status as recorded, for the processes that keep it.
    static ServiceStatusRecord readRecordedStatus(const std::string& name);
    static DWORD writeStatus(const std::string& name, const ServiceStatusRecord& status);
    static void remove(const std::string& name);
    // False once the service's folder is gone (or unusable).
    static bool exists(const std::string& name);
    // The service's folder; it need not exist.
    static std::string folderOf(const std::string& name);
    // Where the service's processes write their standard output and error,
    // and a descriptor open for appending to it (-1 when it cannot be used).
    static std::string outputLog(const std::string& name);
    static int openOutputLog(const std::string& name);
};

#endif
