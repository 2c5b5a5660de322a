#ifndef KOV_TESTS_BRIDGE_BRIDGETEST_H
#define KOV_TESTS_BRIDGE_BRIDGETEST_H

#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/unistr.h>

#include "BridgeNatives.h"
#include "JvmTest.h"
#include "KOVObject.h"

namespace kovtest {

// Plug-in libraries of the test tree, found by bare name along PATH, which
// holds the build's library folder as it holds the install root's lib folder
// for the adapter.
inline constexpr const char16_t* ECHO_PLUGIN = u"kovtestechoplugin";
inline constexpr const char16_t* PLUGIN_WITHOUT_INIT = u"kovtestnoinitplugin";
inline constexpr const char16_t* PLUGIN_WITHOUT_GET = u"kovtestnogetplugin";
inline constexpr const char16_t* IDLE_PLUGIN = u"kovtestidleplugin";

// What a test expects of a com.norvak.kov.nat.utils.KOVJNINativeException
// that a native left pending: every field, its message being the trace text.
struct ExpectedFailure {
    ExpectedFailure(int rc, std::u16string className, std::u16string methodName, std::u16string fileName,
                    std::u16string messageId, std::vector<JavaText::Text> fillIns, std::u16string trace,
                    std::string causeClassName = "")
        : rc(rc),
          className(std::move(className)),
          methodName(std::move(methodName)),
          fileName(std::move(fileName)),
          messageId(std::move(messageId)),
          fillIns(std::move(fillIns)),
          trace(std::move(trace)),
          causeClassName(std::move(causeClassName))
    {
    }

    int rc;
    std::u16string className;
    std::u16string methodName;
    std::u16string fileName;  // as the project names it, e.g. u"bridge/KOVNativePlugin.cpp"
    std::u16string messageId;
    std::vector<JavaText::Text> fillIns;  // nullopt array for none: pass {}
    std::u16string trace;
    std::string causeClassName;  // empty for none
};

// Tests that drive kovbridge through its natives, as the Java adapter does,
// with the test's own stand-in logger in the plug-in object's "ivLogger".
class BridgeTest : public JvmTest {
protected:
    using Properties = std::initializer_list<std::pair<std::u16string, std::u16string>>;

    void SetUp() override;

    // A plug-in object whose "ivLogger" holds the test's logger.
    jobject pluginObject() { return newPlugin(logger.object()); }

    // The natives called directly, on the test's thread, as the JVM calls them.
    jint initNativePlugin(jobject plugin, const JavaText::Text& library, const JavaText::Text& properties);
    // initNativePlugin of the echo plug-in with these properties, expected to succeed.
    void initEcho(jobject plugin, Properties properties = {});
    JavaText::Text invoke(jobject plugin, const JavaText::Text& requestType, const JavaText::Text& document,
                          const JavaText::Text& unread = u"");
    JavaText::Text getEvent(jobject plugin);

    // Fails the test unless a KOVJNINativeException is pending as expected;
    // takes it.
    void expectFailure(const ExpectedFailure& expected);

    // The fine records that the echo plug-in wrote: operation and what it received.
    std::vector<std::pair<std::u16string, std::u16string>> echoCalls() const;

    static std::u16string propertiesDocument(Properties properties);

    StandInLogger logger;

private:
    jstring javaText(const JavaText::Text& text);
};

std::u16string utf16(const icu::UnicodeString& s);
// The encoder document of the object, as the bridge returns it.
std::u16string documentOf(const KOVObject& object);
// The document with a lone surrogate after the first occurrence of the text,
// as a Java string may hold one; the encoder itself would write a reference.
std::u16string withALoneSurrogate(std::u16string document, const std::u16string& after);

// The setters of the Java exception, all called and in this order.
extern const std::vector<std::string> ALL_SETTERS;

}  // namespace kovtest

#endif
