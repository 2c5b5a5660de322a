// Not a test of the bridge but of its leak check: a JVM test program that
// drives the native logger as the tests do and then loses one exception of
// the bridge. Its ctest entry passes only when LeakSanitizer, with the JVM
// test programs' options and suppressions, reports that loss.
#include <cstdio>

#include "KOVJNINativeException.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "StandInLogger.h"
#include "TestJvm.h"

namespace {

__attribute__((noinline)) void leakOnPurpose(JNIEnv* env)
{
    const KOVNativeException failure("KOVLeakCheckProbeN", "leakOnPurpose", __FILE__, __LINE__, u"lost", 4012,
                                     u"p", u"c", u"KOVY0008E", {u"lost"});
    new KOVJNINativeException(env, failure);
}

}  // namespace

int main()
{
    kovtest::TestJvm& jvm = kovtest::TestJvm::instance();
    if (jvm.vm() == nullptr) {
        std::fprintf(stderr, "%s\n", jvm.creationError().c_str());
        return 2;
    }
    kovtest::StandInLogger logger;
    KOVNativeLogger::initNativeLogger(jvm.env(), logger.object());
    KOVNativeLogger::getNativeLogger().fine("KOVLeakCheckProbeN", "main", "before the leak");
    leakOnPurpose(jvm.env());
    return 0;
}
