#ifndef SIMPROPERTY_H
#define SIMPROPERTY_H

#include <cstdint>
#include <string>
#include <vector>

#include "ClusterDescription.h"

namespace clustersim {

// A property as the cluster holds it: the UTF-16 form of a PropertyDescription.
struct SimProperty {
    std::u16string name;
    PropertyFormat format = PropertyFormat::Sz;
    uint64_t number = 0;
    std::u16string text;
    std::vector<std::u16string> texts;
    std::vector<uint8_t> bytes;
    bool readOnly = false;
};

}  // namespace clustersim

#endif
