#ifndef KOV_PLATFORM_SVCMGR_SCMHANDLES_H
#define KOV_PLATFORM_SVCMGR_SCMHANDLES_H

#include <optional>
#include <string>

#include "windows.h"
#include "winsvc.h"

// What one handle of the manager stands for, with the rights it was opened with.
struct ScmHandle {
    enum class Kind { Manager, Service };
    Kind kind;
    DWORD access;
    std::string serviceName;
};

// The handles this process holds. A handle that is not in the table (never
// handed out, or closed) is refused with ERROR_INVALID_HANDLE.
class ScmHandles {
public:
    static SC_HANDLE add(const ScmHandle& handle);
    // Sets ERROR_INVALID_HANDLE when the handle is not one of the kind.
    static std::optional<ScmHandle> find(SC_HANDLE handle, ScmHandle::Kind kind);
    static bool remove(SC_HANDLE handle);
};

#endif
