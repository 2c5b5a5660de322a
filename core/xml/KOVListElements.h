#ifndef KOVLISTELEMENTS_H
#define KOVLISTELEMENTS_H

#include <vector>

#include "KOVObject.h"

// The elements a list writer renders, in list order. Lists of pointers may hold
// null, which the writers skip. Internal to kovcore.

inline const KOVObject* elementObject(const KOVObject& element)
{
    return &element;
}

inline const KOVObject* elementObject(const KOVObject* element)
{
    return element;
}

template <class List>
std::vector<const KOVObject*> presentElements(const List& list)
{
    std::vector<const KOVObject*> objects;
    for (const auto& element : list) {
        if (const KOVObject* object = elementObject(element)) {
            objects.push_back(object);
        }
    }
    return objects;
}

#endif
