#ifndef SIMOBJECTLIST_H
#define SIMOBJECTLIST_H

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SimObject.h"
#include "Utf16Text.h"

namespace clustersim {

// The objects of one kind in description order, found by name or by id in
// constant time: every cluster call looks its object up, so a large cluster
// must not cost a scan per call. Names are indexed by their case folding; an
// object keeps its name and id while it is in the list.
template <class T>
class SimObjectList {
public:
    T& add(std::unique_ptr<T> object) {
        T& added = *object;
        byId_[added.id] = &added;
        byName_[Utf16Text::foldCase(added.name)] = &added;
        objects_.push_back(std::move(object));
        return added;
    }

    T* find(const std::u16string& name) const { return lookUp(byName_, Utf16Text::foldCase(name)); }

    T* find(ObjectId id) const { return lookUp(byId_, id); }

    bool remove(ObjectId id) {
        return removeIf([id](const T& object) { return object.id == id; });
    }

    // Removes every object for which the predicate holds, in description order.
    template <class Predicate>
    bool removeIf(Predicate predicate) {
        const auto kept = std::stable_partition(objects_.begin(), objects_.end(),
                                                [&](const std::unique_ptr<T>& object) { return !predicate(*object); });
        if (kept == objects_.end()) return false;
        for (auto gone = kept; gone != objects_.end(); ++gone) {
            byId_.erase((*gone)->id);
            byName_.erase(Utf16Text::foldCase((*gone)->name));
        }
        objects_.erase(kept, objects_.end());
        return true;
    }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }
    std::size_t size() const { return objects_.size(); }

private:
    template <class Index, class Key>
    static T* lookUp(const Index& index, const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }

    std::vector<std::unique_ptr<T>> objects_;
    std::unordered_map<ObjectId, T*> byId_;
    std::unordered_map<std::u16string, T*> byName_;
};

}  // namespace clustersim

#endif
