#ifndef KOV_JNIUTILS_PROGRAMFILESDIR_H
#define KOV_JNIUTILS_PROGRAMFILESDIR_H

#include <cstddef>
#include <string>

// The longest folder text handed to Java, in bytes of the ANSI code page.
constexpr std::size_t programFilesDirMaxLength = 99;

// The Program Files folder as the registry records it, in bytes of the
// system's ANSI code page: the string value "programFilesDir" of
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion; "Program
// Files" when the key cannot be opened; the empty text when the value is
// missing, is no string, or is longer than 99 bytes (never a part of it).
std::string readProgramFilesDir();

#endif
