#ifndef KOV_SERVICE_HOST_KOVSVCPATHS_H
#define KOV_SERVICE_HOST_KOVSVCPATHS_H

#include <string>

// The separator of path lists (PATH, the Java class path): ";" on Windows,
// ":" where the system runs on the stand-ins.
#ifdef _WIN32
const char PATH_LIST_SEPARATOR = ';';
#else
const char PATH_LIST_SEPARATOR = ':';
#endif

// The Java runtime's virtual machine library below its home; one source file
// per platform defines it.
std::string jvmLibraryPath(const std::string& javaHome);

#endif
