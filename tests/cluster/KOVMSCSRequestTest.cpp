// Requests on groups and resources of the fixture cluster: which offline
// requests the protection refuses for every way a request can name the
// object, what each answer of the cluster's state calls becomes, and that
// the information message follows only an accepted change. The native
// logger writes to a stand-in Java logger, so the messages can be read.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSLoggedFixture.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSResource.h"
#include "KOVNativeLogger.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using icu::UnicodeString;

namespace {

const char16_t* const GROUP = u"MSCS.Group";

UnicodeString moveGroup(const char16_t* type) { return UnicodeString(u"MSCS.MoveGroup.") + type; }

KOVRequest request(const UnicodeString& name, const UnicodeString& resourceName, const UnicodeString& resourceClass,
                   const UnicodeString& node = UnicodeString())
{
    KOVRequest result(name, u"typeNative", fixtureDomain(), node, resourceName, resourceClass, KOVPropertyList());
    result.setUserID(u"operator");
    result.setComment(u"maintenance");
    return result;
}

void execute(const KOVRequest& r)
{
    if (r.getResourceClass() == u"MSCS.Node") {
        KOVMSCSNode::executeRequest(r);
    } else if (r.getResourceClass() == GROUP) {
        KOVMSCSGroup::executeRequest(r);
    } else {
        KOVMSCSResource::executeRequest(r);
    }
}

std::size_t stateCalls()
{
    std::size_t count = 0;
    for (const char* function :
         {"OnlineClusterResource", "OfflineClusterResource", "OnlineClusterGroup", "OfflineClusterGroup",
          "MoveClusterGroup", "PauseClusterNode", "ResumeClusterNode"}) {
        count += ClusterSimulation::callCount(function);
    }
    return count;
}

// The fixture with W in the quorum group depending on Q.
clustersim::ClusterDescription withDependentOfQuorum()
{
    clustersim::ClusterDescription cluster = fixtureCluster();
    cluster.addResource("W", "G0", "IP Address").dependsOn = {"Q"};
    return cluster;
}

clustersim::ClusterDescription withoutQuorum()
{
    clustersim::ClusterDescription cluster = fixtureCluster();
    cluster.quorum.resource = "";
    return cluster;
}

std::string utf8(const UnicodeString& value)
{
    std::string result;
    return value.toUTF8String(result);
}

class RequestTest : public LoggedClusterTest<KOVNativeLogger::INFO> {
protected:
    // The ids of the information messages logged, in order.
    std::vector<std::u16string> informationIds() const
    {
        std::vector<std::u16string> ids;
        for (const LoggerCall& call : logger.records()) {
            if (call.method == "info") {
                ids.push_back(call.arguments.at(4).value_or(u""));
            }
        }
        return ids;
    }
};

// ---- Protection ----

enum class Outcome { Done, Refused, NotFound };

struct ProtectionCase : KOVTestCase {
    std::function<clustersim::ClusterDescription()> cluster;
    const char16_t* requestName;
    const char16_t* written;  // the object's name as the request writes it
    const char16_t* resourceClass;
    Outcome outcome;
};

const ProtectionCase protectionCases[] = {
    {{"Quorum"}, fixtureCluster, u"Offline", u"Q", u"MSCS.MoveGroup.Local Quorum", Outcome::Refused},
    {{"QuorumInOtherCase"}, fixtureCluster, u"Offline", u"q", u"MSCS.MoveGroup.Local Quorum", Outcome::Refused},
    {{"QuorumHull"}, fixtureCluster, u"Offline", u"D", u"MSCS.MoveGroup.Physical Disk", Outcome::Refused},
    {{"QuorumHullInOtherCase"}, fixtureCluster, u"Offline", u"d", u"MSCS.MoveGroup.Physical Disk", Outcome::Refused},
    {{"ServiceResource"}, fixtureCluster, u"Offline", u"S", u"MSCS.MoveGroup.Generic Service", Outcome::Refused},
    {{"ServiceInOtherCase"}, fixtureCluster, u"Offline", u"s", u"MSCS.MoveGroup.Generic Service", Outcome::Refused},
    {{"ServiceHullDirect"}, fixtureCluster, u"Offline", u"I", u"MSCS.MoveGroup.IP Address", Outcome::Refused},
    {{"ServiceHullIndirect"}, fixtureCluster, u"Offline", u"J", u"MSCS.MoveGroup.Network Name", Outcome::Refused},
    {{"ServiceHullInOtherCase"}, fixtureCluster, u"Stop", u"j", u"MSCS.MoveGroup.Network Name", Outcome::Refused},
    {{"QuorumGroup"}, fixtureCluster, u"Offline", u"G0", GROUP, Outcome::Refused},
    {{"QuorumGroupInOtherCase"}, fixtureCluster, u"Offline", u"g0", GROUP, Outcome::Refused},
    {{"ServiceGroup"}, fixtureCluster, u"Offline", u"G1", GROUP, Outcome::Refused},
    {{"ServiceGroupInOtherCase"}, fixtureCluster, u"ExcludeNode", u"g1", GROUP, Outcome::Refused},
    {{"OrdinaryResource"}, fixtureCluster, u"Offline", u"A", u"MSCS.MoveGroup.Generic Service", Outcome::Done},
    {{"AnyOtherNameTakesOffline"}, fixtureCluster, u"ExcludeNode", u"D2", u"MSCS.MoveGroup.Physical Disk",
     Outcome::Done},
    {{"OrdinaryGroup"}, fixtureCluster, u"Offline", u"G2", GROUP, Outcome::Done},
    {{"OrdinaryGroupInOtherCase"}, fixtureCluster, u"Offline", u"g2", GROUP, Outcome::Done},
    {{"DependentOfQuorum"}, withDependentOfQuorum, u"Offline", u"W", u"MSCS.MoveGroup.IP Address", Outcome::Done},
    {{"NoQuorumLeavesItsDiskFree"}, withoutQuorum, u"Offline", u"D", u"MSCS.MoveGroup.Physical Disk", Outcome::Done},
    {{"NoQuorumStillProtectsTheService"}, withoutQuorum, u"Offline", u"I", u"MSCS.MoveGroup.IP Address",
     Outcome::Refused},
    {{"NoQuorumLeavesItsGroupFree"}, withoutQuorum, u"Offline", u"G0", GROUP, Outcome::Done},
    {{"UnknownResource"}, fixtureCluster, u"Offline", u"Nope", u"MSCS.MoveGroup.Physical Disk", Outcome::NotFound},
    {{"UnknownGroup"}, fixtureCluster, u"Offline", u"Nope", GROUP, Outcome::NotFound},
};

class ProtectionTest : public RequestTest, public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(ProtectionTest, DecidesBeforeTheClusterIsAsked)
{
    const ProtectionCase& row = GetParam();
    install(row.cluster());
    ClusterSimulation::clearCallLog();
    const KOVRequest r = request(row.requestName, row.written, row.resourceClass);
    const bool group = UnicodeString(row.resourceClass) == GROUP;
    switch (row.outcome) {
    case Outcome::Done:
        execute(r);
        EXPECT_EQ(stateCalls(), 1u);
        EXPECT_EQ(informationIds(), std::vector<std::u16string>{group ? u"KOVZ2004I" : u"KOVZ2002I"});
        break;
    case Outcome::Refused: {
        const KOVNativeException e = thrownBy<KOVNativeException>([&] { execute(r); });
        EXPECT_EQ(e.getKOVMessageId(), group ? u"KOVZ0012E" : u"KOVZ0011E");
        EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.mscs.nls");
        EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{row.written, u"operator"}));
        EXPECT_EQ(e.getTrace(), u"Offline request not allowed.");
        EXPECT_EQ(e.getRC(), 4012);
        EXPECT_EQ(stateCalls(), 0u);
        EXPECT_TRUE(informationIds().empty());
        break;
    }
    case Outcome::NotFound: {
        const KOVNativeException e = thrownBy<KOVNativeException>([&] { execute(r); });
        EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
        EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{row.written, row.resourceClass, fixtureDomain(), u""}));
        EXPECT_TRUE(e.getTrace().startsWith(group ? u"Group not found: " : u"Resource not found: "));
        EXPECT_EQ(stateCalls(), 0u);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ProtectionTest, ::testing::ValuesIn(protectionCases), KOVTestCaseName());

// ---- Answers of the cluster ----

struct AnswerCase : KOVTestCase {
    const char16_t* requestName;
    const char16_t* object;
    const char16_t* resourceClass;
    const char* failedFunction;  // the call made to answer `code`; "" for the cluster's own answer
    DWORD code;
    const char16_t* messageId;   // information id on success, else the exception's
};

const AnswerCase answerCases[] = {
    {{"ResourceOnlineNothingToDo"}, u"Online", u"A", u"MSCS.MoveGroup.Generic Service", "", 0, u"KOVZ2001I"},
    {{"ResourceOnlinePending"}, u"Online", u"A", u"MSCS.MoveGroup.Generic Service", "OnlineClusterResource",
     ERROR_IO_PENDING, u"KOVZ2001I"},
    {{"ResourceOnlineFails"}, u"Online", u"A", u"MSCS.MoveGroup.Generic Service", "OnlineClusterResource",
     ERROR_INVALID_STATE, u"KOVZ0004E"},
    {{"ResourceOfflinePending"}, u"Offline", u"A", u"MSCS.MoveGroup.Generic Service", "", 0, u"KOVZ2002I"},
    {{"ResourceOfflineFails"}, u"Offline", u"A", u"MSCS.MoveGroup.Generic Service", "OfflineClusterResource",
     ERROR_INVALID_STATE, u"KOVZ0005E"},
    {{"GroupOnlineNothingToDo"}, u"Online", u"G2", GROUP, "", 0, u"KOVZ2003I"},
    {{"GroupOnlinePending"}, u"Online", u"G2", GROUP, "OnlineClusterGroup", ERROR_IO_PENDING, u"KOVZ2003I"},
    {{"GroupOnlineFails"}, u"Online", u"G2", GROUP, "OnlineClusterGroup", ERROR_NODE_CANT_HOST_RESOURCE,
     u"KOVZ0006E"},
    {{"GroupOfflinePending"}, u"Offline", u"G2", GROUP, "", 0, u"KOVZ2004I"},
    {{"GroupOfflineFails"}, u"Offline", u"G2", GROUP, "OfflineClusterGroup", ERROR_INVALID_STATE, u"KOVZ0007E"},
    {{"IncludePending"}, u"IncludeNode", u"N2", u"MSCS.Node", "ResumeClusterNode", ERROR_IO_PENDING, u"KOVZ2006I"},
    {{"IncludeFails"}, u"IncludeNode", u"N2", u"MSCS.Node", "ResumeClusterNode", ERROR_CLUSTER_NODE_NOT_PAUSED,
     u"KOVZ0008E"},
    {{"ExcludeMovesItsGroups"}, u"ExcludeNode", u"N2", u"MSCS.Node", "", 0, u"KOVZ2005I"},
    {{"AnyOtherNameExcludes"}, u"Online", u"N2", u"MSCS.Node", "PauseClusterNode", ERROR_IO_PENDING, u"KOVZ2005I"},
    {{"ExcludeFailsToPause"}, u"ExcludeNode", u"N2", u"MSCS.Node", "PauseClusterNode", ERROR_CLUSTER_NODE_DOWN,
     u"KOVZ0009E"},
};

class AnswerTest : public RequestTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, BecomesInformationOrTheRequestsFailure)
{
    const AnswerCase& row = GetParam();
    const std::string function = row.failedFunction;
    if (!function.empty()) {
        ClusterSimulation::failCall(function, 1, row.code);
    }
    const bool node = UnicodeString(row.resourceClass) == u"MSCS.Node";
    const KOVRequest r = request(row.requestName, row.object, row.resourceClass, node ? row.object : u"");
    if (r.getRequestName() == u"IncludeNode") {
        ASSERT_TRUE(ClusterSimulation::setState(clustersim::ObjectKind::Node, "N2", ClusterNodePaused));
    }
    if (function.empty() || row.code == ERROR_IO_PENDING) {
        execute(r);
        EXPECT_EQ(informationIds(), std::vector<std::u16string>{row.messageId});
        return;
    }
    const KOVMSCSException e = thrownBy<KOVMSCSException>([&] { execute(r); });
    EXPECT_EQ(e.getKOVMessageId(), row.messageId);
    EXPECT_EQ(e.getErrorCode(), row.code);
    EXPECT_EQ(e.getFailedMSCSFunction(), kovtest::text(function + "()"));
    EXPECT_EQ(e.getTrace(), windowsText(row.code));
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{row.object, u"operator", u"maintenance", windowsText(row.code)}));
    EXPECT_TRUE(informationIds().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest, ::testing::ValuesIn(answerCases), KOVTestCaseName());

// ---- Nodes ----

KOVRequest nodeRequest(const char16_t* name, const char16_t* node) { return request(name, node, u"MSCS.Node", node); }

std::string ownerOf(const char16_t* group) { return utf8(KOVMSCSGroup(UnicodeString(group)).getOwningNodeName()); }

TEST_F(RequestTest, IncludeResumesAPausedNode)
{
    ASSERT_TRUE(ClusterSimulation::setState(clustersim::ObjectKind::Node, "N2", ClusterNodePaused));
    execute(nodeRequest(u"IncludeNode", u"N2"));
    EXPECT_EQ(informationIds(), std::vector<std::u16string>{u"KOVZ2006I"});
    EXPECT_EQ(ClusterSimulation::callCount("ResumeClusterNode"), 1u);
}

TEST_F(RequestTest, ExcludeLeavesTheNodeWithoutGroups)
{
    execute(nodeRequest(u"ExcludeNode", u"n2"));
    EXPECT_EQ(ownerOf(u"G2"), "N1");
    EXPECT_EQ(ClusterSimulation::callCount("MoveClusterGroup"), 1u);
}

TEST_F(RequestTest, TheNodeOfTheServiceGroupIsNotExcludedInAnyCase)
{
    for (const char16_t* written : {u"N1", u"n1"}) {
        const KOVNativeException e = thrownBy<KOVNativeException>([&] { execute(nodeRequest(u"ExcludeNode", written)); });
        EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0012E");
        EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"G1", u"operator"}));
        EXPECT_EQ(e.getTrace(), u"Exclude request not allowed.");
    }
    EXPECT_EQ(stateCalls(), 0u);
    // Once the service group has moved, its old node may go.
    ASSERT_TRUE(ClusterSimulation::setGroupOwner("G1", "N2"));
    execute(nodeRequest(u"ExcludeNode", u"N1"));
    EXPECT_EQ(ownerOf(u"G0"), "N2");
}

TEST_F(RequestTest, AGroupThatVanishesWhileGroupsMoveIsSkipped)
{
    ASSERT_TRUE(ClusterSimulation::setGroupOwner("G0", "N2"));
    ClusterSimulation::failCall("OpenClusterGroup", 1, ERROR_GROUP_NOT_FOUND, "G0");
    execute(nodeRequest(u"ExcludeNode", u"N2"));
    EXPECT_EQ(ownerOf(u"G2"), "N1");
    EXPECT_EQ(informationIds(), std::vector<std::u16string>{u"KOVZ2005I"});
}

TEST_F(RequestTest, AFailedMoveEndsTheExcludeWithTheNodePaused)
{
    ClusterSimulation::failCall("MoveClusterGroup", 1, ERROR_HOST_NODE_NOT_AVAILABLE);
    const KOVMSCSException e = thrownBy<KOVMSCSException>([] { execute(nodeRequest(u"ExcludeNode", u"N2")); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0009E");
    EXPECT_EQ(e.getErrorCode(), static_cast<unsigned long>(ERROR_HOST_NODE_NOT_AVAILABLE));
    EXPECT_EQ(e.getKOVMessageFillIns(),
              (FillIns{u"N2", u"operator", u"maintenance",
                       UnicodeString(u"MoveClusterGroup(), ") + windowsText(ERROR_HOST_NODE_NOT_AVAILABLE)}));
    EXPECT_TRUE(informationIds().empty());
    KOVResourceList resources;
    KOVMSCSNode(UnicodeString(u"N2")).toKOVResourceList(resources, KOVFilterCriteriaList());
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_FALSE(resources.begin()->getIncludedForAutomation());
}

TEST_F(RequestTest, AnUnknownNodeIsNotFound)
{
    const KOVNativeException e = thrownBy<KOVNativeException>([] { execute(nodeRequest(u"IncludeNode", u"N9")); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
    EXPECT_TRUE(e.getTrace().startsWith(u"Node not found: "));
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"N9", u"MSCS.Node", fixtureDomain(), u"N9"}));
}

TEST_F(RequestTest, MovingAwayTouchesOnlyAGroupTheNodeOwns)
{
    KOVMSCSGroup(UnicodeString(u"G2")).moveAwayFromNode(u"N1");
    EXPECT_EQ(ClusterSimulation::callCount("MoveClusterGroup"), 0u);
    KOVMSCSGroup(UnicodeString(u"G2")).moveAwayFromNode(u"n2");
    EXPECT_EQ(ownerOf(u"G2"), "N1");
}

// ---- Failures on the way to the state call ----

TEST_F(RequestTest, AFailedOpenCarriesTheFunctionAndItsText)
{
    ClusterSimulation::failCall("OpenClusterGroup", 1, ERROR_ACCESS_DENIED, "G2");
    const KOVMSCSException e = thrownBy<KOVMSCSException>([] { execute(request(u"Online", u"G2", GROUP)); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0006E");
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"G2", u"operator", u"maintenance",
                                                 UnicodeString(u"OpenClusterGroup(), ") + windowsText(ERROR_ACCESS_DENIED)}));
    EXPECT_EQ(stateCalls(), 0u);
}

TEST_F(RequestTest, AProtectedResourceThatVanishedFailsTheCheck)
{
    // The hull of the service resource cannot be read: nothing is taken offline.
    ClusterSimulation::failCall("ClusterResourceOpenEnum", 1, ERROR_RESOURCE_NOT_AVAILABLE, "I");
    const KOVNativeException e =
        thrownBy<KOVNativeException>([] { execute(request(u"Offline", u"A", u"MSCS.MoveGroup.Generic Service")); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
    EXPECT_EQ(stateCalls(), 0u);
}

TEST_F(RequestTest, RequestsOnAFixedViewAreRefused)
{
    const KOVNativeException e = thrownBy<KOVNativeException>(
        [] { execute(request(u"Online", u"A", u"MSCS.FixedResource.Generic Service", u"N2")); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0010E");
    EXPECT_EQ(e.getTrace(), u"Unsupported request");
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"Online", u"operator", u"maintenance"}));
    EXPECT_EQ(ClusterSimulation::callLog().size(), 0u);
}

struct KeyCase : KOVTestCase {
    KOVRequest request;
};

const KeyCase invalidKeys[] = {
    {{"GroupWithANode"}, request(u"Online", u"G2", GROUP, u"N1")},
    {{"MoveGroupWithANode"}, request(u"Online", u"A", moveGroup(u"Generic Service"), u"N1")},
    {{"NodeClassAsGroup"}, request(u"Online", u"N1", u"MSCS.Node", u"N1")},
};

class InvalidKeyTest : public RequestTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InvalidKeyTest, IsRefusedWithTheKeysFields)
{
    const KOVRequest& r = GetParam().request;
    const KOVResourceKey key(r.getDomainName(), r.getNodeName(), r.getResourceName(), r.getResourceClass());
    for (auto executeRequest : {&KOVMSCSGroup::executeRequest, &KOVMSCSResource::executeRequest}) {
        if ((executeRequest == &KOVMSCSGroup::executeRequest) == KOVMSCSGroup::isEligibleForKey(key)) {
            continue;
        }
        const KOVNativeException e = thrownBy<KOVNativeException>([&] { executeRequest(r); });
        EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
        EXPECT_EQ(e.getTrace(), UnicodeString(u"Invalid resource key: ") + key.toString());
        EXPECT_EQ(e.getKOVMessageFillIns(),
                  (FillIns{r.getResourceName(), r.getResourceClass(), r.getDomainName(), r.getNodeName()}));
    }
    EXPECT_EQ(ClusterSimulation::callLog().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, InvalidKeyTest, ::testing::ValuesIn(invalidKeys), KOVTestCaseName());

// ---- The dependency hull ----

TEST_F(RequestTest, TheDiamondCountsEveryPathButHoldsEachNameOnce)
{
    std::set<UnicodeString> hull;
    EXPECT_EQ(KOVMSCSResource(UnicodeString(u"A")).getDependencyHull(hull), 5);
    EXPECT_EQ(hull, (std::set<UnicodeString>{u"A", u"B", u"C", u"D2"}));
}

TEST_F(RequestTest, ADependencyLoopIsWalkedOnce)
{
    // D2 -> A closes the loop A -> B -> D2 -> A (and A -> C -> D2 -> A).
    ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("D2", "A"));
    std::set<UnicodeString> hull;
    EXPECT_EQ(KOVMSCSResource(UnicodeString(u"A")).getDependencyHull(hull), 5);
    EXPECT_EQ(hull, (std::set<UnicodeString>{u"A", u"B", u"C", u"D2"}));
    hull.clear();
    EXPECT_EQ(KOVMSCSResource(UnicodeString(u"D2")).getDependencyHull(hull), 4);
    EXPECT_EQ(hull.size(), 4u);
}

// The fixture with a ladder in G3: L depends on both resources of the first
// rung, and each resource of a rung on both of the next rung's. L's count is
// 2^(rungs+1) - 1 (each resource of rung k is reached along 2^k paths).
clustersim::ClusterDescription withLadder(int rungs)
{
    clustersim::ClusterDescription cluster = fixtureCluster();
    cluster.addGroup("G3", "N1");
    std::vector<std::string> below;
    for (int rung = rungs; rung >= 1; --rung) {
        std::vector<std::string> names;
        for (const char* side : {"a", "b"}) {
            names.push_back("L" + std::to_string(rung) + side);
            cluster.addResource(names.back(), "G3", "Physical Disk").dependsOn = below;
        }
        below = names;
    }
    cluster.addResource("L", "G3", "Physical Disk").dependsOn = below;
    return cluster;
}

std::function<void()> ladder(int rungs)
{
    return [=] { ASSERT_EQ(ClusterSimulation::installDescription(withLadder(rungs)), ""); };
}

// The ladder with its last rung leading back to the first: the loop
// L1a -> ... -> Lna -> L1a, reached from L along every path of the ladder.
std::function<void()> loopedLadder(int rungs)
{
    return [=] {
        ladder(rungs)();
        ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("L" + std::to_string(rungs) + "a", "L1a"));
    };
}

const int SATURATED = std::numeric_limits<int>::max();

struct HullCase : KOVTestCase {
    std::function<void()> prepare;
    const char16_t* root;
    int count;
    std::size_t size;
};

const HullCase hullCases[] = {
    {{"Diamond"}, [] {}, u"A", 5, 4},
    {{"Ladder"}, ladder(4), u"L", 31, 9},
    // The largest counts stay exact; the first that exceeds an int stops at its largest value.
    {{"LadderOf29Rungs"}, ladder(29), u"L", 1073741823, 59},
    {{"LadderOf31Rungs"}, ladder(31), u"L", SATURATED, 63},
    {{"LadderOf40Rungs"}, ladder(40), u"L", SATURATED, 81},
    {{"LoopFromItsTop"}, [] { ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("D2", "A")); }, u"A", 5, 4},
    {{"LoopFromItsBottom"}, [] { ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("D2", "A")); }, u"D2", 4, 4},
    // The loop C -> D2 -> C, entered through B and through C. A count inside
    // a loop is the one of the first walk through it (B, D2, C: D2 on the
    // path), and the way in through C reuses it.
    {{"LoopEnteredFromTwoSides"}, [] { ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("D2", "C")); }, u"A", 5, 4},
    // The dependency back to L1a leads onto the path walked wherever it is
    // first met, so the looped ladder counts as the plain one.
    {{"LoopedLadder"}, loopedLadder(4), u"L", 31, 9},
    {{"LoopedLadderOf40Rungs"}, loopedLadder(40), u"L", SATURATED, 81},
};

class HullTest : public RequestTest, public ::testing::WithParamInterface<HullCase> {};

TEST_P(HullTest, CountsEveryPathButReadsEachResourceOnce)
{
    const HullCase& row = GetParam();
    row.prepare();
    ClusterSimulation::clearCallLog();
    std::set<UnicodeString> hull;
    EXPECT_EQ(KOVMSCSResource(UnicodeString(row.root)).getDependencyHull(hull), row.count);
    EXPECT_EQ(hull.size(), row.size);
    EXPECT_EQ(ClusterSimulation::callCount("ClusterResourceOpenEnum"), row.size);
}

INSTANTIATE_TEST_SUITE_P(Graphs, HullTest, ::testing::ValuesIn(hullCases), KOVTestCaseName());

TEST_F(RequestTest, TheQuorumStaysProtectedOnADependencyLoop)
{
    ASSERT_TRUE(ClusterSimulation::addDependencyUnchecked("D", "Q"));
    EXPECT_FALSE(KOVMSCSResource(UnicodeString(u"D")).isEligibleForOffline());
    EXPECT_TRUE(KOVMSCSResource(UnicodeString(u"B")).isEligibleForOffline());
}

TEST_F(RequestTest, TheAdapterServiceIsTheFirstGenericServiceOfItsName)
{
    EXPECT_EQ(KOVMSCSResource::getAdapterServiceResourceName(), u"S");
    ASSERT_TRUE(ClusterSimulation::setProperty(clustersim::ObjectKind::Resource, "A",
                                               clustersim::PropertyDescription::sz("ServiceName", SERVICE_OF_S), true));
    EXPECT_EQ(KOVMSCSResource::getAdapterServiceResourceName(), u"S");
    ASSERT_TRUE(ClusterSimulation::removeProperty(clustersim::ObjectKind::Resource, "S", "ServiceName", true));
    EXPECT_EQ(KOVMSCSResource::getAdapterServiceResourceName(), u"A");
}

// S is selected as a "Generic Service" (its type read through its first
// open) and gone when its "ServiceName" is read.
void deleteSAfterItsSelection()
{
    ClusterSimulation::failCall("OpenClusterResource", 2, ERROR_RESOURCE_NOT_FOUND, "S");
}

TEST_F(RequestTest, AServiceCandidateThatVanishedIsPassedOver)
{
    ASSERT_TRUE(ClusterSimulation::setProperty(clustersim::ObjectKind::Resource, "A",
                                               clustersim::PropertyDescription::sz("ServiceName", SERVICE_OF_S), true));
    deleteSAfterItsSelection();
    EXPECT_EQ(KOVMSCSResource::getAdapterServiceResourceName(), u"A");
}

struct UnrelatedRequestCase : KOVTestCase {
    const char16_t* requestName;
    const char16_t* object;
    const char16_t* resourceClass;
    const char16_t* informationId;
};

const UnrelatedRequestCase unrelatedRequests[] = {
    {{"ResourceOffline"}, u"Offline", u"D2", u"MSCS.MoveGroup.Physical Disk", u"KOVZ2002I"},
    {{"GroupOffline"}, u"Offline", u"G2", GROUP, u"KOVZ2004I"},
    {{"NodeExclude"}, u"ExcludeNode", u"N2", u"MSCS.Node", u"KOVZ2005I"},
};

class VanishedCandidateTest : public RequestTest, public ::testing::WithParamInterface<UnrelatedRequestCase> {};

TEST_P(VanishedCandidateTest, LeavesARequestOnAnotherObjectToBeCarriedOut)
{
    const UnrelatedRequestCase& row = GetParam();
    const bool node = UnicodeString(row.resourceClass) == u"MSCS.Node";
    deleteSAfterItsSelection();
    execute(request(row.requestName, row.object, row.resourceClass, node ? row.object : u""));
    EXPECT_EQ(informationIds(), std::vector<std::u16string>{row.informationId});
}

INSTANTIATE_TEST_SUITE_P(Requests, VanishedCandidateTest, ::testing::ValuesIn(unrelatedRequests), KOVTestCaseName());

TEST_F(RequestTest, TheAdapterServiceIsFoundWhateverTheCaseOfItsServiceName)
{
    ASSERT_TRUE(ClusterSimulation::setProperty(clustersim::ObjectKind::Resource, "S",
                                               clustersim::PropertyDescription::sz("ServiceName", "KOVSERVICE"), true));
    EXPECT_EQ(KOVMSCSResource::getAdapterServiceResourceName(), u"S");
    EXPECT_FALSE(KOVMSCSResource(UnicodeString(u"S")).isEligibleForOffline());
}

}  // namespace
