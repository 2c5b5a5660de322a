#include "KOVMSCSPropertyListReader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "KOVMSCSErrors.h"
#include "KOVNativeException.h"
#include "KOVUnicodeStringUtils.h"
#include "windows.h"
#include "clusapi.h"

using icu::UnicodeString;

namespace {

// One walk over one list. Offsets are 64-bit, so no length word can make a
// position wrap around; every read is checked against the list's size.
class PropertyListWalk {
public:
    PropertyListWalk(const void* list, DWORD size, KOVMSCSPropertyMap& map)
        : bytes(static_cast<const unsigned char*>(list)), size(size), map(map)
    {
    }

    void run()
    {
        uint64_t position = sizeof(DWORD); // after the property count
        DWORD syntax = 0;
        while (word(position, syntax)) {
            // An end mark is a single word without a length, so the step is 4 bytes. The walk goes
            // on because further properties may follow.
            if (syntax == CLUSPROP_SYNTAX_ENDMARK) {
                position += sizeof(DWORD);
                continue;
            }
            DWORD length = 0;
            const uint64_t data = position + 2 * sizeof(DWORD);
            // The order matters: the length is read first, then checked against the list, and only
            // then is the entry decoded.
            if (!word(position + sizeof(DWORD), length) || data + length > size || !entry(syntax, data, length)) {
                return;
            }
            // Values are padded to whole words. An entry at offset 4 with length 10 has its data
            // at 12 and its successor at 24, not 22.
            position = data + ALIGN_CLUSPROP(static_cast<uint64_t>(length));
        }
    }

private:
    // False ends the walk: the entry is malformed.
    bool entry(DWORD syntax, uint64_t data, DWORD length)
    {
        switch (syntax) {
        case CLUSPROP_SYNTAX_NAME:
            return text(data, data + length, name);
        case CLUSPROP_SYNTAX_LIST_VALUE_SZ:
            // An empty value, or one before any name, is passed over without ending the walk. An
            // empty number does end it, as it lacks its 4 bytes.
            return length == 0 || name.isEmpty() || singleText(data, length);
        case CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ:
            return length == 0 || name.isEmpty() || texts(data, length);
        case CLUSPROP_SYNTAX_LIST_VALUE_DWORD:
            return name.isEmpty() || number(data, length);
        default:
            // Other value types are skipped by their length, so one unsupported property doesn't
            // hide those after it.
            return true;
        }
    }

    bool singleText(uint64_t data, DWORD length)
    {
        UnicodeString value;
        if (!text(data, data + length, value)) {
            return false;
        }
        // Assignment replaces an earlier value, so of several values under one name the last
        // remains.
        map[name] = value;
        return true;
    }

    // The texts one after another, each with its NUL, joined with ", ". The
    // value ends where only the list's closing NUL is left.
    bool texts(uint64_t data, DWORD length)
    {
        // Without this check the unsigned subtraction in the loop below would wrap for a length of
        // 1.
        if (length < sizeof(WCHAR)) {
            return false;
        }
        const uint64_t end = data + length;
        UnicodeString value;
        uint64_t next = data;
        if (!text(data, end, value, next)) {
            return false;
        }
        // For "a", NUL, "b", NUL, NUL the length is 10 and the limit 8. The first text ends at 4,
        // the second at 8, and the result is "a, b".
        while (next - data < length - sizeof(WCHAR)) {
            UnicodeString more;
            if (!text(next, end, more, next)) {
                return false;
            }
            value += u", ";
            value += more;
        }
        map[name] = value;
        return true;
    }

    bool number(uint64_t data, DWORD length)
    {
        DWORD value = 0;
        if (length < sizeof(DWORD) || !word(data, value)) {
            return false;
        }
        // The bits are reread as signed 32-bit before widening, so 0xFFFFFFFF becomes "-1" even
        // where long has 64 bits.
        int32_t signedValue = 0;
        std::memcpy(&signedValue, &value, sizeof(signedValue));
        map[name] = KOVUnicodeStringUtils::createUnicodeStringFromNumber(static_cast<long>(signedValue));
        return true;
    }

    bool word(uint64_t offset, DWORD& value) const
    {
        if (offset + sizeof(DWORD) > size) {
            return false;
        }
        // Copying avoids any demand on the alignment of the caller's buffer.
        std::memcpy(&value, bytes + offset, sizeof(DWORD));
        return true;
    }

    bool text(uint64_t begin, uint64_t end, UnicodeString& value) const
    {
        uint64_t next = 0;
        return text(begin, end, value, next);
    }

    // The NUL-terminated text that starts at `begin` and ends before `end`;
    // `next` is set to just past its NUL. False when no NUL comes before `end`.
    bool text(uint64_t begin, uint64_t end, UnicodeString& value, uint64_t& next) const
    {
        std::u16string units;
        // Only whole characters are read, so an odd last byte is ignored.
        for (uint64_t offset = begin; offset + sizeof(WCHAR) <= end; offset += sizeof(WCHAR)) {
            char16_t unit = 0;
            std::memcpy(&unit, bytes + offset, sizeof(unit));
            if (unit == u'\0') {
                value = convert(units);
                next = offset + sizeof(WCHAR);
                return true;
            }
            units += unit;
        }
        return false;
    }

    static UnicodeString convert(const std::u16string& units)
    {
        try {
            return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(units.c_str());
        } catch (KOVNativeException& e) {
            // The bare throw sends on the same exception object, now completed, with its original
            // type.
            KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
            throw;
        }
    }

    const unsigned char* bytes;
    uint64_t size;
    KOVMSCSPropertyMap& map;
    // Carries over from a name entry to the value entries that follow, until the next name
    // replaces it.
    UnicodeString name;
};

} // namespace

// A null list leaves the map untouched. Existing entries aren't cleared, so the caller can collect
// several lists in one map.
void KOVMSCSPropertyListReader::parse(const void* list, DWORD size, KOVMSCSPropertyMap& map)
{
    if (list != nullptr) {
        PropertyListWalk(list, size, map).run();
    }
}
