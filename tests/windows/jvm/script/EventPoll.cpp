#include "EventPoll.h"

#include "JavaCalls.h"
#include "StandinVM.h"
#include "Transcript.h"

namespace kovjvm {

EventPoll::EventPoll(ObjectPtr plugin) : plugin(std::move(plugin)) {}

EventPoll::~EventPoll() { stop(); }

bool EventPoll::start(std::string& failure) {
    thread = std::thread(&EventPoll::run, this);
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return started; });
    failure = startFailure;
    return failure.empty();
}

std::deque<std::string> EventPoll::await(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait_for(guard, wait, [this, count] { return answers.size() >= count; });
    std::deque<std::string> taken;
    while (!answers.empty() && taken.size() < count) {
        taken.push_back(answers.front());
        answers.pop_front();
    }
    return taken;
}

void EventPoll::stop() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    if (thread.joinable()) {
        thread.join();
    }
}

// One call of a native of the plug-in; false when it raised an exception.
bool EventPoll::poll(const char* method) {
    JavaThread& self = *JavaThread::current();
    const std::string signature = std::string(method) == "getEventN" ? "()Ljava/lang/String;" : "()V";
    const Value answer = invoke(self, *plugin->type->findMethod(method, signature, false), plugin, {});
    std::string text;
    if (self.pending()) {
        text = "exception " + describe(self.pending());
        self.clearPending();
    } else if (answer.object && !static_cast<const JavaString&>(*answer.object).text.empty()) {
        text = Transcript::text(answer.object);
    }
    std::lock_guard<std::mutex> guard(lock);
    if (std::string(method) == "initEventPublisherN") {
        started = true;
        startFailure = text;
    } else if (!text.empty()) {
        answers.push_back(text);
    }
    changed.notify_all();
    return text.compare(0, 9, "exception") != 0;
}

void EventPoll::run() {
    StandinVM& vm = StandinVM::instance();
    vm.attach("kov-event-poll", true);
    if (poll("initEventPublisherN")) {
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (stopping) {
                    break;
                }
            }
            if (!poll("getEventN")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));  // no busy loop on a failing poll
            }
        }
        poll("terminateEventPublisherN");
    }
    vm.detach();
}

}  // namespace kovjvm
