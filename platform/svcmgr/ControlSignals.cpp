/*
 * Translates between service controls and signals through one table, which also supplies the set
 * to block and wait for. blockAndIgnore has to run before waitForControl, or a signal may take its
 * default action instead of waiting to be collected.
 */
#include "ControlSignals.h"

#include <ctime>

#include "winsvc.h"

namespace {

struct Mapping {
    int signal;
    DWORD control;
};

// The first signal of a control is the one that sends it.
const Mapping MAPPINGS[] = {
    {SIGTERM, SERVICE_CONTROL_STOP},
    {SIGINT, SERVICE_CONTROL_STOP},
    {SIGPWR, SERVICE_CONTROL_SHUTDOWN},
};

}  // namespace

// The search stops at the first match, so SERVICE_CONTROL_STOP gives SIGTERM although SIGINT maps
// to it too.
int ControlSignals::signalFor(DWORD control) {
    for (const Mapping& mapping : MAPPINGS) {
        if (mapping.control == control) {
            return mapping.signal;
        }
    }
    return 0;
}

DWORD ControlSignals::controlFor(int signal) {
    for (const Mapping& mapping : MAPPINGS) {
        if (mapping.signal == signal) {
            return mapping.control;
        }
    }
    return 0;
}

sigset_t ControlSignals::signalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const Mapping& mapping : MAPPINGS) {
        sigaddset(&set, mapping.signal);
    }
    return set;
}

void ControlSignals::blockAndIgnore() {
    const sigset_t set = signalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    for (const Mapping& mapping : MAPPINGS) {
        signal(mapping.signal, SIG_IGN);
    }
}

DWORD ControlSignals::waitForControl(long milliseconds) {
    const sigset_t set = signalSet();
    // 1500 ms becomes 1 s and 500000000 ns, as tv_nsec must stay below one second.
    const timespec timeout{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    const int received = sigtimedwait(&set, nullptr, &timeout);
    // A timeout and an interrupted wait both give -1 and thus 0, so 0 does not prove that the full
    // time has passed.
    return received > 0 ? controlFor(received) : 0;
}
