#include "KOVMSCSDependsOn.h"

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVMSCSWrapperSupport.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;
using Support = KOVMSCSWrapperSupport;
namespace cc = KOVCommonConstants;

namespace {

const char* const CLASS_NAME = "KOVMSCSDependsOnN";
const char* const FILE_NAME = "KOVMSCSDependsOn";
const UnicodeString DEPENDS_ON(u"DependsOn");

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSDependsOn::KOVMSCSDependsOn() = default;

KOVMSCSDependsOn::KOVMSCSDependsOn(const KOVMSCSResource& dependent, const KOVMSCSResource& antecedent)
    : KOVMSCSRelationshipPair(dependent, antecedent)
{
}

KOVMSCSDependsOn::KOVMSCSDependsOn(const KOVMSCSDependsOn& other) = default;

KOVMSCSDependsOn& KOVMSCSDependsOn::operator=(const KOVMSCSDependsOn& other) = default;

KOVMSCSDependsOn::~KOVMSCSDependsOn() = default;

KOVMSCSBase* KOVMSCSDependsOn::clone() const
{
    return Support::tracedCloneOf(*this, CLASS_NAME, FILE_NAME, "new KOVMSCSDependsOn(*this)");
}

int KOVMSCSDependsOn::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    return Support::traced(CLASS_NAME, "toKOVRelationList", [&] {
        // The relation runs from the dependent's key to the antecedent's key; exchanging the two
        // would reverse its meaning.
        const KOVRelation relation(DEPENDS_ON, cc::RELATION_TYPE_RESOURCE_TO_RESOURCE, first.getRelationKey(),
                                   second.getRelationKey());
        return addIfMatches(relations, relation, filter);
    });
}

int KOVMSCSDependsOn::addDependencies(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& given,
                                      DWORD enumType, bool givenIsDependent, const char* method)
{
    std::list<UnicodeString> names;
    {
        const std::u16string name = Support::toClusterName(CLASS_NAME, method, given.getResourceName());
        const KOVMSCSScopedHandle<HRESOURCE> resource(
            KOVMSCS<KOVMSCSResource>::open(KOVMSCSPlugin::getMSCSPlugin()->getHCluster(), toWCHAR(name.c_str())),
            CloseClusterResource);
        names = KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(resource.get(), enumType);
    }
    int count = 0;
    for (const UnicodeString& name : names) {
        Support::ifStillThere(CLASS_NAME, method, [&] {
            const KOVMSCSResource other(name);
            relationships.add(givenIsDependent ? KOVMSCSDependsOn(given, other) : KOVMSCSDependsOn(other, given));
            ++count;
        });
    }
    return count;
}

int KOVMSCSDependsOn::enumMSCSDependsOnFrom(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& dependent)
{
    const char* const method = "enumMSCSDependsOnFrom";
    logger().entering(CLASS_NAME, method);
    // The enumeration type and the flag belong together: DEPENDS lists antecedents, so the given
    // resource is the dependent.
    const int count = addDependencies(relationships, dependent, CLUSTER_RESOURCE_ENUM_DEPENDS, true, method);
    logger().exiting(CLASS_NAME, method);
    return count;
}

int KOVMSCSDependsOn::enumMSCSDependsOnTo(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& antecedent)
{
    const char* const method = "enumMSCSDependsOnTo";
    logger().entering(CLASS_NAME, method);
    // PROVIDES lists the dependents, so the given resource goes second; passing true here would
    // turn every relation round.
    const int count = addDependencies(relationships, antecedent, CLUSTER_RESOURCE_ENUM_PROVIDES, false, method);
    logger().exiting(CLASS_NAME, method);
    return count;
}

bool KOVMSCSDependsOn::isEligibleForFilter(const KOVFilterCriteriaList& criteria)
{
    logger().entering(CLASS_NAME, "isEligibleForFilter");
    const bool result =
        Support::relationFilterSelects(KOVMSCSFilter(criteria), {cc::RELATION_TYPE_RESOURCE_TO_RESOURCE});
    logger().exiting(CLASS_NAME, "isEligibleForFilter");
    return result;
}

int KOVMSCSDependsOn::enumMatchingMSCSDependsOn(KOVMSCSRelationshipList& relationships,
                                                const KOVFilterCriteriaList& criteria)
{
    const char* const method = "enumMatchingMSCSDependsOn";
    // Sources are walked as dependents and targets as antecedents, so each end needs the search
    // that looks towards the other one.
    const End<KOVMSCSResource> sources{&KOVMSCSResource::enumMatchingMSCSResources, &enumMSCSDependsOnFrom};
    const End<KOVMSCSResource> targets{&KOVMSCSResource::enumMatchingMSCSResources, &enumMSCSDependsOnTo};
    return Support::enumerateIfEligible(criteria, &isEligibleForFilter, CLASS_NAME, method, [&] {
        return walkSelectedEnds(relationships, criteria, sources, targets, CLASS_NAME, method);
    });
}
