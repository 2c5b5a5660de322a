#include "StoppedThread.h"

DWORD_PTR instructionPointer(const CONTEXT& context) { return context.Eip; }
void setInstructionPointer(CONTEXT& context, DWORD_PTR address) { context.Eip = address; }
DWORD_PTR stackPointer(const CONTEXT& context) { return context.Esp; }
