#ifndef KOVJVM_STANDINPLATFORM_H
#define KOVJVM_STANDINPLATFORM_H

#include <string>

// What differs between the platforms the stand-in runs on; one file per
// platform defines the first three, the rest go through the Windows names.
namespace kovjvm {

// The folder of the stand-in's own library (jvm.dll, libjvm.so).
std::string ownLibraryFolder();
// System.mapLibraryName: "kovbridge" is kovbridge.dll or libkovbridge.so.
std::string mapLibraryName(const std::string& name);
// The separator of java.library.path's and java.class.path's entries.
char pathListSeparator();
// The separator that joins a library path entry and a file name.
char fileSeparator();

// LoadLibraryW of the path; null with the Windows error in error when it fails.
void* loadLibrary(const std::string& path, unsigned long& error);
void* libraryEntry(void* library, const char* name);
// The value of PATH as the process sees it.
std::string currentPath();
[[noreturn]] void endProcess(int code);

}  // namespace kovjvm

#endif
