#ifndef KOVMSCSEVENTSOURCESLOT_H
#define KOVMSCSEVENTSOURCESLOT_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <unicode/unistr.h>

#include "KOVMSCSEventPublisher.h"

// Where the plug-in keeps its event source. The Java adapter polls on a
// thread of its own while other threads create and delete the source, so a
// poll holds its own reference for the whole call: a source deleted under a
// waiting poll is terminated, and whoever lets go of it last, the poll or the
// slot, destroys it and so closes its port. Internal to the library.
//
// A replaced source ends before its successor's port is made, and a poll
// waiting on it still reports what it takes: every change then reaches one
// port alone, and is reported once unless it is still queued in the replaced
// port when that goes.
class KOVMSCSEventSourceSlot {
public:
    explicit KOVMSCSEventSourceSlot(std::chrono::milliseconds idleWait);
    KOVMSCSEventSourceSlot(const KOVMSCSEventSourceSlot&) = delete;
    KOVMSCSEventSourceSlot& operator=(const KOVMSCSEventSourceSlot&) = delete;

    using Factory = std::function<std::shared_ptr<KOVMSCSEventPublisher>()>;

    // Ends the current source, waits until no poll waits on its port (at most
    // the poll time), then takes the source that `makeSource` opens. When
    // that throws, the current source goes on as it was and the exception
    // passes on.
    void replace(const Factory& makeSource);
    // Forgets the source, terminating it; nothing happens without one.
    void clear();

    // The source's next event document. Without a source there is nothing to
    // wait for: the call waits the idle time (or until a source is created)
    // and answers "", so that a poll loop never spins.
    icu::UnicodeString getEventXML() const;

private:
    std::shared_ptr<KOVMSCSEventPublisher> exchange(std::shared_ptr<KOVMSCSEventPublisher> source);

    const std::chrono::milliseconds idleWait;
    // Keeps replacements and clearing one at a time.
    std::mutex replacing;
    mutable std::mutex mutex;
    mutable std::condition_variable sourceChanged;
    std::shared_ptr<KOVMSCSEventPublisher> current;
};

#endif
