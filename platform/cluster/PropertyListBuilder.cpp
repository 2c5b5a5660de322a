/*
 * Serializes properties into one growing byte vector, which bytes() later prefixes with the number
 * of properties added. build() filters a list by its read-only flag and passes the matches to
 * add(), which writes a name entry, the value entries and an end mark. Numbers and UTF-16 units go
 * out low byte first, whatever the byte order of the host.
 */
#include "PropertyListBuilder.h"

#include "clusapi.h"

namespace clustersim {
namespace {

// Takes the lowest byteCount bytes and drops higher ones: 0x1234 with a count of 2 gives 34 12.
void appendLittleEndian(std::vector<uint8_t>& out, uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Each text brings its own NUL, so {"a", "b"} takes 4 + 4 + 2 = 10 bytes and an empty list is just
// the 2 closing ones.
std::vector<uint8_t> multiText(const std::vector<std::u16string>& values) {
    std::vector<uint8_t> data;
    for (const std::u16string& value : values) {
        const std::vector<uint8_t> one = PropertyListBuilder::text(value);
        data.insert(data.end(), one.begin(), one.end());
    }
    appendLittleEndian(data, 0, 2);  // the list's closing NUL
    return data;
}

std::vector<uint8_t> number(uint64_t value, int byteCount) {
    std::vector<uint8_t> data;
    appendLittleEndian(data, value, byteCount);
    return data;
}

}  // namespace

std::vector<uint8_t> PropertyListBuilder::text(const std::u16string& value) {
    std::vector<uint8_t> data;
    for (char16_t unit : value) appendLittleEndian(data, unit, 2);
    appendLittleEndian(data, 0, 2);
    return data;
}

void PropertyListBuilder::add(const SimProperty& property) {
    ++count_;
    addEntry(CLUSPROP_SYNTAX_NAME, text(property.name));
    addValue(property);
    // The end mark is a bare syntax word without a length, so it must not go through addEntry.
    addWord(CLUSPROP_SYNTAX_ENDMARK);
}

// The count is put in front only here, so add() may still be called afterwards and bytes() asked
// again.
std::vector<uint8_t> PropertyListBuilder::bytes() const {
    std::vector<uint8_t> list = number(count_, 4);
    list.insert(list.end(), entries_.begin(), entries_.end());
    return list;
}

std::vector<uint8_t> PropertyListBuilder::build(const std::vector<SimProperty>& properties, bool readOnly) {
    PropertyListBuilder builder;
    for (const SimProperty& property : properties) {
        if (property.readOnly == readOnly) builder.add(property);
    }
    return builder.bytes();
}

void PropertyListBuilder::addWord(DWORD word) { appendLittleEndian(entries_, word, 4); }

void PropertyListBuilder::addEntry(DWORD syntax, const std::vector<uint8_t>& data) {
    addWord(syntax);
    // The length is that of the data without its padding; a reader has to round it up to find the
    // next entry.
    addWord(static_cast<DWORD>(data.size()));
    entries_.insert(entries_.end(), data.begin(), data.end());
    // 6 bytes of data give (4 - 2) % 4 = 2 bytes of padding; for 8 bytes the outer % 4 turns 4
    // into 0.
    const std::size_t padding = (4 - data.size() % 4) % 4;
    entries_.resize(entries_.size() + padding, 0);
}

void PropertyListBuilder::addValue(const SimProperty& property) {
    // The format goes into the syntax word as it is, so the numeric values of PropertyFormat are
    // part of the written layout.
    const DWORD syntax = CLUSPROP_SYNTAX_VALUE(CLUSPROP_TYPE_LIST_VALUE, property.format);
    switch (property.format) {
        case PropertyFormat::Dword:
        case PropertyFormat::Long: addEntry(syntax, number(property.number, 4)); break;
        case PropertyFormat::ULargeInteger: addEntry(syntax, number(property.number, 8)); break;
        case PropertyFormat::Sz: addEntry(syntax, text(property.text)); break;
        case PropertyFormat::ExpandSz:
            addEntry(syntax, text(property.text));
            // The expanded entry repeats the same text; no variable is replaced.
            addEntry(CLUSPROP_SYNTAX_LIST_VALUE_EXPANDED_SZ, text(property.text));
            break;
        case PropertyFormat::MultiSz: addEntry(syntax, multiText(property.texts)); break;
        case PropertyFormat::Binary: addEntry(syntax, property.bytes); break;
    }
}

}  // namespace clustersim
