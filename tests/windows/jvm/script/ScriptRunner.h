#ifndef KOVJVM_SCRIPTRUNNER_H
#define KOVJVM_SCRIPTRUNNER_H

#include <memory>
#include <string>
#include <vector>

#include "EventPoll.h"
#include "JavaThread.h"

namespace kovjvm {

// Runs a script of native calls (the format is in this folder's README) as
// the adapter's Java side makes them, writing what each call got to the
// transcript.
class ScriptRunner {
public:
    explicit ScriptRunner(JavaThread& thread);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Empty when every line ran; otherwise what stopped the script.
    std::string run(const std::string& scriptPath);

private:
    struct Command {
        std::vector<std::string> words;
        std::u16string document;
        std::string line;
    };
    static std::vector<Command> parse(const std::string& scriptPath, std::string& fault);
    std::string execute(const Command& command);
    // A Java call on one of the objects; its answer or exception goes to the transcript.
    Value call(const ObjectPtr& object, const char* method, const char* signature, const Arguments& arguments);
    std::string eventsAwait(const Command& command);
    ObjectPtr text(const std::u16string& value) const;

    JavaThread& thread;
    ObjectPtr logger;
    ObjectPtr plugin;
    ObjectPtr validator;
    ObjectPtr wqd;
    std::unique_ptr<EventPoll> poll;
};

}  // namespace kovjvm

#endif
