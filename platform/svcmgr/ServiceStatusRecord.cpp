#include "ServiceStatusRecord.h"

#include <time.h>

#include <cstdlib>
#include <string>

namespace {

uint64_t bigNumber(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

// The clock that every process of the manager reads alike, which no change
// of the date moves.
uint64_t millisecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

}  // namespace

void ServiceStatusRecord::setProcess(const ProcessIdentity& process) {
    processId = process.id;
    processStartTime = process.startTime;
}

bool ServiceStatusRecord::recordEnd(int exitStatus, const ServiceConfig* config) {
    setProcess({});
    processExitStatus = exitStatus;
    const bool aborted = status.dwCurrentState != SERVICE_STOPPED;
    const bool failedStopsCount = config != nullptr && config->failureActionsOnNonCrashFailures;
    const bool failed = aborted || (failedStopsCount && status.dwWin32ExitCode != NO_ERROR);
    if (aborted) {
        status.dwCurrentState = SERVICE_STOPPED;
        status.dwControlsAccepted = 0;
        status.dwWin32ExitCode = ERROR_PROCESS_ABORTED;
        status.dwServiceSpecificExitCode = 0;
        status.dwWaitHint = 0;
    }
    if (failed) {
        countFailure(config == nullptr ? INFINITE : config->failureResetPeriod);
    }
    return failed;
}

// The reset period is in seconds; INFINITE never resets. A clock behind
// the last failure has been restarted with the system, which forgets the
// count as Windows does.
void ServiceStatusRecord::countFailure(DWORD resetPeriod) {
    const uint64_t now = millisecondsSinceBoot();
    const bool resets = resetPeriod != INFINITE && (now < lastFailureTime ||
                                                    now - lastFailureTime >= uint64_t{resetPeriod} * 1000);
    failureCount = resets ? 1 : failureCount + 1;
    lastFailureTime = now;
}

bool ServiceStatusRecord::hasEnded() const {
    return status.dwCurrentState == SERVICE_STOPPED && processId == 0 && !monitor.isAlive();
}

KeyValueFile ServiceStatusRecord::toRecord() const {
    KeyValueFile record;
    record.set("ServiceType", status.dwServiceType);
    record.set("CurrentState", status.dwCurrentState);
    record.set("ControlsAccepted", status.dwControlsAccepted);
    record.set("Win32ExitCode", status.dwWin32ExitCode);
    record.set("ServiceSpecificExitCode", status.dwServiceSpecificExitCode);
    record.set("CheckPoint", status.dwCheckPoint);
    record.set("WaitHint", status.dwWaitHint);
    record.set("ProcessId", processId);
    record.set("ProcessStartTime", std::to_string(processStartTime));
    record.set("ProcessExitStatus", std::to_string(processExitStatus));
    record.set("FailureCount", failureCount);
    record.set("LastFailureTime", std::to_string(lastFailureTime));
    record.set("MonitorId", monitor.id);
    record.set("MonitorStartTime", std::to_string(monitor.startTime));
    return record;
}

ServiceStatusRecord ServiceStatusRecord::fromRecord(const KeyValueFile& record) {
    ServiceStatusRecord result;
    result.status.dwServiceType = record.number("ServiceType");
    result.status.dwCurrentState = record.number("CurrentState");
    result.status.dwControlsAccepted = record.number("ControlsAccepted");
    result.status.dwWin32ExitCode = record.number("Win32ExitCode");
    result.status.dwServiceSpecificExitCode = record.number("ServiceSpecificExitCode");
    result.status.dwCheckPoint = record.number("CheckPoint");
    result.status.dwWaitHint = record.number("WaitHint");
    result.processId = record.number("ProcessId");
    result.processStartTime = bigNumber(record.text("ProcessStartTime"));
    const std::string exitStatus = record.text("ProcessExitStatus");
    result.processExitStatus = exitStatus.empty() ? -1 : static_cast<int>(std::strtol(exitStatus.c_str(), nullptr, 10));
    result.failureCount = record.number("FailureCount");
    result.lastFailureTime = bigNumber(record.text("LastFailureTime"));
    result.monitor = {record.number("MonitorId"), bigNumber(record.text("MonitorStartTime"))};
    return result;
}
