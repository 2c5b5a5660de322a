#include "KOVXMLPlatform.h"

#include <mutex>

#include <unicode/unistr.h>
#include <xercesc/util/PlatformUtils.hpp>

using icu::UnicodeString;
using xercesc::XMLPlatformUtils;

namespace {

std::mutex& platformLock()
{
    static std::mutex& lock = *new std::mutex;
    return lock;
}

// The library's own hold on the platform, taken once after the first
// successful initialisation and never given back. Without it every decoder
// would bring the platform up and tear it down again, which costs far more
// than parsing a small request. Nothing terminates it at process exit: on
// Windows that runs under the loader lock after the other threads have gone,
// perhaps one of them in the middle of a parse or holding the lock here.
// Xerces keeps what it allocated reachable until the process ends.
bool takeLifetimeHold()
{
    XMLPlatformUtils::Initialize();
    return true;
}

} // namespace

void KOVXMLPlatform::acquire()
{
    const std::lock_guard<std::mutex> guard(platformLock());
    XMLPlatformUtils::Initialize();
    // Taken once, under the lock; the platform is already up, so this only
    // adds to Xerces' count.
    static const bool held = takeLifetimeHold();
    static_cast<void>(held);
}

void KOVXMLPlatform::release()
{
    const std::lock_guard<std::mutex> guard(platformLock());
    XMLPlatformUtils::Terminate();
}

std::string KOVXMLPlatform::localMessage(const xercesc::XMLException& e)
{
    const UnicodeString message(e.getMessage());
    std::string text(static_cast<std::size_t>(message.extract(0, message.length(), nullptr, 0u)), '\0');
    message.extract(0, message.length(), &text[0], static_cast<uint32_t>(text.size()));
    return text;
}
