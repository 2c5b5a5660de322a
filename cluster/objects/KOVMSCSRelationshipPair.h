#ifndef KOVMSCSRELATIONSHIPPAIR_H
#define KOVMSCSRELATIONSHIPPAIR_H

#include "KOVMSCSRelationship.h"

// The two wrappers at the ends of a relationship, held by value. Members
// made from arguments or copies hold no cluster handle of their own yet.
template <class First, class Second>
class KOVMSCSRelationshipPair : public KOVMSCSRelationship {
public:
    const First& getFirst() const { return first; }
    const Second& getSecond() const { return second; }

protected:
    KOVMSCSRelationshipPair() = default;
    KOVMSCSRelationshipPair(const First& firstMember, const Second& secondMember)
    {
        first = firstMember;
        second = secondMember;
    }
    KOVMSCSRelationshipPair(const KOVMSCSRelationshipPair& other)
        : KOVMSCSRelationship(other), first(other.first), second(other.second)
    {
    }
    KOVMSCSRelationshipPair& operator=(const KOVMSCSRelationshipPair& other)
    {
        if (this != &other) {
            first = other.first;
            second = other.second;
        }
        return *this;
    }
    ~KOVMSCSRelationshipPair() override = default;

    First first;
    Second second;
};

#endif
