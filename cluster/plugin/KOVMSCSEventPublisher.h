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
    // "" when its wait ends. The port stays open until the source is
    // destroyed. Safe while another thread polls.
    void terminate() noexcept;

private:
    // GetClusterNotify's answer; the name grows beyond the first buffer to
    // the size the cluster reports, and the same notification is then taken
    // without waiting.
    DWORD takeNotification(DWORD& change, std::u16string& name);
    // A failed GetClusterNotify: traced when the port starts failing, then
    // the poll waits until `deadline` or until the source is terminated.
    void waitOutFailure(DWORD result, std::chrono::steady_clock::time_point deadline);

    HCLUSTER hCluster;
    HCHANGE hChange;
    std::atomic<bool> terminated;
    std::atomic<bool> failing;
    std::mutex terminationMutex;
    std::condition_variable terminationSignal;
};

#endif
