// The main classes that the service host and the tests start (slash form):
//   com/norvak/kov/test/standin/ServiceMain       runs the script, then waits for System.exit
//   com/norvak/kov/test/standin/ScriptMain        runs the script and returns (throws when it failed)
//   com/norvak/kov/test/standin/ThrowingMain      throws at once
//   com/norvak/kov/test/standin/LateThrowingMain  throws after running a few seconds
//   com/norvak/kov/test/standin/ExitingMain       calls System.exit(3)
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "JavaCalls.h"
#include "RecordFile.h"
#include "ScriptRunner.h"
#include "StandinPlatform.h"
#include "StandinSettings.h"
#include "StandinVM.h"
#include "Transcript.h"

namespace kovjvm {

namespace {

const char* const PACKAGE = "com/norvak/kov/test/standin/";
const char* const MAIN = "([Ljava/lang/String;)V";

// A setting of standin.properties, or the system property "kov.standin.<key>"
// when the options give one.
std::string setting(const std::string& key, const std::string& fallback) {
    const std::string given = StandinVM::instance().property("kov.standin." + key);
    return given.empty() ? StandinSettings::instance().get(key, fallback) : given;
}

void recordMain(const std::string& name, const Arguments& arguments) {
    RecordFile::write("main-class", name);
    const auto* array = dynamic_cast<const JavaArray*>(arguments[0].object.get());
    for (std::size_t i = 0; array != nullptr && i < array->elements.size(); ++i) {
        RecordFile::write("main-arg", textOf(array->elements[i]));
    }
}

// The script's run; its result in the record: "passed", or "failed: " and why.
std::string runScript(JavaThread& thread) {
    const std::string folder = StandinSettings::instance().folder() + fileSeparator();
    Transcript::open(setting("transcript", folder + "transcript.txt"));
    const std::string fault = ScriptRunner(thread).run(setting("script", folder + "script.txt"));
    RecordFile::write("script-result", fault.empty() ? "passed" : "failed: " + fault);
    return fault;
}

void defineMain(StandinVM& vm, const std::string& name, MethodBody body) {
    const std::string className = PACKAGE + name;
    vm.define(className, "java/lang/Object")
        .staticMethod("main", MAIN,
                      [className, body](JavaThread& thread, const ObjectPtr& self, const Arguments& a, Value& r) {
                          recordMain(className, a);
                          body(thread, self, a, r);
                      });
}

int lateThrowSeconds() { return std::atoi(setting("late-throw-seconds", "5").c_str()); }

}  // namespace

void defineMainClasses(StandinVM& vm) {
    defineMain(vm, "ServiceMain", [](JavaThread& thread, const ObjectPtr&, const Arguments&, Value&) {
        runScript(thread);
        // The adapter runs until the host's stop ends the process through System.exit.
        std::mutex lock;
        std::condition_variable never;
        std::unique_lock<std::mutex> guard(lock);
        never.wait(guard, [] { return false; });
    });
    defineMain(vm, "ScriptMain", [](JavaThread& thread, const ObjectPtr&, const Arguments&, Value&) {
        const std::string fault = runScript(thread);
        if (!fault.empty()) {
            thread.raise("java/lang/IllegalStateException", "the script failed: " + fault);
        }
    });
    defineMain(vm, "ThrowingMain", [](JavaThread& thread, const ObjectPtr&, const Arguments&, Value&) {
        thread.raise("java/lang/IllegalStateException", std::string("the adapter failed at its start"));
    });
    defineMain(vm, "LateThrowingMain", [](JavaThread& thread, const ObjectPtr&, const Arguments&, Value&) {
        const int seconds = lateThrowSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        thread.raise("java/lang/IllegalStateException",
                     "the adapter failed after running " + std::to_string(seconds) + " s");
    });
    defineMain(vm, "ExitingMain", [&vm](JavaThread&, const ObjectPtr&, const Arguments&, Value&) { vm.exit(3); });
}

}  // namespace kovjvm
