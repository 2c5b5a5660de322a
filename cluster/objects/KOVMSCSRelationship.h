#ifndef KOVMSCSRELATIONSHIP_H
#define KOVMSCSRELATIONSHIP_H

#include <list>

#include "KOVClusterExport.h"
#include "KOVMSCSBase.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVNativeLogger.h"
#include "KOVRelation.h"

class KOVMSCSRelationshipList;

// Root of the five kinds of relationship between two cluster object
// wrappers. A relationship publishes relations, never resources.
class KOVCLUSTER_API KOVMSCSRelationship : public KOVMSCSBase {
public:
    KOVMSCSRelationship() = default;
    KOVMSCSRelationship(const KOVMSCSRelationship& other) = default;
    KOVMSCSRelationship& operator=(const KOVMSCSRelationship& other) = default;
    ~KOVMSCSRelationship() override = 0;

    // Adds nothing.
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;

protected:
    static int addIfMatches(KOVRelationList& relations, const KOVRelation& relation,
                            const KOVFilterCriteriaList& filter);

    // One end of a relation kind: how a filter selects the wrappers at that
    // end, and how the relationships of one of them are found.
    template <class Wrapper>
    struct End {
        int (*select)(std::list<Wrapper>&, const KOVFilterCriteriaList&);
        int (*walk)(KOVMSCSRelationshipList&, const Wrapper&);
    };

    // Which ends the filter's resource criteria may apply to: the relation's
    // source (forward) and its target (backward).
    struct Directions {
        bool forward;
        bool backward;
    };
    static Directions directionsOf(const KOVFilterCriteriaList& filter);

    // Runs the walk from each wrapper that the selection picks. A wrapper
    // whose object vanished after it was selected has no relationships left.
    template <class Wrapper>
    static int walkSelected(KOVMSCSRelationshipList& relationships, const KOVFilterCriteriaList& filter,
                            const End<Wrapper>& end, const char* className, const char* method)
    {
        std::list<Wrapper> selected;
        end.select(selected, filter);
        int count = 0;
        for (const Wrapper& wrapper : selected) {
            try {
                count += end.walk(relationships, Wrapper(wrapper));
            } catch (const KOVMSCSObjectNotFoundException& e) {
                KOVNativeLogger::getNativeLogger().exception(className, method, e);
            }
        }
        return count;
    }

    // Walks from the selected sources, then from the selected targets, as
    // far as the filter's direction lets it select each end.
    template <class Source, class Target>
    static int walkSelectedEnds(KOVMSCSRelationshipList& relationships, const KOVFilterCriteriaList& filter,
                                const End<Source>& sources, const End<Target>& targets, const char* className,
                                const char* method)
    {
        const Directions directions = directionsOf(filter);
        int count = 0;
        if (directions.forward) {
            count += walkSelected(relationships, filter, sources, className, method);
        }
        if (directions.backward) {
            count += walkSelected(relationships, filter, targets, className, method);
        }
        return count;
    }
};

#endif
