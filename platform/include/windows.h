#ifndef KOV_PLATFORM_WINDOWS_H
#define KOV_PLATFORM_WINDOWS_H

#include "windef.h"
#include "winnt.h"
#include "winerror.h"
#include "errhandlingapi.h"
#include "handleapi.h"
#include "libloaderapi.h"
#include "winbase.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "processenv.h"
#include "winreg.h"
#include "stringapiset.h"
#include "logonuserapi.h"

#endif
