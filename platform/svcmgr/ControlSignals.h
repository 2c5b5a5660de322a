#ifndef KOV_PLATFORM_SVCMGR_CONTROLSIGNALS_H
#define KOV_PLATFORM_SVCMGR_CONTROLSIGNALS_H

#include <signal.h>

#include "windows.h"

// How controls reach a service process, in this one place: SIGTERM and
// SIGINT stop, SIGPWR shuts down.
class ControlSignals {
public:
    // 0 for a control that has no signal.
    static int signalFor(DWORD control);
    // 0 for a signal that carries no control.
    static DWORD controlFor(int signal);
    // Blocks the control signals in the calling thread, so that every thread
    // it starts later inherits the mask, and ignores them, so that a Java
    // virtual machine does not take them for its own shutdown. They stay
    // pending for the dispatcher to collect.
    static void blockAndIgnore();
    // Waits at most the time for a control signal; 0 when none came.
    static DWORD waitForControl(long milliseconds);

private:
    static sigset_t signalSet();
};

#endif
