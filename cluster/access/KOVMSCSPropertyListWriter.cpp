#include "KOVMSCSPropertyListWriter.h"

#include <algorithm>
#include <limits>
#include <new>

#include "KOVMSCSErrors.h"
#include "windows.h"
#include "clusapi.h"

namespace {

constexpr const char* CLASS_NAME = "KOVMSCSPropertyListWriterN";
constexpr uint64_t WORD_BYTES = sizeof(DWORD);
constexpr uint64_t MAX_SIZE = std::numeric_limits<DWORD>::max();

// Lengths are counted in 64 bits, so a long text cannot wrap the padding.
uint64_t padded(uint64_t length) { return (length + WORD_BYTES - 1) / WORD_BYTES * WORD_BYTES; }

} // namespace

KOVMSCSPropertyListWriter::KOVMSCSPropertyListWriter() { appendWord(0); }

KOVMSCSPropertyListWriter& KOVMSCSPropertyListWriter::addDword(const std::u16string& name, DWORD value)
{
    return addProperty(name, [&] {
        beginEntry(CLUSPROP_SYNTAX_LIST_VALUE_DWORD, WORD_BYTES);
        appendWord(value);
    });
}

KOVMSCSPropertyListWriter& KOVMSCSPropertyListWriter::addString(const std::u16string& name,
                                                                const std::u16string& value)
{
    return addProperty(name, [&] { appendTextEntry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, value); });
}

KOVMSCSPropertyListWriter& KOVMSCSPropertyListWriter::addMultiString(const std::u16string& name,
                                                                     const std::vector<std::u16string>& values)
{
    return addProperty(name, [&] {
        std::u16string units;
        for (const std::u16string& value : values) {
            units += value;
            units += u'\0';
        }
        appendTextEntry(CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ, units);
    });
}

// The name entry, the value entry and the end mark; the property counts once
// all are in place, and a failure half-way leaves the list as it was.
template <class WriteValue>
KOVMSCSPropertyListWriter& KOVMSCSPropertyListWriter::addProperty(const std::u16string& name, WriteValue writeValue)
{
    const size_t start = bytes.size();
    try {
        appendTextEntry(CLUSPROP_SYNTAX_NAME, name);
        writeValue();
        appendWord(CLUSPROP_SYNTAX_ENDMARK);
    } catch (...) {
        bytes.resize(start);
        throw;
    }
    putWord(0, ++propertyCount);
    return *this;
}

// The units and a NUL, little-endian.
void KOVMSCSPropertyListWriter::appendTextEntry(DWORD syntax, const std::u16string& units)
{
    const uint64_t length = (static_cast<uint64_t>(units.size()) + 1) * sizeof(char16_t);
    beginEntry(syntax, length);
    for (char16_t unit : units) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.insert(bytes.end(), sizeof(char16_t), 0);
    endEntry(length);
}

// Room for the whole entry is made first, so the data that follows never
// reallocates half-way.
void KOVMSCSPropertyListWriter::beginEntry(DWORD syntax, uint64_t length)
{
    if (length > MAX_SIZE) {
        KOVMSCSErrors::throwArgumentError(CLASS_NAME, "beginEntry", __FILE__, __LINE__, u"length <= 0xFFFFFFFF");
    }
    reserveMore(2 * WORD_BYTES + padded(length));
    appendWord(syntax);
    appendWord(static_cast<DWORD>(length));
}

void KOVMSCSPropertyListWriter::endEntry(uint64_t length)
{
    bytes.insert(bytes.end(), static_cast<size_t>(padded(length) - length), 0);
}

void KOVMSCSPropertyListWriter::appendWord(DWORD value)
{
    reserveMore(WORD_BYTES);
    bytes.insert(bytes.end(), sizeof(value), 0);
    putWord(bytes.size() - sizeof(value), value);
}

void KOVMSCSPropertyListWriter::putWord(size_t offset, DWORD value)
{
    for (size_t i = 0; i < sizeof(value); ++i) {
        bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
    }
}

// The list is handed over with a 32-bit size, so it never grows beyond that.
void KOVMSCSPropertyListWriter::reserveMore(uint64_t length)
{
    const uint64_t needed = bytes.size() + length;
    if (needed > MAX_SIZE) {
        KOVMSCSErrors::throwArgumentError(CLASS_NAME, "reserveMore", __FILE__, __LINE__, u"size <= 0xFFFFFFFF");
    }
    if (needed <= bytes.capacity()) {
        return;
    }
    const uint64_t wanted = std::min(std::max<uint64_t>(needed, 2 * bytes.capacity()), MAX_SIZE);
    try {
        bytes.reserve(static_cast<size_t>(wanted));
    } catch (const std::bad_alloc&) {
        KOVMSCSErrors::throwOutOfMemory(CLASS_NAME, "reserveMore", __FILE__, __LINE__, wanted, 4012);
    }
}
