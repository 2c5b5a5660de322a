/*
 * Converts the status record to key/value form and back. The key names are the only link between
 * the two directions, so a key renamed or a field added in one has to change in the other as well.
 */
#include "ServiceStatusRecord.h"

#include <cstdlib>
#include <string>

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
    // Stored as text because it can be negative: -1 is written as "-1".
    record.set("ProcessExitStatus", std::to_string(processExitStatus));
    record.set("FailureCount", failureCount);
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
    const std::string exitStatus = record.text("ProcessExitStatus");
    // An empty text becomes -1, no process ended yet; strtol would make it 0, which reads as a
    // successful exit.
    result.processExitStatus = exitStatus.empty() ? -1 : static_cast<int>(std::strtol(exitStatus.c_str(), nullptr, 10));
    result.failureCount = record.number("FailureCount");
    return result;
}
