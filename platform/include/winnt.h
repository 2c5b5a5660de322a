#ifndef KOV_PLATFORM_WINNT_H
#define KOV_PLATFORM_WINNT_H

#include "windef.h"

// Language identifiers: a primary language in the low 10 bits, a sublanguage above.
typedef WORD LANGID;

#define MAKELANGID(p, s) ((static_cast<WORD>(s) << 10) | static_cast<WORD>(p))
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#define SUBLANGID(lgid) (static_cast<WORD>(lgid) >> 10)

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09

#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01

#endif
