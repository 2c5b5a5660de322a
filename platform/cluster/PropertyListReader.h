#ifndef PROPERTYLISTREADER_H
#define PROPERTYLISTREADER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "SimProperty.h"

namespace clustersim {

// Reads the property list that a set-properties control hands in. Strict:
// every entry lies inside the given size, texts end with their NUL, numbers
// have their size, each property has one value (an expandable text may come
// with its expanded form) and the count matches. Anything else is no list.
class PropertyListReader {
public:
    static std::optional<std::vector<SimProperty>> read(const void* list, std::size_t size);

private:
    explicit PropertyListReader(const uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    DWORD wordAt(std::size_t offset) const;
    bool readEntry(DWORD& syntax, std::vector<uint8_t>& data);
    bool readProperty(SimProperty& property);
    static bool decodeValue(DWORD syntax, const std::vector<uint8_t>& data, SimProperty& property);

    const uint8_t* bytes_;
    std::size_t size_;
    std::size_t pos_ = 4;
};

}  // namespace clustersim

#endif
