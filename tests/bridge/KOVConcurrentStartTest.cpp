// A process in which the event thread polls while another thread starts the
// plug-in: the factory's entry points are written by the one and read by the
// other. Run under the sanitizers (ThreadSanitizer by hand) to see races.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "BridgeTest.h"

namespace kovtest {
namespace {

class KOVConcurrentStartTest : public BridgeTest {};

// What the event thread saw of its polls.
struct Polls {
    std::atomic<int> refused{0};   // KOVY0008E: no plug-in bound yet
    std::atomic<int> answered{0};  // "": no event
    std::atomic<int> unexpected{0};
    std::atomic<bool> stop{false};  // the start failed: no answer will come
};

// Polls getEventN as the adapter's event thread does, until it has had this
// many answers or is stopped; a refusal after the first answer is unexpected.
void pollEvents(jobject pluginObject, int answers, Polls& polls)
{
    AttachedThread attached("kovtest-events");
    JNIEnv* env = attached.env();
    if (env == nullptr) {
        polls.unexpected = 1;
        return;
    }
    while (polls.answered < answers && !polls.stop) {
        if (env->PushLocalFrame(16) != JNI_OK) {
            polls.unexpected++;
            return;
        }
        const JavaText::Text event =
            JavaText::read(env, Java_com_norvak_kov_nat_plugin_KOVNativePlugin_getEventN(env, pluginObject));
        if (const std::optional<PendingJavaException> thrown = PendingJavaException::take(env)) {
            const bool unbound = thrown->native && thrown->native->messageId == u"KOVY0008E";
            (unbound && polls.answered == 0 ? polls.refused : polls.unexpected)++;
        } else {
            (event == u"" ? polls.answered : polls.unexpected)++;
        }
        env->PopLocalFrame(nullptr);
    }
}

TEST_F(KOVConcurrentStartTest, PollsWhileThePluginStartsSeeItUnboundOrBoundWhole)
{
    constexpr int answers = 200;
    jobject plugin = env()->NewGlobalRef(pluginObject());
    Polls polls;
    std::thread events(pollEvents, plugin, answers, std::ref(polls));
    while (polls.refused == 0 && polls.unexpected == 0) {
        std::this_thread::yield();
    }
    const jint started = initNativePlugin(plugin, IDLE_PLUGIN, propertiesDocument({}));
    polls.stop = started != 0;
    events.join();
    EXPECT_EQ(started, 0);
    expectNoPendingException();
    env()->DeleteGlobalRef(plugin);
    EXPECT_EQ(polls.unexpected, 0);
    EXPECT_GT(polls.refused, 0);
    EXPECT_EQ(polls.answered, answers);
}

}  // namespace
}  // namespace kovtest
