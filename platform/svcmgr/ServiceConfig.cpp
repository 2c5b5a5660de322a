#include "ServiceConfig.h"

#include <cstdlib>
#include <sstream>

namespace {

// "type:delay" pairs, comma-separated.
std::string actionsText(const std::vector<SC_ACTION>& actions) {
    std::string text;
    for (const SC_ACTION& action : actions) {
        // The comma goes before every pair but the first: types 1 and 0 with delays 60000 and 0
        // give "1:60000,0:0".
        text += (text.empty() ? "" : ",") + std::to_string(action.Type) + ":" + std::to_string(action.Delay);
    }
    return text;
}

std::vector<SC_ACTION> actionsFrom(const std::string& text) {
    std::vector<SC_ACTION> actions;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        // An item without a colon is dropped. Empty text has no items, so an empty list survives
        // the round trip.
        const std::size_t colon = item.find(':');
        if (colon != std::string::npos) {
            actions.push_back({static_cast<SC_ACTION_TYPE>(std::strtoul(item.substr(0, colon).c_str(), nullptr, 10)),
                               static_cast<DWORD>(std::strtoul(item.substr(colon + 1).c_str(), nullptr, 10))});
        }
    }
    return actions;
}

}  // namespace

KeyValueFile ServiceConfig::toRecord() const {
    KeyValueFile record;
    record.set("Name", name);
    record.set("DisplayName", displayName);
    record.set("ServiceType", serviceType);
    record.set("StartType", startType);
    record.set("ErrorControl", errorControl);
    record.set("BinaryPathName", binaryPathName);
    record.set("ServiceStartName", serviceStartName);
    record.set("PasswordGiven", passwordGiven ? 1u : 0u);
    record.set("Description", description);
    record.set("FailureResetPeriod", failureResetPeriod);
    record.set("FailureActions", actionsText(failureActions));
    record.set("FailureActionsOnNonCrashFailures", failureActionsOnNonCrashFailures ? 1u : 0u);
    record.set("MarkedForDelete", markedForDelete ? 1u : 0u);
    return record;
}

ServiceConfig ServiceConfig::fromRecord(const KeyValueFile& record) {
    ServiceConfig config;
    config.name = record.text("Name");
    config.displayName = record.text("DisplayName");
    config.serviceType = record.number("ServiceType");
    config.startType = record.number("StartType");
    config.errorControl = record.number("ErrorControl");
    config.binaryPathName = record.text("BinaryPathName");
    config.serviceStartName = record.text("ServiceStartName");
    config.passwordGiven = record.number("PasswordGiven") != 0;
    config.description = record.text("Description");
    config.failureResetPeriod = record.number("FailureResetPeriod");
    config.failureActions = actionsFrom(record.text("FailureActions"));
    config.failureActionsOnNonCrashFailures = record.number("FailureActionsOnNonCrashFailures") != 0;
    config.markedForDelete = record.number("MarkedForDelete") != 0;
    return config;
}
