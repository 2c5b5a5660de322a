#ifndef KOVJAVADOCUMENT_H
#define KOVJAVADOCUMENT_H

#include <unicode/unistr.h>

#include "KOVDecoder.h"

// A bean XML document that the Java side sent, decoded. A Java string may
// hold a lone surrogate, which has no UTF-8 form for the parser: such a
// document is refused as a text that cannot be read (KOVY0008E, return code
// 4012), so that the Java side has a message to show. Internal to the bridge.
class KOVJavaDocument {
public:
    static KOVDecoder decode(const icu::UnicodeString& document);
};

#endif
