#ifndef KOVMODELLIST_H
#define KOVMODELLIST_H

#include <cstdint>
#include <list>

#include "KOVCoreExport.h"
#include "KOVObject.h"

// The shape every model list shares: a standard list of its elements (callers
// iterate, count and erase with the list's own operations) that is also a
// model object. Lists carry no type code of their own; their type is 0.
template <class Element>
class KOVCORE_API KOVModelList : public std::list<Element>, public KOVObject {
public:
    // Appends a copy of the element (for lists of pointers, the pointer).
    void add(const Element& element)
    {
        this->push_back(element);
    }

    int getType() const
    {
        return type;
    }

    bool isOfType(int type) const
    {
        return this->type == type;
    }

    // Sizes first, then the elements in order; neither flag nor type counts.
    friend bool operator==(const KOVModelList& lhs, const KOVModelList& rhs)
    {
        if (lhs.size() != rhs.size()) {
            return false;
        }
        for (auto left = lhs.begin(), right = rhs.begin(); left != lhs.end(); ++left, ++right) {
            if (*left != *right) {
                return false;
            }
        }
        return true;
    }

    friend bool operator!=(const KOVModelList& lhs, const KOVModelList& rhs)
    {
        return !(lhs == rhs);
    }

private:
    std::int32_t type = 0;
};

#endif
