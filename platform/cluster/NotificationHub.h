#ifndef NOTIFICATIONHUB_H
#define NOTIFICATIONHUB_H

#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "windef.h"

namespace clustersim {

struct Notification {
    DWORD_PTR key;
    DWORD change;  // one CLUSTER_CHANGE_* bit
    std::u16string name;
};

// The notification ports and what is queued in them. Every change of the
// cluster is posted here; each port keeps the changes that one of its
// registrations (filter and key) asked for, in the order they happened.
class NotificationHub {
public:
    void openPort(const void* port);
    // `source`: the cluster handle whose changes the registration reports.
    void addRegistration(const void* port, DWORD filter, DWORD_PTR key, const void* source);
    // A closed source handle reports CLUSTER_CHANGE_HANDLE_CLOSE once to each
    // registration on it that asks for it, and reports nothing after.
    void sourceClosed(const void* source, const std::u16string& name);
    void closePort(const void* port);
    void closeAllPorts();

    void post(DWORD change, const std::u16string& name);
    const Notification* front(const void* port) const;
    void pop(const void* port);

    // Signalled whenever a port gets a notification or closes.
    std::condition_variable& signal() { return signal_; }

private:
    struct Registration {
        DWORD filter;
        DWORD_PTR key;
        const void* source;
    };
    struct Port {
        std::vector<Registration> registrations;
        std::deque<Notification> queue;
    };
    std::map<const void*, Port> ports_;
    std::condition_variable signal_;
};

}  // namespace clustersim

#endif
