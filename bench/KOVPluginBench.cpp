// The cluster plug-in as the Java adapter uses it: how soon a change of the
// cluster reaches the event document of a poll that waits for it, and what
// the whole path of an enumeration through the JVM (JNI call, document
// decode, wrappers, encode, Java string) costs beside the same enumeration
// called in C++, on a simulated cluster of 10,000 resources.
#include <benchmark/benchmark.h>

#include <jni.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "ClusterSimulation.h"
#include "KOVEncoder.h"
#include "KOVFilterCriteriaList.h"
#include "KOVMSCSPlugin.h"
#include "KOVNativePluginFactory.h"
#include "StandInLogger.h"
#include "TestJvm.h"

using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;

namespace {

const char* const TYPES[] = {"Physical Disk", "IP Address", "Network Name", "Generic Service", "File Share"};

std::string numbered(const char* prefix, int number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s%05d", prefix, number);
    return text;
}

ClusterDescription benchCluster()
{
    ClusterDescription cluster;
    cluster.name = "BENCH";
    for (const char* type : TYPES) {
        cluster.addResourceType(type);
    }
    for (int node = 1; node <= 10; ++node) {
        cluster.addNode(numbered("N", node));
    }
    for (int group = 0; group < 1000; ++group) {
        cluster.addGroup(numbered("G", group), numbered("N", group % 10 + 1));
    }
    for (int resource = 0; resource < 10000; ++resource) {
        cluster.addResource(numbered("R", resource), numbered("G", resource / 10), TYPES[resource % 5]);
    }
    return cluster;
}

void fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

// The plug-in object of the Java side, started through the bridge on the
// cluster of 10,000 resources once per process.
class JavaSide {
public:
    static JavaSide& instance()
    {
        // Before the side's logger creates the JVM.
        [[maybe_unused]] static const bool chosen = chooseJvm();
        static JavaSide side;
        return side;
    }

    JNIEnv* env() const { return kovtest::TestJvm::instance().env(); }
    jobject plugin() const { return plugin_; }
    jmethodID invoke() const { return invoke_; }

private:
    // The adapter's production JVM runs without JNI checks; the tests'
    // checked JVM on request (KOV_BENCH_CHECK_JNI=1).
    static bool chooseJvm()
    {
        const bool checked = std::getenv("KOV_BENCH_CHECK_JNI") != nullptr;
        if (!checked) {
            kovtest::TestJvm::withoutJniChecks();
        }
        return checked;
    }

    JavaSide()
    {
        if (ClusterSimulation::installDescription(benchCluster()) != "") {
            fail("the bench cluster was refused");
        }
        kovtest::TestJvm& jvm = kovtest::TestJvm::instance();
        if (jvm.vm() == nullptr || jvm.loadLibrary(KOV_BENCH_BRIDGE_LIBRARY) != "") {
            fail("no JVM with the bridge: " + jvm.creationError());
        }
        JNIEnv* jni = env();
        jclass type = jni->FindClass("com/norvak/kov/nat/plugin/KOVNativePlugin");
        const jmethodID constructor =
            jni->GetMethodID(type, "<init>", "(Lcom/norvak/kov/nat/utils/KOVNativeLogger;)V");
        plugin_ = jni->NewGlobalRef(jni->NewObject(type, constructor, logger_.object()));
        invoke_ = jni->GetMethodID(type, "invokeNativePluginN",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        const jmethodID init = jni->GetMethodID(type, "initNativePluginN", "(Ljava/lang/String;Ljava/lang/String;)I");
        const std::string properties = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<java version=\"1.4.2\" class=\"java.beans.XMLDecoder\">\n"
                                       "<object class=\"com.norvak.kov.sdk.KOVPropertyList\">\n</object>\n</java>\n";
        if (jni->CallIntMethod(plugin_, init, jni->NewStringUTF("kovcluster"),
                               jni->NewStringUTF(properties.c_str())) != 0 ||
            jni->ExceptionCheck()) {
            fail("the cluster plug-in did not start");
        }
    }

    kovtest::StandInLogger logger_;
    jobject plugin_ = nullptr;
    jmethodID invoke_ = nullptr;
};

void BM_EnumResByFilter_CPlusPlus(benchmark::State& state)
{
    JavaSide::instance();
    const KOVMSCSPlugin& plugin = *KOVMSCSPlugin::getMSCSPlugin();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plugin.enumResByFilter(KOVFilterCriteriaList()));
    }
}

// The request document of an enumeration of every resource.
icu::UnicodeString everyResourceRequest()
{
    return KOVEncoder(KOVFilterCriteriaList()).getXMLString();
}

// What the native of the JVM path calls once the strings are converted:
// decode, enumeration, encode.
void BM_EnumResByFilter_Invoke(benchmark::State& state)
{
    JavaSide::instance();
    KOVNativePlugin& plugin = *KOVNativePluginFactory::getNativePluginFactory().getPluginImplementation();
    const icu::UnicodeString type(u"ENUMERATE_RESOURCE_BYFILTER");
    const icu::UnicodeString request = everyResourceRequest();
    int32_t length = 0;
    for (auto _ : state) {
        length = plugin.invoke(type, icu::UnicodeString(), request).length();
        benchmark::DoNotOptimize(length);
    }
    state.counters["document_chars"] = length;
}

void BM_EnumResByFilter_ThroughTheJvm(benchmark::State& state)
{
    const JavaSide& side = JavaSide::instance();
    JNIEnv* jni = side.env();
    std::string document;
    everyResourceRequest().toUTF8String(document);
    const jstring type = jni->NewStringUTF("ENUMERATE_RESOURCE_BYFILTER");
    const jstring unread = jni->NewStringUTF("");
    const jstring request = jni->NewStringUTF(document.c_str());
    for (auto _ : state) {
        jobject answer = jni->CallObjectMethod(side.plugin(), side.invoke(), type, unread, request);
        if (answer == nullptr || jni->ExceptionCheck()) {
            state.SkipWithError("the enumeration failed");
            jni->ExceptionDescribe();
            break;
        }
        benchmark::DoNotOptimize(jni->GetStringLength(static_cast<jstring>(answer)));
        jni->DeleteLocalRef(answer);
    }
}

// From a change of the cluster to the document of the poll that waited for it.
void BM_EventLatency(benchmark::State& state)
{
    JavaSide::instance();
    KOVMSCSPlugin& plugin = *KOVMSCSPlugin::getMSCSPlugin();
    plugin.initEventPublisher();
    int flip = 0;
    for (auto _ : state) {
        std::promise<void> waiting;
        auto poll = std::async(std::launch::async, [&plugin, &waiting] {
            waiting.set_value();
            const icu::UnicodeString document = plugin.getEventXML();
            return std::chrono::steady_clock::now();
        });
        waiting.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto changed = std::chrono::steady_clock::now();
        ClusterSimulation::setState(ObjectKind::Node, "N00001", flip++ % 2 == 0 ? ClusterNodePaused : ClusterNodeUp);
        const auto arrived = poll.get();
        state.SetIterationTime(std::chrono::duration<double>(arrived - changed).count());
    }
    plugin.termEventPublisher();
}

} // namespace

BENCHMARK(BM_EnumResByFilter_CPlusPlus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumResByFilter_Invoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumResByFilter_ThroughTheJvm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventLatency)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
