// Every request type of the dispatcher sent to kovcluster through kovbridge
// in the test JVM, as the Java adapter sends it: the JDK's XMLDecoder reads
// each answer into the same objects that the plug-in's operation gives when
// called in C++. Runs on the sample cluster, or on the wrapper fixture
// cluster when KOV_ON_FIXTURE_CLUSTER is defined.
#include <functional>
#include <sstream>
#include <string>

#include "BridgeTest.h"
#include "ClusterSimulation.h"
#include "KOVEncoder.h"
#include "KOVInteropDump.h"
#include "KOVJdkTool.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSPlugin.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringUtils.h"

namespace kovtest {
namespace {

// Gives the plug-in object on which the expected results are computed by direct C++ calls. It is
// used only inside the table's functions, which run after the fixture has started the plug-in.
const KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

#ifdef KOV_ON_FIXTURE_CLUSTER
// Names of objects in the fixture cluster. They must exist in the installed description, because
// both sides of the comparison look them up and would otherwise agree on an empty answer.
const char16_t* const DOMAIN_NAME = u"FixtureDomain";
const char16_t* const GROUP = u"G1";
const char16_t* const NODE = u"N2";
const char16_t* const NETWORK = u"Net1";
const char16_t* const MOVE_GROUP_RESOURCE = u"D";
const char16_t* const MOVE_GROUP_CLASS = u"MSCS.MoveGroup.Physical Disk";
#else
// The matching objects of the sample cluster, with blanks in some names. A constant added here
// needs a partner in the branch above.
const char16_t* const DOMAIN_NAME = u"KOVCLUSTER";
const char16_t* const GROUP = u"Web Group";
const char16_t* const NODE = u"NODE2";
const char16_t* const NETWORK = u"Public";
const char16_t* const MOVE_GROUP_RESOURCE = u"Web Disk";
const char16_t* const MOVE_GROUP_CLASS = u"MSCS.MoveGroup.Physical Disk";
#endif

KOVResourceKeyList someKeys()
{
    // One key of each of four classes. Only the node's key fills in the node argument; the others
    // leave it empty.
    KOVResourceKeyList keys;
    keys.add(KOVResourceKey(DOMAIN_NAME, u"", GROUP, u"MSCS.Group"));
    keys.add(KOVResourceKey(DOMAIN_NAME, NODE, NODE, u"MSCS.Node"));
    keys.add(KOVResourceKey(DOMAIN_NAME, u"", NETWORK, u"MSCS.Network"));
    keys.add(KOVResourceKey(DOMAIN_NAME, u"", MOVE_GROUP_RESOURCE, MOVE_GROUP_CLASS));
    return keys;
}

KOVResourceKeyList oneKey(const char16_t* name, const char16_t* resourceClass)
{
    KOVResourceKeyList keys;
    keys.add(KOVResourceKey(DOMAIN_NAME, u"", name, resourceClass));
    return keys;
}

KOVFilterCriteriaList moveGroupsOnly()
{
    KOVFilterCriteriaList criteria;
    // The value is a pattern: a class such as "MSCS.MoveGroup.Physical Disk" fits it, while
    // "MSCS.Group" does not.
    criteria.add(KOVFilterCriteria(u"filterResourceClass", u"=", {u"MSCS.MoveGroup.*"}));
    return criteria;
}

KOVFilterCriteriaList eventRelationsOnly()
{
    KOVFilterCriteriaList criteria;
    // This criterion works through its name alone, so its list of values is empty.
    criteria.add(KOVFilterCriteria(u"ALL_EVENT_RELATIONS", u"=", {}));
    return criteria;
}

// Leaves the node as it found it.
KOVRequestList excludeAndIncludeNode()
{
    KOVRequestList requests;
    // The order matters: including the node last undoes the exclusion, so later cases in the same
    // process find the cluster unchanged.
    for (const char16_t* name : {u"ExcludeNode", u"IncludeNode"}) {
        KOVRequest request;
        request.setRequestName(name);
        request.setDomainName(DOMAIN_NAME);
        request.setNodeName(NODE);
        // For a node the resource is the node itself, so the same name goes into both fields.
        request.setResourceName(NODE);
        request.setResourceClass(u"MSCS.Node");
        request.setUserID(u"tester");
        requests.add(request);
    }
    return requests;
}

std::string utf8(const icu::UnicodeString& text) { return KOVUnicodeStringUtils::createUTF8StringFromUnicodeString(text); }

// The input as XML text in UTF-16, the form in which invoke takes it.
std::u16string documentOf(const KOVObject& input) { return utf16(KOVEncoder(input).getXMLString()); }

// Times are left out: the record's activation time is read afresh on each
// call, and a time never set is null to the JDK and a default to the model.
std::string withoutTimes(const std::string& dump)
{
    std::istringstream lines(dump);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // Drops a whole line when "Time=" occurs anywhere in it, in a value as well as in a field
        // name. Both dumps pass through here, so they lose lines by the same rule.
        if (line.find("Time=") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

// One request as the bridge receives it and the result it must match. Input and result are
// functions because the table is built before the plug-in is started; they run inside the test.
struct RequestCase : KOVTestCase {
    const char16_t* requestType;
    std::function<std::u16string()> input;
    // The dump of the operation's result called in C++; empty for "" answers.
    std::function<std::string()> expected;
};

template <class Root>
std::string dumpOf(const Root& root)
{
    return KOVInteropDump::of(root);
}

// Subscribe and Unsubscribe send "anything", which is no XML document: the answers are expected to
// be the full resource list and an empty key list whatever the input says. TermDomain stands
// before Request, and since the plug-in is started only once, it must still answer after its
// domain was terminated.
const RequestCase requestCases[] = {
    {{"InitDomain"}, u"INIT_DOMAIN", [] { return u""; }, [] { return dumpOf(plugin().initDomain()); }},
    {{"GetDomain"}, u"GET_DOMAIN", [] { return u""; }, [] { return dumpOf(plugin().getDomain()); }},
    {{"CheckHealth"}, u"CHECK_HEALTH", [] { return u""; }, [] { return dumpOf(plugin().checkHealth()); }},
    {{"ResourcesByKey"}, u"ENUMERATE_RESOURCE_BYKEY", [] { return documentOf(someKeys()); },
     [] { return dumpOf(plugin().enumResByKey(someKeys())); }},
    {{"AllRelations"}, u"ENUMERATE_RELATION", [] { return documentOf(KOVFilterCriteriaList()); },
     [] { return dumpOf(plugin().enumRelByFilter(KOVFilterCriteriaList())); }},
    {{"EventRelations"}, u"ENUMERATE_RELATION", [] { return documentOf(eventRelationsOnly()); },
     [] { return dumpOf(plugin().enumRelByFilter(eventRelationsOnly())); }},
    {{"GroupMembers"}, u"ENUMERATE_GROUP_MEMBERS", [] { return documentOf(oneKey(GROUP, u"MSCS.Group")); },
     [] { return dumpOf(plugin().enumerateGroupMembers(oneKey(GROUP, u"MSCS.Group"))); }},
    {{"NetworkMembers"}, u"ENUMERATE_GROUP_MEMBERS", [] { return documentOf(oneKey(NETWORK, u"MSCS.Network")); },
     [] { return dumpOf(plugin().enumerateGroupMembers(oneKey(NETWORK, u"MSCS.Network"))); }},
    {{"MoveGroupResourceMembers"}, u"ENUMERATE_GROUP_MEMBERS",
     [] { return documentOf(oneKey(MOVE_GROUP_RESOURCE, MOVE_GROUP_CLASS)); },
     [] { return dumpOf(plugin().enumerateGroupMembers(oneKey(MOVE_GROUP_RESOURCE, MOVE_GROUP_CLASS))); }},
    {{"AllResources"}, u"ENUMERATE_RESOURCE_BYFILTER", [] { return documentOf(KOVFilterCriteriaList()); },
     [] { return dumpOf(plugin().enumResByFilter(KOVFilterCriteriaList())); }},
    {{"MoveGroupResources"}, u"ENUMERATE_RESOURCE_BYFILTER", [] { return documentOf(moveGroupsOnly()); },
     [] { return dumpOf(plugin().enumResByFilter(moveGroupsOnly())); }},
    {{"Subscribe"}, u"SUBSCRIBE_RESOURCE", [] { return u"anything"; },
     [] { return dumpOf(plugin().enumResByFilter(KOVFilterCriteriaList())); }},
    {{"Unsubscribe"}, u"UNSUBSCRIBE_RESOURCE", [] { return u"anything"; },
     [] { return dumpOf(KOVResourceKeyList()); }},
    {{"TermDomain"}, u"TERM_DOMAIN", [] { return u""; }, [] { return std::string(); }},
    {{"Request"}, u"EXECUTE_UNSOLICITED_REQUEST", [] { return documentOf(excludeAndIncludeNode()); },
     [] { return std::string(); }},
};

class KOVMSCSPluginBridgeTest : public BridgeTest, public ::testing::WithParamInterface<RequestCase> {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // A failed assertion inside startOnce only leaves that function, so this stays the last
        // step; the framework then skips the test body.
        startOnce();
    }

    // The cluster plug-in loaded by name and started once per process, as
    // the adapter starts it.
    void startOnce()
    {
        // Shared by the tests of the process, as the loaded plug-in is.
        static bool started = false;
        if (started) {
            return;
        }
#ifdef KOV_ON_FIXTURE_CLUSTER
        // Has to come before the start, so that the plug-in sees the fixture cluster from its
        // first call.
        ASSERT_EQ(clustersim::ClusterSimulation::installDescription(fixtureCluster()), "");
#endif
        // The domain name given here is the one used in the keys and requests above; if they
        // differed, the keys would not belong to this plug-in's domain.
        ASSERT_EQ(initNativePlugin(pluginObject(), u"kovcluster",
                                   propertiesDocument({{u"plugin-domain-name", DOMAIN_NAME},
                                                       {u"service-name", u"KOVService"}})),
                  0);
        // Set only after the start succeeded, so after a failure the next test tries again.
        started = true;
    }
};

TEST_P(KOVMSCSPluginBridgeTest, TheJdkReadsWhatTheOperationGives)
{
    const RequestCase& request = GetParam();
    const JavaText::Text answer = invoke(pluginObject(), request.requestType, request.input());
    ASSERT_TRUE(answer.has_value()) << "no answer";
    // Computed after the bridge has answered, by the same operation in the same process.
    const std::string expected = request.expected();
    // An empty expectation means that the answer itself must be empty text; there is no document
    // for the JDK to decode, so the test ends here.
    if (expected.empty()) {
        EXPECT_EQ(*answer, u"");
        return;
    }
    // The JDK decodes the answer and dumps the objects, so the comparison is between objects and
    // not between XML texts.
    const std::string jdk =
        KOVJdkTool::jdkDumpOf(utf8(icu::UnicodeString(answer->data(), static_cast<int32_t>(answer->size()))),
                              request.name);
    EXPECT_EQ(withoutTimes(jdk), withoutTimes(expected));
}

INSTANTIATE_TEST_SUITE_P(RequestTypes, KOVMSCSPluginBridgeTest, ::testing::ValuesIn(requestCases),
                         KOVTestCaseName());

}  // namespace
}  // namespace kovtest
