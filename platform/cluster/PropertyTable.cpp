/*
 * Keeps two separate ordered property lists and looks names up in them without regard to case. The
 * privateList flag picks the list for each operation, so the same name can stand in both.
 */
#include "PropertyTable.h"

#include <algorithm>

#include "Utf16Text.h"

namespace clustersim {
namespace {

// List is deduced as const or not, so find() gets a read-only iterator, while set() and remove()
// get one they can write or erase through.
template <class List>
auto findIn(List& properties, const std::u16string& name) {
    return std::find_if(properties.begin(), properties.end(),
                        [&](const SimProperty& p) { return Utf16Text::equalNoCase(p.name, name); });
}

}  // namespace

std::vector<SimProperty>& PropertyTable::list(bool privateList) { return privateList ? private_ : common_; }

const std::vector<SimProperty>& PropertyTable::list(bool privateList) const { return privateList ? private_ : common_; }

const SimProperty* PropertyTable::find(bool privateList, const std::u16string& name) const {
    const auto& properties = list(privateList);
    const auto found = findIn(properties, name);
    // The pointer leads into the vector itself: a later set() that appends, or a remove(), can
    // leave it dangling.
    return found == properties.end() ? nullptr : &*found;
}

// Replacing overwrites the whole property, including the spelling of its name and its read-only
// flag, but keeps its position.
void PropertyTable::set(bool privateList, const SimProperty& property) {
    auto& properties = list(privateList);
    const auto found = findIn(properties, property.name);
    if (found == properties.end()) {
        properties.push_back(property);
    } else {
        *found = property;
    }
}

bool PropertyTable::remove(bool privateList, const std::u16string& name) {
    auto& properties = list(privateList);
    const auto found = findIn(properties, name);
    if (found == properties.end()) return false;
    properties.erase(found);
    return true;
}

}  // namespace clustersim
