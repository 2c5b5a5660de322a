// libFuzzer target of the cluster property list walk: any bytes, as a
// cluster could answer them, must be walked without a crash, a sanitizer
// report or a read beyond the size; every value kept is a text under a
// non-empty name, and a second walk into the same map changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KOVMSCSPropertyListReader.h"
#include "KOVMSCSPropertyMap.h"
#include "KOVNativeException.h"

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property list walk: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX) {
        return 0;
    }
    // A buffer of exactly the input's size, so that AddressSanitizer sees
    // every read past its end.
    const std::vector<uint8_t> list(data, data + size);
    KOVMSCSPropertyMap map;
    try {
        KOVMSCSPropertyListReader::parse(list.data(), static_cast<DWORD>(size), map);
    } catch (const KOVNativeException& e) {
        // A text that is no valid UTF-16 is refused as KOVY0008E.
        require(e.getKOVMessageId() == u"KOVY0008E", "a failure other than a refused text");
        return 0;
    }
    for (const auto& entry : map) {
        require(!entry.first.isEmpty(), "a value under an empty name");
    }
    KOVMSCSPropertyMap again = map;
    KOVMSCSPropertyListReader::parse(list.data(), static_cast<DWORD>(size), again);
    require(again == map, "a second walk read something else");
    return 0;
}
