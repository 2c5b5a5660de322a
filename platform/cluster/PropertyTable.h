#ifndef PROPERTYTABLE_H
#define PROPERTYTABLE_H

#include <vector>

#include "SimProperty.h"

namespace clustersim {

// The common and the private properties of one object, each list in the
// order in which the properties were described.
class PropertyTable {
public:
    std::vector<SimProperty>& list(bool privateList);
    const std::vector<SimProperty>& list(bool privateList) const;

    const SimProperty* find(bool privateList, const std::u16string& name) const;
    // Replaces the value of a property of that name in place, or appends it.
    void set(bool privateList, const SimProperty& property);
    bool remove(bool privateList, const std::u16string& name);

private:
    std::vector<SimProperty> common_;
    std::vector<SimProperty> private_;
};

}  // namespace clustersim

#endif
