#ifndef KOVJVM_EVENTPOLL_H
#define KOVJVM_EVENTPOLL_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "JavaObjects.h"

namespace kovjvm {

// The adapter's event poll on a Java thread of its own: initEventPublisherN,
// then getEventN again and again, each answer that is not empty queued
// (a failed poll as its exception's text), then terminateEventPublisherN.
class EventPoll {
public:
    explicit EventPoll(ObjectPtr plugin);
    ~EventPoll();
    EventPoll(const EventPoll&) = delete;
    EventPoll& operator=(const EventPoll&) = delete;

    // Starts the thread and waits until the event source exists; false (the
    // thread ended) when initEventPublisherN failed, with its text.
    bool start(std::string& failure);
    // Up to count answers, waiting at most the time for them all.
    std::deque<std::string> await(std::size_t count, std::chrono::milliseconds wait);
    // Ends the poll after the call in progress and closes the event source.
    void stop();

private:
    void run();
    bool poll(const char* method);

    ObjectPtr plugin;
    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> answers;
    bool started = false;
    bool stopping = false;
    std::string startFailure;
};

}  // namespace kovjvm

#endif
