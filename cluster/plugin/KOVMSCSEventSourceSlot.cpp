/*
 * Lets polling threads share one event source while other threads swap it. Replacing and clearing
 * take turns on `replacing`, while `current` is read and changed only under `mutex`, so a poll
 * never blocks on a running factory. Each exchange wakes the idle polls.
 */
#include "KOVMSCSEventSourceSlot.h"

#include <utility>

using icu::UnicodeString;

KOVMSCSEventSourceSlot::KOVMSCSEventSourceSlot(std::chrono::milliseconds wait) : idleWait(wait) {}

void KOVMSCSEventSourceSlot::replace(const Factory& makeSource)
{
    const std::lock_guard<std::mutex> one(replacing);
    std::shared_ptr<KOVMSCSEventPublisher> replaced = exchange(nullptr);
    if (replaced) {
        replaced->retire();
    }
    try {
        exchange(makeSource());
    } catch (...) {
        // The old source resumes before polls can see it again; without one, the slot stays empty.
        if (replaced) {
            replaced->resume();
            exchange(std::move(replaced));
        }
        throw;
    }
}

void KOVMSCSEventSourceSlot::clear()
{
    const std::lock_guard<std::mutex> one(replacing);
    const std::shared_ptr<KOVMSCSEventPublisher> cleared = exchange(nullptr);
    if (cleared) {
        cleared->terminate();
    }
}

UnicodeString KOVMSCSEventSourceSlot::getEventXML() const
{
    std::shared_ptr<KOVMSCSEventPublisher> source;
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!current) {
            sourceChanged.wait_for(lock, idleWait, [this] { return current != nullptr; });
            // Empty even if a source arrived meanwhile; the next poll uses it.
            return UnicodeString();
        }
        source = current;
    }
    // Runs unlocked: a poll waiting here must not block exchange().
    return source->getEventXML();
}

std::shared_ptr<KOVMSCSEventPublisher> KOVMSCSEventSourceSlot::exchange(std::shared_ptr<KOVMSCSEventPublisher> source)
{
    std::shared_ptr<KOVMSCSEventPublisher> previous;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        previous = std::exchange(current, std::move(source));
    }
    sourceChanged.notify_all();
    return previous;
}
