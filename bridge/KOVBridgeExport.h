#ifndef KOVBRIDGEEXPORT_H
#define KOVBRIDGEEXPORT_H

// Marks what kovbridge exports to plug-in libraries. Everything else stays
// inside the library, so the same sources would build a DLL with
// dllexport/dllimport on Windows. The JNI natives are exported by JNIEXPORT.
#if defined(_WIN32)
#  ifdef KOVBRIDGE_BUILD
#    define KOVBRIDGE_API __declspec(dllexport)
#  else
#    define KOVBRIDGE_API __declspec(dllimport)
#  endif
#  define KOVBRIDGE_LOCAL
#else
#  define KOVBRIDGE_API __attribute__((visibility("default")))
// A member of an exported class that only the bridge itself calls.
#  define KOVBRIDGE_LOCAL __attribute__((visibility("hidden")))
#endif

#endif
