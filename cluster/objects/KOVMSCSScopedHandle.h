#ifndef KOVMSCSSCOPEDHANDLE_H
#define KOVMSCSSCOPEDHANDLE_H

#include "windows.h"

// A handle that the cluster API opened for one operation, closed when the
// operation ends however it ends. A null handle (the open failed) is not
// closed. Internal to the library.
template <class Handle>
class KOVMSCSScopedHandle {
public:
    typedef BOOL (WINAPI* CloseFunction)(Handle);

    KOVMSCSScopedHandle(Handle opened, CloseFunction closeFunction) : handle(opened), close(closeFunction) {}
    KOVMSCSScopedHandle(const KOVMSCSScopedHandle&) = delete;
    KOVMSCSScopedHandle& operator=(const KOVMSCSScopedHandle&) = delete;
    // The operation's reads are done; a close that fails changes nothing of them.
    ~KOVMSCSScopedHandle()
    {
        if (handle != nullptr) {
            close(handle);
        }
    }

    Handle get() const { return handle; }

private:
    Handle handle;
    CloseFunction close;
};

#endif
