#ifndef KOVMSCSEVENTSOURCESLOT_H
#define KOVMSCSEVENTSOURCESLOT_H

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <unicode/unistr.h>

#include "KOVMSCSEventPublisher.h"

// Where the plug-in keeps its event source. The Java adapter polls on a
// thread of its own while other threads create and delete the source, so a
// poll holds its own reference for the whole call: a source deleted under a
// waiting poll is terminated, and whoever lets go of it last, the poll or the
// slot, destroys it and so closes its port. Internal to the library.
class KOVMSCSEventSourceSlot {
public:
    explicit KOVMSCSEventSourceSlot(std::chrono::milliseconds idleWait);
    KOVMSCSEventSourceSlot(const KOVMSCSEventSourceSlot&) = delete;
    KOVMSCSEventSourceSlot& operator=(const KOVMSCSEventSourceSlot&) = delete;

    // Takes the new source; the one it replaces is terminated.
    void replace(std::shared_ptr<KOVMSCSEventPublisher> source);
    // Forgets the source, terminating it; nothing happens without one.
    void clear();

    // The source's next event document. Without a source there is nothing to
    // wait for: the call waits the idle time (or until a source is created)
    // and answers "", so that a poll loop never spins.
    icu::UnicodeString getEventXML() const;

private:
    std::shared_ptr<KOVMSCSEventPublisher> exchange(std::shared_ptr<KOVMSCSEventPublisher> source);

    const std::chrono::milliseconds idleWait;
    mutable std::mutex mutex;
    mutable std::condition_variable sourceChanged;
    std::shared_ptr<KOVMSCSEventPublisher> current;
};

#endif
