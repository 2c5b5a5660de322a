#ifndef PROPERTYLISTBUILDER_H
#define PROPERTYLISTBUILDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "SimProperty.h"

namespace clustersim {

// Writes properties in the published property list layout: the count, then
// per property its name entry, its value entries and an end mark. Every
// entry's data is padded with zero bytes to a multiple of 4. An EXPAND_SZ
// value is followed by its expanded form in the same value list, as the
// cluster gives it.
class PropertyListBuilder {
public:
    void add(const SimProperty& property);
    std::vector<uint8_t> bytes() const;

    // The properties of one list whose read-only flag equals `readOnly`.
    static std::vector<uint8_t> build(const std::vector<SimProperty>& properties, bool readOnly);
    // A NUL-terminated UTF-16 text, as the text-returning controls give it.
    static std::vector<uint8_t> text(const std::u16string& value);

private:
    void addWord(DWORD word);
    void addEntry(DWORD syntax, const std::vector<uint8_t>& data);
    void addValue(const SimProperty& property);

    DWORD count_ = 0;
    std::vector<uint8_t> entries_;
};

}  // namespace clustersim

#endif
