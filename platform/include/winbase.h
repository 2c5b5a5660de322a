#ifndef KOV_PLATFORM_WINBASE_H
#define KOV_PLATFORM_WINBASE_H

#include <cstdarg>

#include "windef.h"

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// The system's text for an error code, ending in CR LF. Only the system's own
// message table is offered (FORMAT_MESSAGE_FROM_SYSTEM), in English, with no
// line-width control. Texts that hold inserts ("%1") need
// FORMAT_MESSAGE_IGNORE_INSERTS; without it the call fails with
// ERROR_INVALID_PARAMETER. With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is
// really an LPWSTR* that receives a buffer to be released with LocalFree.
// Returns the number of characters stored without the terminator, or 0 with
// the reason in GetLastError (ERROR_MR_MID_NOT_FOUND for an unknown code).
WINBASEAPI DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId,
                                       DWORD dwLanguageId, LPWSTR lpBuffer, DWORD nSize,
                                       va_list* Arguments);
// The same in the ANSI code page (UTF-8 on this platform); nSize counts bytes.
WINBASEAPI DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId,
                                       DWORD dwLanguageId, LPSTR lpBuffer, DWORD nSize,
                                       va_list* Arguments);

// Releases memory that a system call allocated for its caller. Returns NULL on
// success, or hMem itself with ERROR_INVALID_HANDLE for memory it did not hand out.
WINBASEAPI HLOCAL WINAPI LocalFree(HLOCAL hMem);

// Fills the block with zeros in a way the compiler cannot drop as a dead
// store, for secrets that must not outlive their use. Returns ptr.
WINBASEAPI PVOID WINAPI SecureZeroMemory(PVOID ptr, SIZE_T cnt);

// ---- Event log (stand-in library wineventlog) ------------------------------
// Events are appended, one line each, to "eventlog/Application.log" under the
// platform state folder; writers in several processes never interleave.
#define EVENTLOG_SUCCESS 0x0000
#define EVENTLOG_ERROR_TYPE 0x0001
#define EVENTLOG_WARNING_TYPE 0x0002
#define EVENTLOG_INFORMATION_TYPE 0x0004
#define EVENTLOG_AUDIT_SUCCESS 0x0008
#define EVENTLOG_AUDIT_FAILURE 0x0010

typedef void* PSID;

// Only the local computer (NULL or empty); the source need not be registered.
WINBASEAPI HANDLE WINAPI RegisterEventSourceA(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
WINBASEAPI BOOL WINAPI DeregisterEventSource(HANDLE hEventLog);
WINBASEAPI BOOL WINAPI ReportEventA(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
                                    WORD wNumStrings, DWORD dwDataSize, LPCSTR* lpStrings, LPVOID lpRawData);

#endif
