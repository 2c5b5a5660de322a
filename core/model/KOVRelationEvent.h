/*
 * Adds a relation to the common event data, held by value and written after the event's own
 * properties by the base's carrier methods.
 */
#ifndef KOVRELATIONEVENT_H
#define KOVRELATIONEVENT_H

#include "KOVCoreExport.h"
#include "KOVEvent.h"
#include "KOVRelation.h"

// A relation was added or deleted. The relation it concerns holds no value until set.
class KOVCORE_API KOVRelationEvent : public KOVEvent {
public:
    KOVRelationEvent();
    KOVRelationEvent(const KOVRelationEvent& other);
    KOVRelationEvent& operator=(const KOVRelationEvent& other) = default;

    // The result is a copy and counts as initialized even while the event's own relation holds no
    // value.
    KOVRelation getRelation() const;
    void setRelation(const KOVRelation& relation);

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

    ~KOVRelationEvent() override;

private:
    friend KOVCORE_API bool operator==(const KOVRelationEvent& lhs, const KOVRelationEvent& rhs);

    // Holds a plain KOVRelation: a subclass object given to setRelation() is cut down to that
    // part.
    KOVRelation relation;
};

KOVCORE_API bool operator==(const KOVRelationEvent& lhs, const KOVRelationEvent& rhs);
KOVCORE_API bool operator!=(const KOVRelationEvent& lhs, const KOVRelationEvent& rhs);

#endif
