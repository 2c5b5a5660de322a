/*
 * Parses a property list from raw memory into SimProperty values, or gives nothing at all if one
 * part is malformed. read() moves a cursor, pos_, through the buffer: readProperty() expects a
 * name, a value and an end mark, and takes each of them from readEntry(), which checks the
 * remaining size before it touches the bytes. decodeValue() then turns the entry's data into the
 * field that fits its syntax. The cursor starts behind the leading count, which is compared only
 * at the end.
 */
#include "PropertyListReader.h"

#include "clusapi.h"

namespace clustersim {
namespace {

// Goes from the highest byte down: 34 12 yields 0x12 first and then 0x1234. The caller makes sure
// that data holds byteCount bytes.
uint64_t littleEndian(const std::vector<uint8_t>& data, std::size_t byteCount) {
    uint64_t value = 0;
    for (std::size_t i = byteCount; i > 0; --i) value = value << 8 | data[i - 1];
    return value;
}

// The NUL-terminated texts of a buffer that ends with a NUL unit.
std::optional<std::vector<std::u16string>> texts(const std::vector<uint8_t>& data) {
    if (data.size() < 2 || data.size() % 2 != 0 || data[data.size() - 1] != 0 || data[data.size() - 2] != 0) {
        return std::nullopt;
    }
    std::vector<std::u16string> result(1);
    // The last unit is the closing NUL and is left out, because each NUL met here opens a new
    // text. So "a", NUL gives one text, and "a", NUL, "b", NUL, NUL gives "a", "b" and an empty
    // one.
    for (std::size_t i = 0; i + 2 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == u'\0') {
            result.emplace_back();
        } else {
            result.back() += unit;
        }
    }
    return result;
}

std::optional<std::u16string> singleText(const std::vector<uint8_t>& data) {
    const auto all = texts(data);
    // More than one text means a NUL inside the data, which a name or a single text value may not
    // have.
    if (!all || all->size() != 1) return std::nullopt;
    return all->front();
}

}  // namespace

std::optional<std::vector<SimProperty>> PropertyListReader::read(const void* list, std::size_t size) {
    if (list == nullptr || size < 4) return std::nullopt;
    PropertyListReader reader(static_cast<const uint8_t*>(list), size);
    const DWORD count = reader.wordAt(0);
    std::vector<SimProperty> properties;
    // The buffer's size drives the loop, not the count, so bytes behind the last property are read
    // as another property and must be valid. A buffer of just a zero count gives an empty list,
    // which is different from no list.
    while (reader.pos_ < size) {
        SimProperty property;
        if (!reader.readProperty(property)) return std::nullopt;
        properties.push_back(property);
    }
    if (properties.size() != count) return std::nullopt;
    return properties;
}

DWORD PropertyListReader::wordAt(std::size_t offset) const {
    // Does not check the offset: the caller must know that 4 bytes are there. The casts come
    // before the shifts because a byte promoted to int could overflow when shifted by 24.
    return static_cast<DWORD>(bytes_[offset]) | static_cast<DWORD>(bytes_[offset + 1]) << 8 |
           static_cast<DWORD>(bytes_[offset + 2]) << 16 | static_cast<DWORD>(bytes_[offset + 3]) << 24;
}

bool PropertyListReader::readEntry(DWORD& syntax, std::vector<uint8_t>& data) {
    // pos_ does not pass size_, so this subtraction cannot wrap, while pos_ + 4 compared with
    // size_ could.
    if (size_ - pos_ < 4) return false;
    syntax = wordAt(pos_);
    pos_ += 4;
    data.clear();
    // An end mark has no length and no data; reading on would take the next property's first word
    // for a length.
    if (syntax == CLUSPROP_SYNTAX_ENDMARK) return true;
    if (size_ - pos_ < 4) return false;
    const std::size_t length = wordAt(pos_);
    pos_ += 4;
    // The padding must be inside the buffer as well: a length of 6 takes up 8 bytes, of which 6
    // are handed out.
    const std::size_t padded = (length + 3) / 4 * 4;
    if (size_ - pos_ < padded) return false;
    data.assign(bytes_ + pos_, bytes_ + pos_ + length);
    pos_ += padded;
    return true;
}

bool PropertyListReader::readProperty(SimProperty& property) {
    DWORD syntax = 0;
    std::vector<uint8_t> data;
    if (!readEntry(syntax, data) || syntax != CLUSPROP_SYNTAX_NAME) return false;
    const auto name = singleText(data);
    if (!name || name->empty()) return false;
    property.name = *name;
    if (!readEntry(syntax, data) || !decodeValue(syntax, data, property)) return false;
    if (!readEntry(syntax, data)) return false;
    // The expanded form is checked and then dropped; only the text before it is kept. It is
    // accepted after an expandable text alone, and the next entry then has to be the end mark.
    if (syntax == CLUSPROP_SYNTAX_LIST_VALUE_EXPANDED_SZ && property.format == PropertyFormat::ExpandSz) {
        if (!singleText(data) || !readEntry(syntax, data)) return false;
    }
    return syntax == CLUSPROP_SYNTAX_ENDMARK;
}

bool PropertyListReader::decodeValue(DWORD syntax, const std::vector<uint8_t>& data, SimProperty& property) {
    switch (syntax) {
        case CLUSPROP_SYNTAX_LIST_VALUE_DWORD:
        case CLUSPROP_SYNTAX_LIST_VALUE_LONG:
            property.format = syntax == CLUSPROP_SYNTAX_LIST_VALUE_DWORD ? PropertyFormat::Dword : PropertyFormat::Long;
            // The size is tested before decoding because littleEndian would read past shorter
            // data; a wrong size also makes the whole list fail.
            property.number = data.size() == 4 ? littleEndian(data, 4) : 0;
            return data.size() == 4;
        case CLUSPROP_SYNTAX_LIST_VALUE_ULARGE_INTEGER:
            property.format = PropertyFormat::ULargeInteger;
            property.number = data.size() == 8 ? littleEndian(data, 8) : 0;
            return data.size() == 8;
        case CLUSPROP_SYNTAX_LIST_VALUE_SZ:
        case CLUSPROP_SYNTAX_LIST_VALUE_EXPAND_SZ: {
            property.format = syntax == CLUSPROP_SYNTAX_LIST_VALUE_SZ ? PropertyFormat::Sz : PropertyFormat::ExpandSz;
            const auto text = singleText(data);
            property.text = text.value_or(std::u16string());
            return text.has_value();
        }
        case CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ: {
            property.format = PropertyFormat::MultiSz;
            auto all = texts(data);
            if (!all) return false;
            // The list ends with an extra NUL, which reads as a last empty text.
            if (all->size() > 1 && all->back().empty()) all->pop_back();
            // An empty list is a lone NUL, which texts() returns as one empty text; without this
            // step it would become a list with one member.
            if (all->size() == 1 && all->front().empty()) all->clear();
            property.texts = *all;
            return true;
        }
        case CLUSPROP_SYNTAX_LIST_VALUE_BINARY:
            property.format = PropertyFormat::Binary;
            property.bytes = data;
            return true;
        default: return false;
    }
}

}  // namespace clustersim
