#ifndef KOVMSCSEVENTPUBLISHER_H
#define KOVMSCSEVENTPUBLISHER_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVNativeEventPublisher.h"
#include "windows.h"
#include "clusapi.h"

// The cluster's change notifications as automation events: one notification
// port on the plug-in's cluster, and each getEventXML call turns at most one
// notification into an event document.
class KOVCLUSTER_API KOVMSCSEventPublisher : public KOVNativeEventPublisher {
public:
    // How long getEventXML waits for a notification.
    static constexpr DWORD POLL_MILLISECONDS = 2500;

    // Opens the notification port on the plug-in's cluster: KOVY0008E when
    // the plug-in has not been started, KOVZ0003E when the port cannot be had.
    KOVMSCSEventPublisher();
    // Closes the port. The last reference to the source goes only when no
    // poll holds one, so the port is never closed under a waiting poll.
    ~KOVMSCSEventPublisher();
    KOVMSCSEventPublisher(const KOVMSCSEventPublisher&) = delete;
    KOVMSCSEventPublisher& operator=(const KOVMSCSEventPublisher&) = delete;

    // Waits up to the poll time for one notification and returns the event
    // document made of it, or "" when none arrived or the source has been
    // terminated. A port that fails is traced once, and each failing poll
    // waits out its time, so that a poll loop never spins.
    // A notified object that is gone when it is read yields what its wrapper
    // publishes for it (nothing for a group or a resource) and no relations;
    // a wrapper that raises instead lets its exception leave, and the
    // notification is not reported again.
    icu::UnicodeString getEventXML();

    // Ends the source: every later poll answers "", and a waiting one answers
    // "" when its wait ends, dropping what it took. The port stays open until
    // the source is destroyed. Safe while another thread polls.
    void terminate() noexcept;

    // Ends the source for a successor that has no port yet: every later poll
    // answers "", while a poll that waits on the port now still reports what
    // it takes, as the successor's port will never see that change. Returns
    // once no poll waits on the port, so that every change from then on
    // either stays queued here or reaches the successor's port alone.
    void retire() noexcept;
    // Back in service after its successor could not be made. Nothing is lost:
    // the port kept every change since retire() queued.
    void resume() noexcept;

private:
    enum class State { LIVE, RETIRED, TERMINATED };

    // A poll's hold on the port while it waits there; refused once the source
    // has ended.
    class PortWait;

    // GetClusterNotify's answer; the name grows beyond the first buffer to
    // the size the cluster reports, and the same notification is then taken
    // without waiting.
    DWORD takeNotification(DWORD& change, std::u16string& name);
    // A failed GetClusterNotify: traced when the port starts failing, then
    // the poll waits until `deadline` or until the source ends.
    void waitOutFailure(DWORD result, std::chrono::steady_clock::time_point deadline);
    void setState(State next) noexcept;
    bool isTerminated();

    HCLUSTER hCluster;
    HCHANGE hChange;
    std::atomic<bool> failing;
    std::mutex stateMutex;
    std::condition_variable stateChanged;
    State state;
    int waitingPolls;
};

#endif
