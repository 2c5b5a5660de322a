// libFuzzer target of the document decoder: any text, as the Java side could
// send it, must decode without a crash, a sanitizer report or a hang, fill at
// most one member, and whatever it decodes must come back equal through the
// encoder and the decoder again.
#include <cstddef>
#include <cstdint>

#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include "KOVDecoder.h"
#include "KOVEncoder.h"
#include "KOVNativeException.h"

using icu::UnicodeString;

namespace {

// Encodes a decoded value and decodes that document again.
template <class Value>
Value decodedAgain(const Value& value, Value (KOVDecoder::*getter)() const)
{
    return (KOVDecoder(KOVEncoder(value).getXMLString()).*getter)();
}

template <class Value>
int checkRoundTrip(const KOVDecoder& decoder, Value (KOVDecoder::*getter)() const, const Value& empty)
{
    const Value value = (decoder.*getter)();
    if (value == empty) {
        return 0;
    }
    if (decodedAgain(value, getter) != value) {
        __builtin_trap();
    }
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes as UTF-8, the way a Java string reaches the decoder.
    const UnicodeString xml =
        UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(data), static_cast<int32_t>(size)));
    try {
        const KOVDecoder decoder(xml);
        const int filled = checkRoundTrip(decoder, &KOVDecoder::getKOVFilterCriteriaList, KOVFilterCriteriaList()) +
                           checkRoundTrip(decoder, &KOVDecoder::getKOVResourceKeyList, KOVResourceKeyList()) +
                           checkRoundTrip(decoder, &KOVDecoder::getKOVResourceKey, KOVResourceKey()) +
                           checkRoundTrip(decoder, &KOVDecoder::getKOVRequestList, KOVRequestList()) +
                           checkRoundTrip(decoder, &KOVDecoder::getKOVPropertyList, KOVPropertyList()) +
                           checkRoundTrip(decoder, &KOVDecoder::getKOVResourceList, KOVResourceList());
        if (filled > 1 || decoder.getKOVFilterCriteria() != KOVFilterCriteria()) {
            __builtin_trap();
        }
    } catch (const KOVNativeException&) {
        // A text that cannot become UTF-8 is refused with the conversion's exception.
    }
    return 0;
}
