#include "KOVXMLPlatform.h"

#include <mutex>

#include <unicode/unistr.h>
#include <xercesc/util/PlatformUtils.hpp>

using icu::UnicodeString;
using xercesc::XMLPlatformUtils;

namespace {

std::mutex& platformLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void KOVXMLPlatform::acquire()
{
    const std::lock_guard<std::mutex> guard(platformLock());
    XMLPlatformUtils::Initialize();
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
