#ifndef KOVJVM_MODIFIEDUTF8_H
#define KOVJVM_MODIFIEDUTF8_H

#include <string>

#include "RuntimeExport.h"

// The Java virtual machine's modified UTF-8: UTF-8 in which U+0000 is the two
// bytes C0 80 and a character beyond the basic multilingual plane is its two
// surrogates, three bytes each.
namespace kovjvm {

KOVJVMRUNTIME_API std::string toModifiedUtf8(const std::u16string& text);

// Decodes one-, two- and three-byte forms; a byte that starts no valid form
// is taken as the character of its value, as the virtual machine is lenient
// with malformed input of NewStringUTF.
KOVJVMRUNTIME_API std::u16string fromModifiedUtf8(const char* bytes);

// Standard UTF-8 of UTF-16 text, for what the stand-in writes out (a lone
// surrogate becomes U+FFFD).
KOVJVMRUNTIME_API std::string toUtf8(const std::u16string& text);

}  // namespace kovjvm

#endif
