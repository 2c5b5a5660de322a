#ifndef KOV_TESTS_CLUSTER_KOVMSCSLOGGEDFIXTURE_H
#define KOV_TESTS_CLUSTER_KOVMSCSLOGGEDFIXTURE_H

#include "JvmTest.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVNativeLogger.h"

namespace kovtest {

// The fixture cluster with the native logger bound to a stand-in Java logger
// that records what is loggable from `lowestLevel` up, from a clean start.
template <int lowestLevel>
class LoggedClusterTest : public ClusterWrapperTestOn<JvmTest> {
protected:
    void SetUp() override
    {
        ClusterWrapperTestOn<JvmTest>::SetUp();
        if (this->HasFatalFailure()) {
            return;
        }
        ASSERT_NE(logger.object(), nullptr);
        KOVNativeLogger::initNativeLogger(env(), logger.object());
        logger.setLevel(lowestLevel);
        logger.clear();
    }

    StandInLogger logger;
};

}  // namespace kovtest

#endif
