#include <gtest/gtest.h>

#include <functional>

#include "BridgeTest.h"
#include "KOVDomain.h"
#include "KOVEventList.h"
#include "KOVFilterCriteriaList.h"
#include "KOVRelationList.h"
#include "KOVRequestEvent.h"
#include "KOVRequestList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "../core/KOVTestCaseName.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

// U+1F600 lies outside the basic plane: two units in UTF-16, four bytes in UTF-8. A conversion
// that handles single units only would damage it, and the document comparisons would then fail.
const char16_t* const DOMAIN_NAME = u"domain \U0001F600";

// The echo plug-in of the test tree, started with a domain name, behind a
// plug-in object whose logger is the test's.
class KOVNativePluginTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        plugin = pluginObject();
        initEcho(plugin, {{u"plugin-domain-name", DOMAIN_NAME}});
        // Drops what the start itself traced, so that the tests can compare the records of their
        // own calls exactly.
        logger.clear();
    }

    // Starts the plug-in again with properties that name the failing operation and the kind of
    // failure. These replace the ones from SetUp and hold no domain name, so an answer that
    // depends on it should not be expected after this call.
    void startEchoFailing(const char16_t* operation, const char16_t* how)
    {
        initEcho(plugin, {{u"echo-fail-in", operation}, {u"echo-fail-with", how}});
        logger.clear();
    }

    jobject plugin = nullptr;
};

KOVResourceKey key(const char16_t* name)
{
    return KOVResourceKey(DOMAIN_NAME, u"node1", name, u"MSCS.Group");
}

// Two entries, which is where the "received 2" of the request table comes from. One name has a
// surrogate pair and the other a space.
KOVResourceKeyList keys()
{
    KOVResourceKeyList list;
    list.add(key(u"group \U0001F600"));
    list.add(key(u"cluster group"));
    return list;
}

// What the echo plug-in answers for keys: a resource per key.
KOVResourceList resourcesOf(const KOVResourceKeyList& list, const char16_t* operation)
{
    KOVResourceList resources;
    for (const KOVResourceKey& k : list) {
        KOVResource resource(k.getDomainName(), k.getNodeName(), k.getResourceName(), k.getResourceClass());
        // The operation's name goes into the description, so two operations that answer the same
        // keys still give different documents, and a request sent to the wrong one is noticed.
        resource.setDescription(operation);
        resources.add(resource);
    }
    return resources;
}

KOVFilterCriteriaList filter()
{
    KOVFilterCriteriaList list;
    list.add(KOVFilterCriteria(u"filterResourceName", u"EQ", {u"group*"}));
    list.add(KOVFilterCriteria(u"filterResourceClass \U0001F600", u"EQ", {u"MSCS.Group"}));
    return list;
}

// The second request has no resource name, so an unset field has to survive the way through the
// document as well.
KOVRequestList requests()
{
    KOVRequestList list;
    KOVRequest online;
    online.setRequestName(u"Online");
    online.setResourceName(u"group \U0001F600");
    list.add(online);
    KOVRequest offline;
    offline.setRequestName(u"Offline");
    list.add(offline);
    return list;
}

KOVDomain domain(const char16_t* operation)
{
    KOVDomain answer(DOMAIN_NAME);
    answer.setDomainState(operation);
    return answer;
}

// One resource per criterion, named after the criterion. The expected answer thus proves that the
// filter's contents arrived, beyond their number.
KOVResourceList filteredResources()
{
    KOVResourceList resources;
    for (const KOVFilterCriteria& criterion : filter()) {
        KOVResource resource;
        resource.setResourceName(criterion.getName());
        resource.setDescription(u"enumResByFilter");
        resources.add(resource);
    }
    return resources;
}

// The criterion's name and the operation fill the first two arguments, while both keys stay
// default-constructed.
KOVRelationList filteredRelations()
{
    KOVRelationList relations;
    for (const KOVFilterCriteria& criterion : filter()) {
        relations.add(KOVRelation(criterion.getName(), u"enumRelByFilter", KOVResourceKey(), KOVResourceKey()));
    }
    return relations;
}

// Serves as the document sent and as the answer expected, so createResources has to return the
// description and the operational state unchanged.
KOVResourceList newResources()
{
    KOVResourceList resources;
    KOVResource resource(DOMAIN_NAME, u"node1", u"new group \U0001F600", u"MSCS.Group");
    resource.setDescription(u"to be created");
    resource.setOperationalState({u"Online"});
    resources.add(resource);
    return resources;
}

// The documents are held as functions, so they are built when a test runs and not when the
// parameters are listed. The document is what goes in, and the result is what has to come out.
struct RequestTypeCase : KOVTestCase {
    const char16_t* type;
    std::function<std::u16string()> document;
    // The operation of the echo plug-in reached, and what it received.
    const char16_t* operation;
    const char16_t* received;
    std::function<std::u16string()> result;
};

// Stands for an empty text, both for a request that sends nothing and for an operation that
// answers nothing. Such an answer must be an empty Java string, since a null result would not
// equal it.
std::function<std::u16string()> none()
{
    return [] { return std::u16string(); };
}

template <typename Make>
std::function<std::u16string()> document(Make make)
{
    // The maker is captured by value, because the returned function is called long after this one
    // has ended.
    return [make] { return documentOf(make()); };
}

class KOVNativePluginRequestTypeTest : public KOVNativePluginTest,
                                       public ::testing::WithParamInterface<RequestTypeCase> {};

TEST_P(KOVNativePluginRequestTypeTest, ReachesItsOperationAndReturnsItsDocument)
{
    const RequestTypeCase& c = GetParam();
    const JavaText::Text result = invoke(plugin, c.type, c.document());
    expectNoPendingException();
    EXPECT_EQ(result, c.result());
    const auto calls = echoCalls();
    // Exactly one recorded operation: the dispatcher must neither call a second one nor repeat the
    // first, and the start in SetUp does not count among them.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, c.operation);
    EXPECT_EQ(calls[0].second, c.received);
}

// Several types reach an operation whose name differs from their own: ENUMERATE_RELATION ends in
// enumRelByFilter, and SUBSCRIBE_RESOURCE shares enumResByFilter with ENUMERATE_RESOURCE_BYFILTER.
// For SUBSCRIBE_RESOURCE two keys are sent, but "received 0" shows that they are not passed on.
INSTANTIATE_TEST_SUITE_P(
    Types, KOVNativePluginRequestTypeTest,
    ::testing::Values(
        RequestTypeCase{{"InitDomain"}, u"INIT_DOMAIN", none(), u"initDomain", u"received 0",
                        document([] { return domain(u"initDomain"); })},
        RequestTypeCase{{"TermDomain"}, u"TERM_DOMAIN", none(), u"termDomain", u"received 0", none()},
        RequestTypeCase{{"GetDomain"}, u"GET_DOMAIN", none(), u"getDomain", u"received 0",
                        document([] { return domain(u"getDomain"); })},
        RequestTypeCase{{"CheckHealth"}, u"CHECK_HEALTH", none(), u"checkHealth", u"received 0",
                        document([] { return domain(u"checkHealth"); })},
        RequestTypeCase{{"EnumerateResourceByKey"}, u"ENUMERATE_RESOURCE_BYKEY", document(keys), u"enumResByKey",
                        u"received 2", document([] { return resourcesOf(keys(), u"enumResByKey"); })},
        RequestTypeCase{{"EnumerateRelation"}, u"ENUMERATE_RELATION", document(filter), u"enumRelByFilter",
                        u"received 2", document(filteredRelations)},
        RequestTypeCase{{"ExecuteUnsolicitedRequest"}, u"EXECUTE_UNSOLICITED_REQUEST", document(requests),
                        u"executeRequest", u"received 2", none()},
        // The default body, whatever the text sent.
        RequestTypeCase{{"SubscribeResource"}, u"SUBSCRIBE_RESOURCE", document(keys), u"enumResByFilter",
                        u"received 0", document([] { return KOVResourceList(); })},
        RequestTypeCase{{"EnumerateGroupMembers"}, u"ENUMERATE_GROUP_MEMBERS", document(keys),
                        u"enumerateGroupMembers", u"received 2",
                        document([] { return resourcesOf(keys(), u"enumerateGroupMembers"); })},
        RequestTypeCase{{"EnumerateResourceByFilter"}, u"ENUMERATE_RESOURCE_BYFILTER", document(filter),
                        u"enumResByFilter", u"received 2", document(filteredResources)},
        RequestTypeCase{{"CreateResources"}, u"CREATE_RESOURCES", document(newResources), u"createResources",
                        u"received 1", document(newResources)}),
    KOVTestCaseName());

TEST_F(KOVNativePluginTest, UnsubscribingAnswersAnEmptyKeyListWithoutThePlugin)
{
    // The text sent is not even a document, and the answer is still a proper empty list, so the
    // input plays no part in it.
    EXPECT_EQ(invoke(plugin, u"UNSUBSCRIBE_RESOURCE", u"anything"), documentOf(KOVResourceKeyList()));
    EXPECT_TRUE(echoCalls().empty());
}

TEST_F(KOVNativePluginTest, TracesTheNativeTheDispatcherAndTheRequestType)
{
    invoke(plugin, u"GET_DOMAIN", u"");
    std::vector<std::vector<JavaText::Text>> flow;
    for (const LoggerCall& call : logger.records()) {
        // The echo plug-in traces through the same logger. Its records are left out, so that only
        // the bridge's flow is compared.
        if (call.arguments[0] != u"KovTestEchoPluginN") {
            flow.push_back(call.arguments);
            // Puts the logger method in front of its arguments, as in "finest", class, method,
            // text, so that one list compares both at once. The method names are ASCII, so
            // widening them char by char is exact.
            flow.back().insert(flow.back().begin(), std::u16string(call.method.begin(), call.method.end()));
        }
    }
    // The pairs nest: the native encloses the dispatcher, which names the request type between its
    // own entering and exiting. The order of the records matters.
    EXPECT_EQ(flow, (std::vector<std::vector<JavaText::Text>>{
                        {u"entering", u"KOVNativePluginN", u"invokeNativePluginN"},
                        {u"entering", u"KOVNativePluginN", u"invoke"},
                        {u"finest", u"KOVNativePluginN", u"invoke", u"GET_DOMAIN"},
                        {u"exiting", u"KOVNativePluginN", u"invoke"},
                        {u"exiting", u"KOVNativePluginN", u"invokeNativePluginN"},
                    }));
}

class KOVNativePluginUnsupportedTypeTest : public KOVNativePluginTest,
                                           public ::testing::WithParamInterface<std::u16string> {};

TEST_P(KOVNativePluginUnsupportedTypeTest, IsRefusedWithItsExactTypeAndANullResult)
{
    // The type is a reference to the parameter and comes back as fill-in and trace, so it has to
    // be reported letter for letter.
    const std::u16string& type = GetParam();
    EXPECT_EQ(invoke(plugin, type, documentOf(keys())), std::nullopt);
    expectFailure({4012, u"KOVNativePluginN", u"invoke", u"bridge/KOVNativePlugin.cpp", u"KOVY0006E", {type}, type});
    EXPECT_TRUE(echoCalls().empty());
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_GE(records.size(), 2u);
    const LoggerCall& refusal = records[records.size() - 3];
    EXPECT_EQ(refusal.method, "finest");
    EXPECT_EQ(refusal.arguments[2], u"Unsupported request: " + type);
    EXPECT_EQ(records[records.size() - 2].method, "fine") << "the failure is traced";
    EXPECT_EQ(records.back().method, "exiting");
    EXPECT_EQ(records.back().arguments[1], u"invokeNativePluginN");
}

// The near misses, with lower case, a trailing blank or an added character, show that the whole
// type must match, without trimming, folding or comparing only a prefix. The empty type is refused
// like the others.
INSTANTIATE_TEST_SUITE_P(Types, KOVNativePluginUnsupportedTypeTest,
                         ::testing::Values(u"MAP_EVENT", u"EXECUTE_SOLICITED_REQUEST", u"init_domain", u"",
                                           u"INIT_DOMAIN ", u"GET_DOMAIN\U0001F600"));

// Not XML, nothing, a document of another class: the operation gets an empty list.
class KOVNativePluginUnreadableDocumentTest : public KOVNativePluginTest,
                                              public ::testing::WithParamInterface<std::u16string> {};

TEST_P(KOVNativePluginUnreadableDocumentTest, ReachesTheOperationAsAnEmptyList)
{
    // An unreadable document is no failure: the operation still runs, here with zero keys, and
    // returns an empty resource list. A caller therefore cannot tell a damaged document from an
    // empty one by the result.
    EXPECT_EQ(invoke(plugin, u"ENUMERATE_RESOURCE_BYKEY", GetParam()), documentOf(KOVResourceList()));
    expectNoPendingException();
    const auto calls = echoCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::u16string(u"enumResByKey"), std::u16string(u"received 0")));
}

// The last value is a well-formed document, but of a request where a key list is expected.
INSTANTIATE_TEST_SUITE_P(Documents, KOVNativePluginUnreadableDocumentTest,
                         ::testing::Values(u"not <xml at all", u"", documentOf(KOVRequest())));

// A Java string may hold a lone surrogate, which has no UTF-8 form: a type
// that reads its document refuses it with a message, one that does not read
// it is carried out as usual.
const ExpectedFailure NOT_UTF16{4012,
                                u"KOVUnicodeStringUtils",
                                u"createUTF8StringFromUnicodeString",
                                u"core/model/KOVUnicodeStringUtils.cpp",
                                u"KOVY0008E",
                                {u"U_INVALID_CHAR_FOUND"},
                                u"U_INVALID_CHAR_FOUND"};

struct NotUtf16Case : KOVTestCase {
    const char16_t* type;
    bool readsTheDocument;
};

class KOVNativePluginNotUtf16DocumentTest : public KOVNativePluginTest,
                                            public ::testing::WithParamInterface<NotUtf16Case> {};

TEST_P(KOVNativePluginNotUtf16DocumentTest, IsRefusedWithAMessageWhereItIsRead)
{
    const NotUtf16Case& c = GetParam();
    const JavaText::Text result = invoke(plugin, c.type, withALoneSurrogate(documentOf(keys()), u"cluster group"));
    if (!c.readsTheDocument) {
        expectNoPendingException();
        EXPECT_NE(result, std::nullopt);
        return;
    }
    EXPECT_EQ(result, std::nullopt);
    expectFailure(NOT_UTF16);
    EXPECT_TRUE(echoCalls().empty()) << "the plug-in is not reached";
}

INSTANTIATE_TEST_SUITE_P(
    Types, KOVNativePluginNotUtf16DocumentTest,
    ::testing::Values(NotUtf16Case{{"InitDomain"}, u"INIT_DOMAIN", false},
                      NotUtf16Case{{"TermDomain"}, u"TERM_DOMAIN", false},
                      NotUtf16Case{{"GetDomain"}, u"GET_DOMAIN", false},
                      NotUtf16Case{{"CheckHealth"}, u"CHECK_HEALTH", false},
                      NotUtf16Case{{"EnumerateResourceByKey"}, u"ENUMERATE_RESOURCE_BYKEY", true},
                      NotUtf16Case{{"EnumerateRelation"}, u"ENUMERATE_RELATION", true},
                      NotUtf16Case{{"ExecuteUnsolicitedRequest"}, u"EXECUTE_UNSOLICITED_REQUEST", true},
                      NotUtf16Case{{"SubscribeResource"}, u"SUBSCRIBE_RESOURCE", false},
                      NotUtf16Case{{"UnsubscribeResource"}, u"UNSUBSCRIBE_RESOURCE", false},
                      NotUtf16Case{{"EnumerateGroupMembers"}, u"ENUMERATE_GROUP_MEMBERS", true},
                      NotUtf16Case{{"EnumerateResourceByFilter"}, u"ENUMERATE_RESOURCE_BYFILTER", true},
                      NotUtf16Case{{"CreateResources"}, u"CREATE_RESOURCES", true}),
    KOVTestCaseName());

TEST_F(KOVNativePluginTest, TheUnreadTextMayBeNull)
{
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u"", std::nullopt), documentOf(domain(u"getDomain")));
}

TEST_F(KOVNativePluginTest, ANullTypeOrDocumentIsRefusedAsUnreadable)
{
    const ExpectedFailure unreadable{4012,
                                     u"KOVJNIStringUtilsN",
                                     u"createUnicodeStringFromJString",
                                     u"bridge/KOVJNIStringUtils.cpp",
                                     u"KOVY0008E",
                                     {u"NULL == jsString"},
                                     u"NULL == jsString"};
    // The type is null here and the document in the second call. GET_DOMAIN makes no use of its
    // document, yet a null one is refused before the plug-in is reached.
    EXPECT_EQ(invoke(plugin, std::nullopt, u""), std::nullopt);
    expectFailure(unreadable);
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", std::nullopt), std::nullopt);
    expectFailure(unreadable);
    EXPECT_TRUE(echoCalls().empty());
}

TEST_F(KOVNativePluginTest, ANullPluginObjectIsRefused)
{
    // The start succeeds with this property; the refusal comes only when a request asks for the
    // plug-in object. The trace therefore names the call with its parentheses, unlike the trace
    // for a missing entry point.
    initEcho(plugin, {{u"echo-null-plugin", u"true"}});
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    expectFailure({4020,
                   u"KOVNativePluginFactoryN",
                   u"getPluginImplementation",
                   u"bridge/KOVNativePluginFactory.cpp",
                   u"KOVY0008E",
                   {u"NULL == this->lpfnGetPlugin()"},
                   u"NULL == this->lpfnGetPlugin()"});
    // Fetching events needs the plug-in object too, so it ends in the same way, with a null result
    // and an exception.
    EXPECT_EQ(getEvent(plugin), std::nullopt);
    EXPECT_TRUE(takePendingException());
}

TEST_F(KOVNativePluginTest, ANativeFailureOfThePluginReachesJavaUnchanged)
{
    startEchoFailing(u"getDomain", u"native");
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown && thrown->native);
    // The code, class and message package are the plug-in's own. Had the bridge wrapped the
    // failure as it does a foreign one, they would be 4020, KOVNativePluginN and its own package.
    EXPECT_EQ(thrown->native->rc, 4012);
    EXPECT_EQ(thrown->native->className, u"KovTestEchoPluginN");
    EXPECT_EQ(thrown->native->messagePackage, u"com.norvak.kov.test.nls");
    EXPECT_EQ(thrown->native->messageId, u"KOVT0001E");
    EXPECT_EQ(thrown->native->fillIns, (std::vector<JavaText::Text>{u"getDomain"}));
    EXPECT_EQ(thrown->native->setterCalls, ALL_SETTERS);
}

// Failures that are no native exceptions must not leave into the JVM.
struct ForeignFailureCase : KOVTestCase {
    // The trace is also the single fill-in of the message. For an object that is no standard
    // exception there is no what() to read, so a fixed text takes its place.
    const char16_t* how;
    const char16_t* trace;
};

class KOVNativePluginForeignFailureTest : public KOVNativePluginTest,
                                          public ::testing::WithParamInterface<ForeignFailureCase> {};

// what() arrives whole, read as UTF-8.
TEST_P(KOVNativePluginForeignFailureTest, BecomesAJavaExceptionOfTheNative)
{
    // Each restart moves the failure to another operation, so that three natives are covered in
    // turn: one that takes a request, one that returns events and one that returns nothing. An
    // exception passing out of a native into the JVM would be undefined behaviour.
    startEchoFailing(u"getDomain", GetParam().how);
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    expectFailure({4020, u"KOVNativePluginN", u"invokeNativePluginN", u"bridge/KOVNativePluginN.cpp", u"KOVY0001E",
                   {GetParam().trace}, GetParam().trace});

    startEchoFailing(u"getEventXML", GetParam().how);
    EXPECT_EQ(getEvent(plugin), std::nullopt);
    expectFailure({4020, u"KOVNativePluginN", u"getEventN", u"bridge/KOVNativePluginN.cpp", u"KOVY0001E",
                   {GetParam().trace}, GetParam().trace});

    startEchoFailing(u"initEventPublisher", GetParam().how);
    // A void native has no result to signal with, so the pending exception is the only sign of the
    // failure.
    callVoid(plugin, "initEventPublisherN", "()V");
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown && thrown->native);
    EXPECT_EQ(thrown->native->rc, 4020);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, KOVNativePluginForeignFailureTest,
    ::testing::Values(ForeignFailureCase{{"StandardException"}, u"std", u"echo plug-in asked to fail \U0001F600"},
                      ForeignFailureCase{{"AnythingElse"}, u"other", u"unknown exception"}),
    KOVTestCaseName());

TEST_F(KOVNativePluginTest, ExecutedRequestsComeBackAsEventsOnce)
{
    callVoid(plugin, "initEventPublisherN", "()V");
    expectNoPendingException();
    // An empty string means that nothing is waiting; a null result is kept for failures, as the
    // tests of a failing event source show.
    EXPECT_EQ(getEvent(plugin), u"") << "no event yet";
    invoke(plugin, u"EXECUTE_UNSOLICITED_REQUEST", documentOf(requests()));
    KOVEventList expected;
    for (const KOVRequest& request : requests()) {
        // The list is given a pointer, so each request needs an event object of its own; reusing
        // one would make both entries show the last request.
        auto* event = new KOVRequestEvent;
        event->setEventType(u"executeRequest");
        event->setRequest(request);
        expected.add(event);
    }
    // Both requests come back in one document and in the order sent. Fetching them uses them up,
    // so the next call finds nothing.
    EXPECT_EQ(getEvent(plugin), documentOf(expected));
    EXPECT_EQ(getEvent(plugin), u"");
    callVoid(plugin, "terminateEventPublisherN", "()V");
    expectNoPendingException();

    std::vector<std::u16string> operations;
    for (const auto& call : echoCalls()) {
        operations.push_back(call.first);
    }
    // getEventXML appears three times, once before the requests and twice after, because an empty
    // answer also comes from the plug-in and not from the bridge.
    EXPECT_EQ(operations, (std::vector<std::u16string>{u"initEventPublisher", u"getEventXML", u"executeRequest",
                                                        u"getEventXML", u"getEventXML", u"termEventPublisher"}));
    // The second argument of a record is the name of the traced method. The three fetches above
    // would show up here if getEventN wrote entering or exiting.
    for (const LoggerCall& call : logger.records()) {
        EXPECT_NE(call.arguments[1], u"getEventN") << "getEventN traces no flow";
    }
}

TEST_F(KOVNativePluginTest, AFailingEventSourceIsTracedWithoutFlow)
{
    startEchoFailing(u"getEventXML", u"native");
    EXPECT_EQ(getEvent(plugin), std::nullopt);
    EXPECT_TRUE(takePendingException());
    std::vector<std::string> methods;
    for (const LoggerCall& call : logger.records()) {
        if (call.arguments[1] == u"getEventN") {
            methods.push_back(call.method);
        }
    }
    // A single record for the failure itself. A native that traced its flow would add entering and
    // exiting around it.
    EXPECT_EQ(methods, (std::vector<std::string>{"fine"}));
}

// The natives as the Java adapter reaches them, bound by the JVM by name.
TEST_F(KOVNativePluginTest, JavaCallsReachTheNatives)
{
    // Three strings in and one out. The second argument is the text that goes unread, which is why
    // the calls below pass null there and an empty string for the document.
    const char* const invokeSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    EXPECT_EQ(callInt(plugin, "initNativePluginN", "(Ljava/lang/String;Ljava/lang/String;)I",
                      javaString(ECHO_PLUGIN), javaString(propertiesDocument({{u"plugin-domain-name", DOMAIN_NAME}}))),
              0);
    expectNoPendingException();
    EXPECT_EQ(text(static_cast<jstring>(callObject(plugin, "invokeNativePluginN", invokeSignature,
                                                   javaString(u"GET_DOMAIN"), nullptr, javaString(u"")))),
              documentOf(domain(u"getDomain")));
    EXPECT_EQ(text(static_cast<jstring>(callObject(plugin, "getEventN", "()Ljava/lang/String;"))), u"");
    // After the termination the next call still reaches the dispatcher and is refused for its
    // type, KOVY0006E, and not for a plug-in that is gone.
    EXPECT_EQ(callInt(plugin, "terminateNativePluginN", "()I"), 0);
    expectNoPendingException();

    callObject(plugin, "invokeNativePluginN", invokeSignature, javaString(u"MAP_EVENT"), nullptr, javaString(u""));
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown && thrown->native) << "the exception is thrown in Java";
    EXPECT_EQ(thrown->native->messageId, u"KOVY0006E");

    // Called directly with the test's VM. The returned number tells the JVM which JNI version the
    // library relies on.
    EXPECT_EQ(JNI_OnLoad(TestJvm::instance().vm(), nullptr), JNI_VERSION_1_4) << "the JNI version the bridge needs";
}

TEST_F(KOVNativePluginTest, TerminatingUnloadsNothing)
{
    // Calls the exported function itself and then sends a request without a new start. The same
    // domain document must come back, so neither the library nor the properties may be dropped by
    // the termination.
    EXPECT_EQ(Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateNativePluginN(env(), plugin), 0);
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), documentOf(domain(u"getDomain")));
}

}  // namespace
}  // namespace kovtest
