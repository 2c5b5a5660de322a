#ifndef KOV_SERVICE_COMMON_KOVSVCTEXT_H
#define KOV_SERVICE_COMMON_KOVSVCTEXT_H

#include <cstddef>
#include <filesystem>
#include <string>

#include "windows.h"

// The service programs' narrow texts are in the ANSI code page, as the A
// functions of Windows and the Java virtual machine's options take them.
// These conversions are the only ways in and out of it.

// UTF-16 text in the ANSI code page. False when the code page cannot hold
// every character: ansi then holds the code page's default character for
// each, never a character that merely looks alike.
bool wideToAnsi(const WCHAR* text, std::size_t length, std::string& ansi);
// UTF-8 text in the ANSI code page; false as above, or for bytes that are no
// UTF-8 (each invalid part then counts as a character the code page lacks).
bool utf8ToAnsi(const std::string& utf8, std::string& ansi);

// The file system's name of a path in the ANSI code page, decoded as the A
// functions decode it. Every file and folder the service programs open goes
// through it. One source file per platform defines the two path functions.
std::filesystem::path pathOfAnsi(const std::string& ansiPath);
// A name that the file system gave, in the ANSI code page; false as for
// wideToAnsi.
bool ansiOfPath(const std::filesystem::path& path, std::string& ansi);

#endif
