// Loading cluster descriptions: every fault is named with its place, and a
// description that fails leaves no cluster at all, never half of one.
#include "ClusterTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

using namespace clustertest;

namespace {

// One row of the fault table. The test installs the text and searches the returned message for the
// row's fault, so a row may give just the start of a longer message, as InvalidUtf8 does with "not
// valid JSON".
struct BadDescription {
    // Ends the name of the generated test, so it has to be unique in the table and made of
    // letters, digits or underscores, which is what GoogleTest accepts.
    const char* label;
    const char* json;
    const char* message;  // what follows `cluster description "<text>": `
};

// A file name of this process alone: test programs of several builds may run at once.
std::string tempPath(const std::string& name) { return ::testing::TempDir() + std::to_string(getpid()) + "-" + name; }

// Holds just what a description cannot do without: the rows NoName and NoNode below show that
// dropping either part is a fault. The node gives no state, which leaves that to the default.
const char* const minimal = R"({"name":"C","nodes":[{"name":"N1"}]})";

// Places in the messages count from zero, so the second node is nodes[1]. Names are compared
// without regard to case: "n1" repeats "N1", and the "b" in the second cycle row means B. The
// number rows sit one past a limit: 4294967296 is 2^32 and 2147483648 is 2^31. NotJson ends after
// 9 characters, hence column 10. InvalidUtf8 needs an ordinary literal, because a raw string would
// keep \xff as four characters instead of one byte; the escaped quote after it also ends the hex
// escape.
const BadDescription badDescriptions[] = {
    {"NotJson", "{\"name\": ", "not valid JSON: parse error at line 1, column 10"},
    {"NotAnObject", "[]", "must be a JSON object"},
    {"NoName", R"({"nodes":[{"name":"N1"}]})", "name: is missing"},
    {"EmptyName", R"({"name":"","nodes":[{"name":"N1"}]})", "name: the cluster needs a name"},
    {"NoNode", R"({"name":"C"})", "nodes: a cluster needs at least one node"},
    {"MisspelledKey", R"({"name":"C","nodes":[{"name":"N1","sate":"Up"}]})", "nodes[0].sate: unknown key"},
    {"NodesNotAList", R"({"name":"C","nodes":{"name":"N1"}})", "nodes: must be a list"},
    {"DuplicateNode", R"({"name":"C","nodes":[{"name":"N1"},{"name":"n1"}]})",
     "nodes[1].name: duplicate node name \"n1\""},
    {"UnknownState", R"({"name":"C","nodes":[{"name":"N1","state":"Sleeping"}]})",
     "nodes[0].state: unknown state \"Sleeping\" (Up, Down, Paused, Joining)"},
    {"UnknownOwner", R"({"name":"C","nodes":[{"name":"N1"}],"groups":[{"name":"G","owner":"N9"}]})",
     "groups[0].owner: unknown node \"N9\""},
    {"GroupWithoutOwner", R"({"name":"C","nodes":[{"name":"N1"}],"groups":[{"name":"G"}]})",
     "groups[0].owner: is missing"},
    {"PreferredTwice",
     R"({"name":"C","nodes":[{"name":"N1"}],"groups":[{"name":"G","owner":"N1","preferredOwners":["N1","N1"]}]})",
     "groups[0].preferredOwners[1]: \"N1\" is listed twice"},
    {"UnknownType",
     R"({"name":"C","nodes":[{"name":"N1"}],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"R","group":"G","type":"Nope"}]})",
     "resources[0].type: unknown resource type \"Nope\""},
    {"MissingDependency",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"R","group":"G","type":"T","dependsOn":["Missing"]}]})",
     "resources[0].dependsOn[0]: unknown resource \"Missing\""},
    {"SelfDependency",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"R","group":"G","type":"T","dependsOn":["R"]}]})",
     "resources[0].dependsOn[0]: a resource cannot depend on itself"},
    {"DependencyAcrossGroups",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],
         "groups":[{"name":"G","owner":"N1"},{"name":"H","owner":"N1"}],
         "resources":[{"name":"R","group":"G","type":"T","dependsOn":["S"]},{"name":"S","group":"H","type":"T"}]})",
     "resources[0].dependsOn[0]: \"S\" is not in the resource's group \"G\""},
    {"DependencyCycle",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"A","group":"G","type":"T","dependsOn":["B"]},
                      {"name":"B","group":"G","type":"T","dependsOn":["C"]},
                      {"name":"C","group":"G","type":"T","dependsOn":["A"]}]})",
     "resources[0].dependsOn: dependency cycle through \"A\""},
    // A reaches the loop B -> C -> B but lies on none.
    {"DependencyCycleBelowTheFirst",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"A","group":"G","type":"T","dependsOn":["B"]},
                      {"name":"B","group":"G","type":"T","dependsOn":["C"]},
                      {"name":"C","group":"G","type":"T","dependsOn":["b"]}]})",
     "resources[1].dependsOn: dependency cycle through \"B\""},
    {"UnknownPossibleOwner",
     R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],"groups":[{"name":"G","owner":"N1"}],
         "resources":[{"name":"R","group":"G","type":"T","possibleOwners":["N2"]}]})",
     "resources[0].possibleOwners[0]: unknown node \"N2\""},
    {"InterfaceOnUnknownNetwork",
     R"({"name":"C","nodes":[{"name":"N1"}],"netInterfaces":[{"name":"I","node":"N1","network":"Lan"}]})",
     "netInterfaces[0].network: unknown network \"Lan\""},
    {"TwoInterfacesOnOneNetwork",
     R"({"name":"C","nodes":[{"name":"N1"}],"networks":[{"name":"Lan"}],
         "netInterfaces":[{"name":"I","node":"N1","network":"Lan"},{"name":"J","node":"N1","network":"Lan"}]})",
     "netInterfaces[1]: node \"N1\" already has an interface on network \"Lan\""},
    {"UnknownQuorum", R"({"name":"C","nodes":[{"name":"N1"}],"quorum":{"resource":"Disk"}})",
     "quorum.resource: unknown resource \"Disk\""},
    {"BooleanProperty", R"({"name":"C","nodes":[{"name":"N1","commonProperties":{"X":true}}]})",
     "nodes[0].commonProperties.X: must be a number, a text, a list of texts or an object"},
    {"NegativeDword", R"({"name":"C","nodes":[{"name":"N1"}],"privateProperties":{"X":-1}})",
     "privateProperties.X: must be a whole number from 0 to 4294967295"},
    {"HugeDword", R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"X":4294967296}})",
     "commonProperties.X: must be a whole number from 0 to 4294967295"},
    {"BadHex", R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"X":{"syntax":"BINARY","value":"0g"}}})",
     "commonProperties.X.value: must be hexadecimal digits in pairs"},
    {"UnknownSyntax", R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"X":{"syntax":"WORD","value":1}}})",
     "commonProperties.X.syntax: unknown syntax \"WORD\""},
    {"LongOutOfRange",
     R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"X":{"syntax":"LONG","value":2147483648}}})",
     "commonProperties.X.value: must be a whole number from -2147483648 to 2147483647"},
    {"PropertyNamesDifferingInCase", R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"Abc":1,"ABC":2}})",
     "commonProperties.ABC: duplicate property name"},
    {"InvalidUtf8", "{\"name\":\"C\xff\",\"nodes\":[{\"name\":\"N1\"}]}", "not valid JSON"},
    {"NumberBeyondEveryType", "1e4000", "not valid JSON: number overflow parsing '1e4000'"},
    {"NestedNumberBeyondEveryType", R"({"name":"C","nodes":[{"name":"N1"}],"commonProperties":{"X":-1e400}})",
     "not valid JSON: number overflow parsing '-1e400'"},
};

// The parameter comes through WithParamInterface because ClusterTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base. SetUp has loaded the sample
// and opened a handle on it, so each row starts from a working cluster that the failed load must
// take away.
class BadDescriptionTest : public ClusterTest, public ::testing::WithParamInterface<BadDescription> {};

// Installs the faulty text over the sample, then tries the ways to a cluster: the default open, an
// open by name, and the handle from before the load. TearDown still expects that old handle to
// close, even with no cluster loaded.
TEST_P(BadDescriptionTest, IsRefusedWholeWithItsFault) {
    const std::string message = ClusterSimulation::installDescriptionText(GetParam().json);
    // Text passed from memory has no file name, so the message carries "<text>" where a file's
    // path would stand.
    const std::string prefix = "cluster description \"<text>\": ";
    // substr stops at the end of a shorter string, so an empty message shows up here as a mismatch
    // and not as an exception.
    EXPECT_EQ(message.substr(0, prefix.size()), prefix);
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_EQ(ClusterSimulation::lastLoadError(), message);
    EXPECT_EQ(OpenCluster(nullptr), nullptr) << "no half-built cluster";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
    // "C" is the name that the otherwise well-formed rows give their cluster, so this would
    // succeed if a refused description had been kept in part.
    EXPECT_EQ(OpenCluster(u"C"), nullptr) << "no cluster answers to a name";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
    // The sample had a "Web Group". The code must be that of an unreachable server and not
    // ERROR_GROUP_NOT_FOUND, since there is no cluster left to search.
    EXPECT_EQ(OpenClusterGroup(cluster, u"Web Group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE)) << "the open handle reaches no cluster";
}

INSTANTIATE_TEST_SUITE_P(Faults, BadDescriptionTest, ::testing::ValuesIn(badDescriptions),
                         [](const ::testing::TestParamInfo<BadDescription>& fault) {
                             // Gives readable names such as
                             // Faults/BadDescriptionTest.IsRefusedWholeWithItsFault/NotJson in
                             // place of a running index.
                             return std::string(fault.param.label);
                         });

class DescriptionTest : public ClusterTest {
protected:
    // Returns the path of the new file; the caller removes it when done.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = tempPath(name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone loads it. A named stream would still be open at the return.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DescriptionTest, MinimalDescriptionLoadsWithDefaults) {
    ASSERT_EQ(ClusterSimulation::installDescriptionText(minimal), "");
    // The cluster is called "C", so opening it as "c" shows that the lookup ignores case.
    HCLUSTER other = OpenCluster(u"c");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(CloseCluster(other));
    // Uses the handle that SetUp opened on the sample: it now reaches the newly installed cluster
    // and finds its node.
    HNODE node = OpenClusterNode(cluster, u"N1");
    EXPECT_EQ(GetClusterNodeState(node), ClusterNodeUp);
    EXPECT_TRUE(CloseClusterNode(node));
    DWORD resourceCount = 0;
    DWORD deviceCount = 0;
    // Null buffers with zero sizes make this a size query. It answers ERROR_MORE_DATA even without
    // a quorum resource, so the reported length of 0 is what tells that there is none.
    EXPECT_EQ(GetClusterQuorumResource(cluster, nullptr, &resourceCount, nullptr, &deviceCount, nullptr),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(resourceCount, 0u) << "no quorum resource";
}

// A load that cannot even read its file still drops the cluster loaded before: the sample from
// SetUp no longer opens afterwards.
TEST_F(DescriptionTest, UnreadableFileIsNamedWithItsReason) {
    const std::string path = tempPath("no-such-cluster.json");
    const std::string message = ClusterSimulation::loadDescriptionFile(path);
    EXPECT_EQ(message, "cluster description \"" + path + "\": cannot be read: No such file or directory");
    EXPECT_EQ(OpenCluster(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
}

// On Linux a folder can be opened for reading and fails only when it is read, so this takes
// another path to the error than a missing file does.
TEST_F(DescriptionTest, FolderIsNoDescription) {
    const std::string path = ::testing::TempDir();
    EXPECT_EQ(ClusterSimulation::loadDescriptionFile(path),
              "cluster description \"" + path + "\": cannot be read: Is a directory");
}

TEST_F(DescriptionTest, FaultInAFileNamesTheFile) {
    const std::string path = writeFile("bad-cluster.json", R"({"name":"C","nodes":[{"name":"N1","state":"Off"}]})");
    const std::string message = ClusterSimulation::loadDescriptionFile(path);
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // check. The message goes on after the quoted state with the list of known states, as in the
    // UnknownState row.
    EXPECT_EQ(message.rfind("cluster description \"" + path + "\": nodes[0].state: unknown state \"Off\"", 0), 0u)
        << message;
    std::remove(path.c_str());
}

// Points the variable at a file, then loads the default description over the sample that SetUp
// installed. The cluster name FROMFILE occurs nowhere else here, so opening it proves which
// description was read.
TEST_F(DescriptionTest, EnvironmentVariableNamesTheDefaultFile) {
    const std::string path = writeFile("env-cluster.json", R"({"name":"FROMFILE","nodes":[{"name":"N1"}]})");
    ASSERT_EQ(setenv(ClusterSimulation::descriptionVariable, path.c_str(), 1), 0);
    EXPECT_EQ(ClusterSimulation::defaultDescriptionPath(), path);
    EXPECT_EQ(ClusterSimulation::loadDefaultDescription(), "");
    HCLUSTER other = OpenCluster(u"FROMFILE");
    // A non-fatal check, so that the lines below still run on failure and neither the variable nor
    // the file stays behind.
    EXPECT_NE(other, nullptr);
    EXPECT_TRUE(CloseCluster(other));
    // The environment belongs to the whole process and outlives this test; a variable left set
    // would name a file that the next line deletes.
    unsetenv(ClusterSimulation::descriptionVariable);
    std::remove(path.c_str());
}

TEST_F(DescriptionTest, WithoutTheVariableTheSampleNextToTheLibraryIsUsed) {
    unsetenv(ClusterSimulation::descriptionVariable);
    const std::string path = ClusterSimulation::defaultDescriptionPath();
    // Compares just the last 17 characters, the length of "/lib/cluster.json", because the folders
    // before them depend on where the build lies.
    EXPECT_EQ(path.substr(path.size() - std::string("/lib/cluster.json").size()), "/lib/cluster.json");
}

// The group names owner N2 while N1 is the sole node. addGroup takes that without complaint; the
// fault comes out at installDescription, with "<built in code>" where a path would stand.
TEST_F(DescriptionTest, DescriptionBuiltInCodeIsCheckedTheSameWay) {
    clustersim::ClusterDescription description;
    description.name = "C";
    description.addNode("N1");
    description.addGroup("G", "N2");
    EXPECT_EQ(ClusterSimulation::installDescription(description),
              "cluster description \"<built in code>\": groups[0].owner: unknown node \"N2\"");
}

// One faulty file for a process that has loaded nothing yet.
struct FirstUseFault {
    // Goes into the test name, the file name and the pattern matched against stderr, so it must
    // hold no character that is special in any of them.
    const char* label;
    const char* content;
    const char* reported;  // what stderr holds after the file's name
};

// Deliberately not built on ClusterTest: its SetUp loads the sample, also in the child process of
// the death test, and the OpenCluster call under test would then no longer be the first use.
class DescriptionLoadOnFirstUse : public ::testing::TestWithParam<FirstUseFault> {};

// The first cluster call of a process loads the default file; a fault is
// printed once, and every OpenCluster after fails as for a cluster out of reach.
TEST_P(DescriptionLoadOnFirstUse, FailsOpenClusterAndIsReportedOnce) {
    // With this style the child starts the test program anew and runs this test alone up to the
    // statement below, so it has no cluster loaded. The "fast" style just forks, and the child
    // would inherit whatever earlier tests had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this line and the next one too, under its own process id, so it writes and
    // loads a file of its own.
    const std::string path = tempPath(std::string("first-use-") + GetParam().label + ".json");
    std::ofstream(path) << GetParam().content;
    // Checks inside the child do not reach the parent, so the three results are folded into the
    // exit code. The pattern starts the file name at "first-use-" because the process id before it
    // differs between child and parent. Its closing "\n$" demands that stderr ends right after the
    // fault.
    EXPECT_EXIT(
        {
            setenv(ClusterSimulation::descriptionVariable, path.c_str(), 1);
            const bool failed = OpenCluster(nullptr) == nullptr && GetLastError() == RPC_S_SERVER_UNAVAILABLE;
            const bool failedByName = OpenCluster(u"C") == nullptr && GetLastError() == RPC_S_SERVER_UNAVAILABLE;
            const bool named = ClusterSimulation::lastLoadError().find(path) != std::string::npos;
            std::remove(path.c_str());
            std::exit(failed && failedByName && named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), std::string("winclusapi: cluster description .*first-use-") + GetParam().label +
                                          "\\.json\": " + GetParam().reported + "\n$");
    // Removes the parent's copy; the child removed its own before it exited.
    std::remove(path.c_str());
}

// The shortest loop between two resources: A needs B and B needs A. Both are in group G, so the
// rule against dependencies across groups does not fire first.
const char* const dependencyCycle = R"({"name":"C","nodes":[{"name":"N1"}],"resourceTypes":["T"],
    "groups":[{"name":"G","owner":"N1"}],
    "resources":[{"name":"A","group":"G","type":"T","dependsOn":["B"]},
                 {"name":"B","group":"G","type":"T","dependsOn":["A"]}]})";

// The third field is a regular expression, which is why the brackets and dots of
// resources[0].dependsOn are escaped in the last row.
INSTANTIATE_TEST_SUITE_P(Files, DescriptionLoadOnFirstUse,
                         ::testing::Values(FirstUseFault{"NoNode", R"({"name":"C"})",
                                                         "nodes: a cluster needs at least one node"},
                                           FirstUseFault{"NumberBeyondEveryType", "1e4000",
                                                         "not valid JSON: number overflow parsing '1e4000'"},
                                           FirstUseFault{"DependencyCycle", dependencyCycle,
                                                         "resources\\[0\\]\\.dependsOn: dependency cycle through "
                                                         "\"A\""}),
                         [](const ::testing::TestParamInfo<FirstUseFault>& fault) {
                             // The same label is in the file name, so a failing test can be
                             // matched to its file.
                             return std::string(fault.param.label);
                         });

}  // namespace
