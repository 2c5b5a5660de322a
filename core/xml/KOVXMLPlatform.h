#ifndef KOVXMLPLATFORM_H
#define KOVXMLPLATFORM_H

#include <string>
#include <type_traits>

#include <unicode/umachine.h>
#include <xercesc/util/XMLException.hpp>

// Texts move between Xerces and ICU without transcoding: both hold UTF-16 in char16_t.
static_assert(std::is_same<XMLCh, UChar>::value, "XMLCh and UChar must be the same UTF-16 unit");

// The XML platform of the process, shared by every user of Xerces in the
// library. XMLPlatformUtils::Initialize and Terminate act on the whole process
// and are not thread-safe, while decoders and capability handlers run on
// whichever Java thread made the call; here both run under one lock. Xerces
// counts the calls. The first successful acquire() also takes one hold for
// the life of the process, never released, so the platform stays up from
// then on and every later acquire() and release() only moves the count.
//
// Use: call acquire() before any other Xerces call; if it throws, do not
// release. Otherwise call release() exactly once, after the last Xerces object
// of that user is gone.
class KOVXMLPlatform {
public:
    // XMLPlatformUtils::Initialize() (default locale) under the lock. The
    // XMLException of a failed initialisation passes on unchanged.
    static void acquire();

    // XMLPlatformUtils::Terminate() under the lock.
    static void release();

    // The exception's message in the local code page. Safe when the platform
    // failed to initialise, as it does not use Xerces' transcoders.
    static std::string localMessage(const xercesc::XMLException& e);
};

#endif
