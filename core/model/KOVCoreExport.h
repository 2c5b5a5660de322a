#ifndef KOVCOREEXPORT_H
#define KOVCOREEXPORT_H

// Marks what kovcore exports. Everything else stays inside the library, so the
// same sources would build a DLL with dllexport/dllimport on Windows.
#if defined(_WIN32)
#  ifdef KOVCORE_BUILD
#    define KOVCORE_API __declspec(dllexport)
#  else
#    define KOVCORE_API __declspec(dllimport)
#  endif
#else
#  define KOVCORE_API __attribute__((visibility("default")))
#endif

#endif
