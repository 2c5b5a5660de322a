/*
 * Sorts cluster changes into one queue per port and wakes waiting threads through a shared
 * condition variable. Readers look at the front entry and pop it as a separate step.
 */
#include "NotificationHub.h"

#include "clusapi.h"

namespace clustersim {

// The index operator creates an empty port, or leaves an existing one as it is.
void NotificationHub::openPort(const void* port) { ports_[port]; }

void NotificationHub::addRegistration(const void* port, DWORD filter, DWORD_PTR key, const void* source) {
    ports_[port].registrations.push_back({filter, key, source});
}

void NotificationHub::sourceClosed(const void* source, const std::u16string& name) {
    for (auto& entry : ports_) {
        auto& registrations = entry.second.registrations;
        for (auto registration = registrations.begin(); registration != registrations.end();) {
            if (registration->source != source) {
                ++registration;
                continue;
            }
            // Queued before the registration is erased, because its key is still needed. A port
            // with two such registrations on this source gets two entries.
            if (registration->filter & CLUSTER_CHANGE_HANDLE_CLOSE) {
                entry.second.queue.push_back({registration->key, CLUSTER_CHANGE_HANDLE_CLOSE, name});
            }
            registration = registrations.erase(registration);
        }
    }
    signal_.notify_all();
}

void NotificationHub::closePort(const void* port) {
    ports_.erase(port);
    // Waiters must wake to notice the closing. front returns nullptr for a closed port just as for
    // an empty one, so it cannot tell them which it was.
    signal_.notify_all();
}

void NotificationHub::closeAllPorts() {
    ports_.clear();
    signal_.notify_all();
}

void NotificationHub::post(DWORD change, const std::u16string& name) {
    bool queued = false;
    for (auto& entry : ports_) {
        for (const Registration& registration : entry.second.registrations) {
            if ((registration.filter & change) == 0) continue;
            entry.second.queue.push_back({registration.key, change, name});
            queued = true;
            break;  // one notification per port, with the first matching key
        }
    }
    if (queued) signal_.notify_all();
}

// The pointer leads into the queue and must not be used after pop or after the port closes.
const Notification* NotificationHub::front(const void* port) const {
    const auto found = ports_.find(port);
    if (found == ports_.end() || found->second.queue.empty()) return nullptr;
    return &found->second.queue.front();
}

void NotificationHub::pop(const void* port) {
    const auto found = ports_.find(port);
    if (found != ports_.end() && !found->second.queue.empty()) found->second.queue.pop_front();
}

}  // namespace clustersim
