#ifndef KOVCLUSTEREXPORT_H
#define KOVCLUSTEREXPORT_H

// Marks what kovcluster exports. Everything else stays inside the library, so
// the same sources would build a DLL with dllexport/dllimport on Windows.
#if defined(_WIN32)
#  ifdef KOVCLUSTER_BUILD
#    define KOVCLUSTER_API __declspec(dllexport)
#  else
#    define KOVCLUSTER_API __declspec(dllimport)
#  endif
#else
#  define KOVCLUSTER_API __attribute__((visibility("default")))
#endif

#endif
