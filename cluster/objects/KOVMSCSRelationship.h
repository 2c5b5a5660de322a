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

    // Runs the walk from each wrapper that the selection picks. A wrapper
    // whose object vanished after it was selected has no relationships left.
    template <class Wrapper>
    static int walkSelected(KOVMSCSRelationshipList& relationships, const KOVFilterCriteriaList& filter,
                            int (*select)(std::list<Wrapper>&, const KOVFilterCriteriaList&),
                            int (*walk)(KOVMSCSRelationshipList&, const Wrapper&), const char* className,
                            const char* method)
    {
        std::list<Wrapper> selected;
        select(selected, filter);
        int count = 0;
        for (const Wrapper& wrapper : selected) {
            try {
                count += walk(relationships, Wrapper(wrapper));
            } catch (const KOVMSCSObjectNotFoundException& e) {
                KOVNativeLogger::getNativeLogger().exception(className, method, e);
            }
        }
        return count;
    }
};

#endif
