#ifndef KOVMSCSEVENTPUBLISHER_H
#define KOVMSCSEVENTPUBLISHER_H

#include <atomic>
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
    // Closes the port unless closePort did.
    ~KOVMSCSEventPublisher();
    KOVMSCSEventPublisher(const KOVMSCSEventPublisher&) = delete;
    KOVMSCSEventPublisher& operator=(const KOVMSCSEventPublisher&) = delete;

    // Waits up to the poll time for one notification and returns the event
    // document made of it, or "" when none arrived or the port is closed.
    // A notified object that is gone when it is read raises the wrapper's
    // exception; the notification is not reported again.
    icu::UnicodeString getEventXML();

    // Closes the port once; a getEventXML waiting on it returns "" at once,
    // and every later one too. Safe while another thread waits.
    void closePort() noexcept;

private:
    // GetClusterNotify's answer; the name grows beyond the first buffer to
    // the size the cluster reports, and the same notification is then taken
    // without waiting.
    DWORD takeNotification(HCHANGE port, DWORD& change, std::u16string& name);

    HCLUSTER hCluster;
    std::atomic<HCHANGE> hChange;
};

#endif
