#ifndef KOV_TESTS_WINDOWS_INSTALLER_STOPPEDTHREAD_H
#define KOV_TESTS_WINDOWS_INSTALLER_STOPPEDTHREAD_H

#include "windows.h"

// The registers a debugger reads and sets in a thread stopped at a
// breakpoint; one source file per architecture.
DWORD_PTR instructionPointer(const CONTEXT& context);
void setInstructionPointer(CONTEXT& context, DWORD_PTR address);
DWORD_PTR stackPointer(const CONTEXT& context);

#endif
