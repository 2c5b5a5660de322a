#ifndef KOV_PLATFORM_WINREG_H
#define KOV_PLATFORM_WINREG_H

#include "windef.h"

#ifndef WINADVAPI
#define WINADVAPI extern "C" __attribute__((visibility("default")))
#endif

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The predefined roots, sign-extended as on 64-bit Windows.
#define KOV_PREDEFINED_HKEY(value) (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(value)))))
#define HKEY_CLASSES_ROOT KOV_PREDEFINED_HKEY(0x80000000)
#define HKEY_CURRENT_USER KOV_PREDEFINED_HKEY(0x80000001)
#define HKEY_LOCAL_MACHINE KOV_PREDEFINED_HKEY(0x80000002)
#define HKEY_USERS KOV_PREDEFINED_HKEY(0x80000003)

// Access rights of a key handle.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001

#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// The registry of this platform: one store in the platform state folder
// (see README). Key and value names compare without regard to ASCII case;
// "\" separates the names of a key path, which may not begin with "\", hold
// an empty name or the names "." and "..", or a name longer than 255 bytes
// (ERROR_BAD_PATHNAME, ERROR_INVALID_PARAMETER). Values are returned exactly
// as they were stored, with no terminator added. A store that cannot be
// read answers ERROR_BADDB; one that cannot be written, ERROR_ACCESS_DENIED.

// Opens a key, or creates it with every missing key on its path. The
// disposition (when asked for) tells which happened.
WINADVAPI LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                                         REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                         PHKEY phkResult, LPDWORD lpdwDisposition);
WINADVAPI LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                       PHKEY phkResult);
WINADVAPI LSTATUS WINAPI RegCloseKey(HKEY hKey);
// Refuses a key that has subkeys (ERROR_ACCESS_DENIED), as Windows does.
WINADVAPI LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
WINADVAPI LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                                        const BYTE* lpData, DWORD cbData);
// A null lpData asks for the size only; a buffer too small gets nothing and
// ERROR_MORE_DATA, with the size needed in *lpcbData.
WINADVAPI LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                          LPBYTE lpData, LPDWORD lpcbData);

#endif
