#ifndef SIMOBJECTLIST_H
#define SIMOBJECTLIST_H

#include <algorithm>
#include <memory>
#include <vector>

#include "SimObject.h"
#include "Utf16Text.h"

namespace clustersim {

// The objects of one kind in description order, found by name or by id.
template <class T>
class SimObjectList {
public:
    T& add(std::unique_ptr<T> object) {
        objects_.push_back(std::move(object));
        return *objects_.back();
    }

    T* find(const std::u16string& name) const {
        for (const auto& object : objects_) {
            if (Utf16Text::equalNoCase(object->name, name)) return object.get();
        }
        return nullptr;
    }

    T* find(ObjectId id) const {
        for (const auto& object : objects_) {
            if (object->id == id) return object.get();
        }
        return nullptr;
    }

    bool remove(ObjectId id) {
        const auto found = std::find_if(objects_.begin(), objects_.end(),
                                        [id](const std::unique_ptr<T>& object) { return object->id == id; });
        if (found == objects_.end()) return false;
        objects_.erase(found);
        return true;
    }

    template <class Predicate>
    void removeIf(Predicate predicate) {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const std::unique_ptr<T>& object) { return predicate(*object); }),
                       objects_.end());
    }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<std::unique_ptr<T>> objects_;
};

}  // namespace clustersim

#endif
