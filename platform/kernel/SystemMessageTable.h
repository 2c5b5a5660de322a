#ifndef KOV_PLATFORM_KERNEL_SYSTEMMESSAGETABLE_H
#define KOV_PLATFORM_KERNEL_SYSTEMMESSAGETABLE_H

#include "windows.h"

// The system's message table: the English text of every error code that the
// system reports, each ending in CR LF as the texts of Windows do. Some hold
// inserts such as "%1", which are left for the formatter.
class SystemMessageTable {
public:
    // The text of a message id, or nullptr when the table holds none.
    static const WCHAR* find(DWORD messageId);
};

#endif
