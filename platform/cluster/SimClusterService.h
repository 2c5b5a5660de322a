#ifndef SIMCLUSTERSERVICE_H
#define SIMCLUSTERSERVICE_H

#include <memory>
#include <mutex>
#include <string>

#include "CallLog.h"
#include "ClusterDescription.h"
#include "FaultInjector.h"
#include "HandleRegistry.h"
#include "NotificationHub.h"
#include "SimCluster.h"

namespace clustersim {

// The process-wide simulated cluster service: the cluster, the open handles,
// the armed faults and the call log, all behind one mutex. Every cluster API
// call and every test control holds the lock for its whole run.
class SimClusterService {
public:
    static SimClusterService& instance();

    std::unique_lock<std::mutex> lock();

    // The rest is called with the lock held.

    // The cluster, loaded from the default description on first use;
    // nullptr while no description has loaded.
    SimCluster* cluster();
    const std::string& lastLoadError() const { return loadError_; }

    // Each replaces the cluster and returns "", or leaves no cluster and
    // returns the fault, prefixed with the description's source.
    std::string install(const ClusterDescription& description, const std::string& source);
    std::string installText(const std::string& json, const std::string& source);
    std::string loadFile(const std::string& path);

    HandleRegistry& handles() { return handles_; }
    NotificationHub& notifications() { return notifications_; }
    ObjectId& lastObjectId() { return lastObjectId_; }
    FaultInjector& faults() { return faults_; }
    CallLog& log() { return log_; }

private:
    SimClusterService() = default;
    // Builds the cluster from what `describe` returns; any exception on the
    // way is the description's fault and leaves no cluster.
    template <class Describe>
    std::string load(const std::string& source, Describe describe);

    std::mutex mutex_;
    std::unique_ptr<SimCluster> cluster_;
    bool loadAttempted_ = false;
    std::string loadError_;
    ObjectId lastObjectId_ = noObject;
    HandleRegistry handles_;
    NotificationHub notifications_;
    FaultInjector faults_;
    CallLog log_;
};

}  // namespace clustersim

#endif
