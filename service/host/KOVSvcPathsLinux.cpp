#include "KOVSvcPaths.h"

std::string jvmLibraryPath(const std::string& javaHome) { return javaHome + "/lib/server/libjvm.so"; }
