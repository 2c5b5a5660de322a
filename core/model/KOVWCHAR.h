#ifndef KOVWCHAR_H
#define KOVWCHAR_H

#include <unicode/char16ptr.h>

#include "windows.h"

// ICU's texts (char16_t) and the platform's WCHAR texts are the same UTF-16
// units: WCHAR is char16_t on the stand-ins and wchar_t, a distinct type of
// the same width, on Windows. A text crosses into the Windows API and back
// through these, unchanged; header-only, for libraries that link no kovcore.
static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR holds UTF-16 units");

inline const WCHAR* toWCHAR(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }

inline WCHAR* toWCHAR(char16_t* text) { return reinterpret_cast<WCHAR*>(text); }

inline const char16_t* fromWCHAR(const WCHAR* text) { return icu::ConstChar16Ptr(text).get(); }

#endif
