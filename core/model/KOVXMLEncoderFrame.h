#ifndef KOVXMLENCODERFRAME_H
#define KOVXMLENCODERFRAME_H

#include <unicode/unistr.h>

#include "KOVCoreExport.h"

// The frame of every document the Java side reads with its XMLDecoder.
extern KOVCORE_API const icu::UnicodeString KOVXMLEncoderHeader;
extern KOVCORE_API const icu::UnicodeString KOVXMLEncoderFooter;

#endif
