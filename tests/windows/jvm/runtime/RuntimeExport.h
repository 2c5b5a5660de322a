#ifndef KOVJVM_RUNTIMEEXPORT_H
#define KOVJVM_RUNTIMEEXPORT_H

// The stand-in's runtime library, which jvm.dll imports as a real virtual
// machine imports its C runtime from <java home>/bin.
#if defined(_WIN32) && defined(KOVJVMRUNTIME_BUILD)
#define KOVJVMRUNTIME_API __declspec(dllexport)
#elif defined(_WIN32)
#define KOVJVMRUNTIME_API __declspec(dllimport)
#else
#define KOVJVMRUNTIME_API __attribute__((visibility("default")))
#endif

#endif
