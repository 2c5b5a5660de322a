/*
 * Checks how resources and relations are matched against filter criteria, and how resources are
 * matched against resource keys. Small builders create criteria, criteria lists and a group
 * resource, and most tests walk a table of labelled cases with the expected answer. The two kinds
 * of object follow different rules: a resource rejects a criterion name it does not handle and
 * knows wildcards, whereas a relation ignores such a name and compares texts literally.
 */
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KOVCommonConstants.h"
#include "KOVFilterCriteriaList.h"
#include "KOVRelation.h"
#include "KOVResource.h"
#include "KOVResourceKeyList.h"
#include "KOVStateConstants.h"
#include "KOVTestText.h"

using icu::UnicodeString;
using namespace KOVCommonConstants;

namespace {

// The operation is fixed to OPERATION_EQUAL, so the cases differ in name and values alone. An
// empty value list is a case of its own, with a result that depends on the criterion.
KOVFilterCriteria criterion(const UnicodeString& name, std::list<UnicodeString> values)
{
    return KOVFilterCriteria(name, OPERATION_EQUAL, values);
}

KOVFilterCriteriaList criteriaList(std::initializer_list<KOVFilterCriteria> criteria)
{
    KOVFilterCriteriaList list;
    for (const KOVFilterCriteria& c : criteria) {
        list.add(c);
    }
    return list;
}

// Only the name varies; node1, MSCS.Group and the resource type are fixed, and the node, class and
// type cases below rely on them. The constructor does not receive the type, so it is set
// separately.
KOVResource groupResource(const UnicodeString& name)
{
    KOVResource resource(u"dom", u"node1", name, u"MSCS.Group");
    resource.setResourceType(KOVStateConstants::TYPE_RESOURCE);
    return resource;
}

struct CriterionCase {
    const char* what;
    KOVFilterCriteria criteria;
    bool accepted;
};

} // namespace

// An empty value list accepts for the class but rejects for the request list, the observed state
// and unknown names. The type follows stricter rules than class, name and node: a lone star
// accepts, but "type*" does not match typeResource, and of {typeNode, *} just the first value
// counts, so that case is rejected.
TEST(KOVResourceMatchTest, OneCriterionTestsTheFieldItsNameSelects)
{
    const std::vector<CriterionCase> cases = {
        {"top level accepts", criterion(FILTER_CRITERIA_TOP_LEVEL_RESOURCE, {u"none"}), true},
        {"request list rejects", criterion(FILTER_CRITERIA_RESOURCE_REQUEST_LIST, {}), false},
        {"class wildcard", criterion(FILTER_RESOURCE_CLASS, {u"MSCS.*"}), true},
        {"class without values", criterion(FILTER_RESOURCE_CLASS, {}), true},
        {"class other", criterion(FILTER_RESOURCE_CLASS, {u"MSCS.Node"}), false},
        {"name wildcard", criterion(FILTER_RESOURCE_NAME, {u"ab*"}), true},
        {"name other", criterion(FILTER_RESOURCE_NAME, {u"xy*"}), false},
        {"name is the resource name, not the class", criterion(FILTER_RESOURCE_NAME, {u"MSCS.Group"}), false},
        {"node", criterion(FILTER_RESOURCE_NODE, {u"node1"}), true},
        {"node other", criterion(FILTER_RESOURCE_NODE, {u"node2"}), false},
        {"node wildcard", criterion(FILTER_RESOURCE_NODE, {u"node*"}), true},
        {"type first value only", criterion(FILTER_RESOURCE_TYPE, {u"typeNode", u"*"}), false},
        {"type simple wildcard", criterion(FILTER_RESOURCE_TYPE, {u"*"}), true},
        {"type no pattern", criterion(FILTER_RESOURCE_TYPE, {u"type*"}), false},
        {"type equal", criterion(FILTER_RESOURCE_TYPE, {u"typeResource"}), true},
        {"observed state is not tested here", criterion(FILTER_RESOURCE_OBSERVED_STATE, {}), false},
        {"unknown name", criterion(u"filterSomething", {}), false},
        {"names compare exactly", criterion(u"filterresourcename", {}), false},
    };
    const KOVResource resource = groupResource(u"abcde");
    for (const CriterionCase& c : cases) {
        // Adds the label to a failure message, since the cases share one expectation line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resource.matchFilter(c.criteria), c.accepted);
    }
}

// A resource must pass every criterion, and an empty list accepts it. The name "ab" passes "ab*",
// so the star may stand for no characters. An unhandled criterion rejects even beside one that
// passes: "abc" fits "ab*", yet the observed state criterion turns the result to false.
TEST(KOVResourceMatchTest, CriteriaOfAListCombineByAnd)
{
    // Has no values here, while the single criterion test gives it "none"; it accepts in both
    // forms.
    const KOVFilterCriteria topLevel = criterion(FILTER_CRITERIA_TOP_LEVEL_RESOURCE, {});
    const KOVFilterCriteria nameAb = criterion(FILTER_RESOURCE_NAME, {u"ab*"});
    const struct {
        const char* what;
        KOVFilterCriteriaList criteria;
        UnicodeString resourceName;
        bool accepted;
    } cases[] = {
        {"empty list", criteriaList({}), u"x", true},
        {"top level and name, matching", criteriaList({topLevel, nameAb}), u"abcde", true},
        {"top level and name, other name", criteriaList({topLevel, nameAb}), u"xbcde", false},
        {"top level and name, two letters only", criteriaList({topLevel, nameAb}), u"ab", true},
        {"one unhandled name rejects", criteriaList({nameAb, criterion(FILTER_RESOURCE_OBSERVED_STATE, {})}), u"abc",
         false},
        {"class passes, node fails",
         criteriaList({criterion(FILTER_RESOURCE_CLASS, {u"MSCS.Group"}), criterion(FILTER_RESOURCE_NODE, {u"n2"})}),
         u"abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groupResource(c.resourceName).matchFilter(c.criteria), c.accepted);
    }
}

// The four parts of the key hold different texts, so the case with name and class swapped fails if
// parts are compared at the wrong position. Comparison is exact: "Name" does not match "name", and
// a star is an ordinary character.
TEST(KOVResourceMatchTest, KeyMatchesOnDomainNodeClassAndName)
{
    KOVResource resource(u"dom", u"node", u"name", u"class");
    // The references of a resource are no part of its identity.
    resource.setReferencedResourceKey(KOVResourceKey(u"x", u"x", u"x", u"x"));
    resource.setPreferredMember(KOVResourceKey(u"y", u"y", u"y", u"y"));
    const struct {
        const char* what;
        KOVResourceKey key;
        bool matched;
    } cases[] = {
        {"same", KOVResourceKey(u"dom", u"node", u"name", u"class"), true},
        {"name differs in case", KOVResourceKey(u"dom", u"node", u"Name", u"class"), false},
        {"domain differs", KOVResourceKey(u"dom2", u"node", u"name", u"class"), false},
        {"node differs", KOVResourceKey(u"dom", u"node2", u"name", u"class"), false},
        {"class differs", KOVResourceKey(u"dom", u"node", u"name", u"class2"), false},
        {"name and class swapped", KOVResourceKey(u"dom", u"node", u"class", u"name"), false},
        {"no wildcards", KOVResourceKey(u"dom", u"node", u"*", u"class"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resource.matchResourceKey(c.key), c.matched);
    }
}

// One equal key is enough, and a key that does not match beforehand does no harm. An empty key
// list matches nothing, the reverse of an empty criteria list, which accepts.
TEST(KOVResourceMatchTest, KeysOfAListCombineByOr)
{
    const KOVResource resource(u"d", u"n", u"r", u"c");
    KOVResourceKeyList keys;
    EXPECT_FALSE(resource.matchResourceKeys(keys));
    keys.add(KOVResourceKey(u"d", u"n", u"other", u"c"));
    EXPECT_FALSE(resource.matchResourceKeys(keys));
    keys.add(KOVResourceKey(u"d", u"n", u"r", u"c"));
    EXPECT_TRUE(resource.matchResourceKeys(keys));
}

// Forward tests the source and backward the target; with both or neither given, one passing end
// suffices. That end must meet all the resource criteria by itself: with class MSCS.Group and name
// res, the source fails the name and the target fails the class, so the relation is rejected.
TEST(KOVRelationMatchTest, CriteriaApplyToTheEndsTheDirectionNames)
{
    // Both ends share node n1 but differ in domain, name and class, so a name or class criterion
    // tells which end was tested.
    const KOVRelation relation(RELATION_HAS_MEMBER, RELATION_TYPE_GROUP_MEMBERSHIP,
                               KOVResourceKey(u"dom", u"n1", u"grp", u"MSCS.Group"),
                               KOVResourceKey(u"other", u"n1", u"res", u"MSCS.Res"));
    const KOVFilterCriteria forward = criterion(FILTER_RELATION_DIRECTION, {FILTER_VALUE_DIRECTION_FORWARD});
    const KOVFilterCriteria backward = criterion(FILTER_RELATION_DIRECTION, {FILTER_VALUE_DIRECTION_BACKWARD});
    // True for the target and false for the source grp, so it is accepted with backward and
    // rejected with forward.
    const KOVFilterCriteria nameRes = criterion(FILTER_RESOURCE_NAME, {u"res"});
    // Two type criteria do not combine by and: the last one decides. The relation is a group
    // membership, so hosting followed by membership passes, and the reverse order fails.
    const KOVFilterCriteria typeHosting = criterion(FILTER_RELATION_TYPE, {RELATION_TYPE_HOSTING_NODE});
    const KOVFilterCriteria typeMembership = criterion(FILTER_RELATION_TYPE, {RELATION_TYPE_GROUP_MEMBERSHIP});
    const struct {
        const char* what;
        KOVFilterCriteriaList criteria;
        bool accepted;
    } cases[] = {
        {"no criteria", criteriaList({}), true},
        {"unknown direction", criteriaList({criterion(FILTER_RELATION_DIRECTION, {u"sideways"})}), false},
        {"direction without values", criteriaList({criterion(FILTER_RELATION_DIRECTION, {}), nameRes}), true},
        {"backward: target passes", criteriaList({backward, nameRes}), true},
        {"forward: source fails", criteriaList({forward, nameRes}), false},
        {"both directions: target passes", criteriaList({nameRes}), true},
        {"both values in one criterion",
         criteriaList({criterion(FILTER_RELATION_DIRECTION,
                                 {FILTER_VALUE_DIRECTION_FORWARD, FILTER_VALUE_DIRECTION_BACKWARD}),
                       nameRes}),
         true},
        {"relation name is ignored", criteriaList({criterion(FILTER_RELATION_NAME, {u"zzz"})}), true},
        {"later type replaces earlier: passes", criteriaList({typeHosting, typeMembership}), true},
        {"later type replaces earlier: fails", criteriaList({typeMembership, typeHosting}), false},
        {"a star is only a star", criteriaList({criterion(FILTER_RESOURCE_NAME, {u"*"})}), false},
        {"no pattern either", criteriaList({criterion(FILTER_RESOURCE_NAME, {u"gr*"})}), false},
        {"node and class on the source", criteriaList({forward, criterion(FILTER_RESOURCE_NODE, {u"n1"}),
                                                       criterion(FILTER_RESOURCE_CLASS, {u"MSCS.Group"})}),
         true},
        {"each end fails one criterion",
         criteriaList({criterion(FILTER_RESOURCE_CLASS, {u"MSCS.Group"}), nameRes}), false},
        {"name without values", criteriaList({criterion(FILTER_RESOURCE_NAME, {})}), true},
        {"the keys' domains are not tested", criteriaList({criterion(u"filterResourceDomain", {u"x"})}), true},
        {"resource type is not a relation criterion", criteriaList({criterion(FILTER_RESOURCE_TYPE, {u"x"})}),
         true},
    };
    // A direction without values acts as if none were given, so nameRes still passes through the
    // target, whereas the unknown value "sideways" rejects the relation even with no other
    // criterion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(relation.matchFilter(c.criteria), c.accepted);
    }
}
