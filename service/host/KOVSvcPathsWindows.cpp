#include "KOVSvcPaths.h"

// A home C:/java gives C:/java/bin/classic\jvm.dll.
std::string jvmLibraryPath(const std::string& javaHome) { return javaHome + "/bin/classic\\jvm.dll"; }
