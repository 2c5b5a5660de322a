#include "BridgeTest.h"

#include "KOVEncoder.h"
#include "KOVProperty.h"
#include "KOVPropertyList.h"

namespace kovtest {

// Compared whole with the recorded calls, so a setter that is missing, repeated or out of place
// fails the test. The extern declaration in the header gives this constant external linkage;
// without it a const at namespace scope would be private to its file.
const std::vector<std::string> ALL_SETTERS = {"setRC",         "setClassName",         "setMethodName",
                                              "setFileName",   "setLineNumber",        "setKOVMessagePackage",
                                              "setKOVMessageClass", "setKOVMessageFillIns", "setKOVMessageId"};

void BridgeTest::SetUp()
{
    JvmTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) {
        return;
    }
    // Loading a library a second time binds nothing anew.
    ASSERT_EQ(TestJvm::instance().loadLibrary(KOV_TEST_BRIDGE_LIBRARY), "");
    ASSERT_NE(logger.object(), nullptr);
}

jstring BridgeTest::javaText(const JavaText::Text& value)
{
    // nullopt becomes a null jstring, while u"" becomes a real Java string of length 0.
    return value ? javaString(*value) : nullptr;
}

jint BridgeTest::initNativePlugin(jobject plugin, const JavaText::Text& library, const JavaText::Text& properties)
{
    return Java_com_norvak_kov_nat_plugin_KOVNativePlugin_initNativePluginN(env(), plugin, javaText(library),
                                                                           javaText(properties));
}

void BridgeTest::initEcho(jobject plugin, Properties properties)
{
    // On failure the assertion leaves this helper but not the calling test, which runs on.
    ASSERT_EQ(initNativePlugin(plugin, ECHO_PLUGIN, propertiesDocument(properties)), 0);
    expectNoPendingException();
}

JavaText::Text BridgeTest::invoke(jobject plugin, const JavaText::Text& requestType, const JavaText::Text& document,
                                  const JavaText::Text& unread)
{
    // The order changes here: the native takes the unread text second and the document third,
    // while this helper puts the document first so that the unread text can have a default.
    return text(Java_com_norvak_kov_nat_plugin_KOVNativePlugin_invokeNativePluginN(
        env(), plugin, javaText(requestType), javaText(unread), javaText(document)));
}

JavaText::Text BridgeTest::getEvent(jobject plugin)
{
    return text(Java_com_norvak_kov_nat_plugin_KOVNativePlugin_getEventN(env(), plugin));
}

void BridgeTest::expectFailure(const ExpectedFailure& expected)
{
    const std::optional<PendingJavaException> thrown = takePendingException();
    // These two checks are fatal because the lines below dereference both optionals.
    ASSERT_TRUE(thrown) << "no Java exception is pending";
    ASSERT_TRUE(thrown->native) << thrown->describe();
    const PendingJavaException::NativeFields& fields = *thrown->native;
    EXPECT_EQ(thrown->message, expected.trace);
    EXPECT_EQ(thrown->causeClassName, expected.causeClassName);
    EXPECT_EQ(fields.rc, expected.rc);
    EXPECT_EQ(fields.className, expected.className);
    EXPECT_EQ(fields.methodName, expected.methodName);
    EXPECT_EQ(fields.fileName, expected.fileName);
    // The line number is only required to be set; an exact value would break with each edit of the
    // bridge source.
    EXPECT_GT(fields.lineNumber, 0);
    EXPECT_EQ(fields.messagePackage, u"com.norvak.kov.natplugin.nls");
    EXPECT_EQ(fields.messageClass, u"KOVNativeMessages");
    EXPECT_EQ(fields.messageId, expected.messageId);
    // An empty expected list stands for a null array, so a non-null array of length 0 fails here.
    if (expected.fillIns.empty()) {
        EXPECT_EQ(fields.fillIns, std::nullopt);
    } else {
        EXPECT_EQ(fields.fillIns, expected.fillIns);
    }
    EXPECT_EQ(fields.setterCalls, ALL_SETTERS);
}

std::vector<std::pair<std::u16string, std::u16string>> BridgeTest::echoCalls() const
{
    std::vector<std::pair<std::u16string, std::u16string>> calls;
    for (const LoggerCall& call : logger.records()) {
        // The size test comes before the indexing, since fine records of another shape may be
        // present. Argument 0 is the class name, which separates the plug-in's records from those
        // of other writers; arguments 1 and 2 become the pair.
        if (call.method == "fine" && call.arguments.size() == 3 && call.arguments[0] == u"KovTestEchoPluginN") {
            calls.emplace_back(call.arguments[1].value_or(u""), call.arguments[2].value_or(u""));
        }
    }
    return calls;
}

std::u16string BridgeTest::propertiesDocument(Properties properties)
{
    KOVPropertyList list;
    for (const auto& [name, value] : properties) {
        // Passing the lengths keeps an embedded NUL, where a pointer alone would end the text at
        // it.
        list.add(KOVProperty(icu::UnicodeString(name.data(), static_cast<int32_t>(name.size())),
                             icu::UnicodeString(value.data(), static_cast<int32_t>(value.size()))));
    }
    return documentOf(list);
}

std::u16string utf16(const icu::UnicodeString& s)
{
    // ICU does not promise a terminator after getBuffer(), so the length must be given.
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::u16string documentOf(const KOVObject& object)
{
    KOVEncoder encoder;
    encoder.setObject(object);
    return utf16(encoder.getXMLString());
}

std::u16string withALoneSurrogate(std::u16string document, const std::u16string& after)
{
    const std::size_t found = document.find(after);
    EXPECT_NE(found, std::u16string::npos);
    return found == std::u16string::npos ? document : document.insert(found + after.size(), 1, u'\xD800');
}

}  // namespace kovtest
