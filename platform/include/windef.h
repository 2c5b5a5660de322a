#ifndef KOV_PLATFORM_WINDEF_H
#define KOV_PLATFORM_WINDEF_H

// Base types of the Windows interface, as the system's code uses them.
// WCHAR is UTF-16 as on Windows; DWORD and LONG are 32-bit whatever long is.
#include <cstddef>
#include <cstdint>

#ifdef _WIN32
// Built for Windows, as the cluster API stand-in that tests load under Wine:
// the platform's calling convention, the kernel's functions from kernel32.
#define WINAPI __stdcall
#define CALLBACK __stdcall
#define WINBASEAPI extern "C" __declspec(dllimport)
#define KOV_STANDIN_EXPORT __declspec(dllexport)
// The platform's own 32-bit types (long is 32 bits there), so that the
// stand-in's exports carry the types the system's code is built with.
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
#else
#define WINAPI
#define CALLBACK
#define WINBASEAPI extern "C" __attribute__((visibility("default")))
#define KOV_STANDIN_EXPORT __attribute__((visibility("default")))
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
#endif

typedef int BOOL;
typedef unsigned int UINT;
typedef size_t SIZE_T;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint64_t DWORDLONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
typedef intptr_t INT_PTR;
typedef char16_t WCHAR;
typedef char CHAR;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef void* HANDLE;
typedef HANDLE HLOCAL;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

// An entry point as GetProcAddress returns it; callers cast it to its real type.
typedef INT_PTR (WINAPI *FARPROC)(void);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#endif
