#include "StoppedThread.h"

DWORD_PTR instructionPointer(const CONTEXT& context) { return context.Rip; }
void setInstructionPointer(CONTEXT& context, DWORD_PTR address) { context.Rip = address; }
DWORD_PTR stackPointer(const CONTEXT& context) { return context.Rsp; }
