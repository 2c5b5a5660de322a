#include "ScriptRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AdapterClasses.h"
#include "JavaCalls.h"
#include "NativeLibraries.h"
#include "StandinVM.h"
#include "Transcript.h"

namespace kovjvm {

namespace {

const char* const TEXT3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)";

// The commands that take a document: the lines after them up to a line ".".
bool takesDocument(const std::string& word) { return word == "start" || word == "invoke"; }

std::u16string fromUtf8(const std::string& text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            result += static_cast<char16_t>(c);
        }
    }
    return result;
}

// A word of a command as a text: "-" is the empty text, "\uXXXX" one UTF-16
// unit, "\s" a blank, "\\" a backslash, "\(N)" makes the unit before stand N times.
std::u16string unescape(const std::string& word) {
    if (word == "-") {
        return u"";
    }
    std::u16string result;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '\\' || i + 1 >= word.size()) {
            const std::size_t start = i;
            while (i + 1 < word.size() && word[i + 1] != '\\') {
                ++i;
            }
            result += fromUtf8(word.substr(start, i - start + 1));
        } else if (word[i + 1] == 'u') {
            result += static_cast<char16_t>(std::strtoul(word.substr(i + 2, 4).c_str(), nullptr, 16));
            i += 5;
        } else if (word[i + 1] == '(') {
            const std::size_t end = word.find(')', i);
            const std::size_t total = std::strtoul(word.substr(i + 2, end - i - 2).c_str(), nullptr, 10);
            if (!result.empty() && total > 1) {
                result.append(total - 1, result.back());
            }
            i = end;
        } else {
            result += word[i + 1] == 's' ? u' ' : static_cast<char16_t>(word[i + 1]);
            ++i;
        }
    }
    return result;
}

}  // namespace

ScriptRunner::ScriptRunner(JavaThread& thread) : thread(thread) {
    StandinVM& vm = StandinVM::instance();
    logger = vm.classNamed("com/norvak/kov/nat/utils/KOVNativeLogger").instantiate();
    plugin = vm.classNamed("com/norvak/kov/nat/plugin/KOVNativePlugin").instantiate();
    plugin->fields["ivLogger"].object = logger;
    validator = vm.classNamed("com/norvak/kov/utils/winauth/KOVUtilsWinUserValidator").instantiate();
    wqd = vm.classNamed("com/norvak/kestrin/svc/dirhub/WQD").instantiate();
}

ScriptRunner::~ScriptRunner() = default;

std::vector<ScriptRunner::Command> ScriptRunner::parse(const std::string& scriptPath, std::string& fault) {
    std::ifstream in(scriptPath);
    if (!in) {
        fault = "cannot read the script " + scriptPath;
        return {};
    }
    std::vector<Command> commands;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        Command command;
        command.line = line;
        for (std::string word; words >> word;) {
            command.words.push_back(word);
        }
        if (command.words.empty() || command.words[0][0] == '#') {
            continue;
        }
        std::string document;
        while (takesDocument(command.words[0]) && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line == ".") {
                break;
            }
            document += line + "\n";
        }
        command.document = fromUtf8(document);
        commands.push_back(command);
    }
    return commands;
}

std::string ScriptRunner::run(const std::string& scriptPath) {
    std::string fault;
    const std::vector<Command> commands = parse(scriptPath, fault);
    for (const Command& command : commands) {
        if (!fault.empty()) {
            break;
        }
        Transcript::line("step " + command.line);
        fault = execute(command);
        thread.clearPending();
    }
    if (poll) {
        poll->stop();
    }
    Transcript::line(fault.empty() ? "end" : "stopped: " + fault);
    Transcript::close();
    return fault;
}

ObjectPtr ScriptRunner::text(const std::u16string& value) const { return StandinVM::instance().newString(value); }

Value ScriptRunner::call(const ObjectPtr& object, const char* method, const char* signature,
                         const Arguments& arguments) {
    NativeFrame frame(thread);
    const Value answer = invoke(thread, *object->type->findMethod(method, signature, false), object, arguments);
    if (thread.pending()) {
        Transcript::exception(thread.pending());
        thread.clearPending();
    } else if (std::string(signature).back() == 'I') {
        Transcript::line("result " + std::to_string(answer.primitive.i));
    } else if (std::string(signature).back() == ';') {
        Transcript::line("answer " + Transcript::text(answer.object));
    }
    return answer;
}

std::string ScriptRunner::execute(const Command& command) {
    const std::vector<std::string>& w = command.words;
    const std::string& word = w[0];
    // The command's word i as a Java string.
    auto argument = [this, &w](std::size_t i) {
        Value value;
        value.object = text(unescape(w[i]));
        return value;
    };
    Value document;
    document.object = text(command.document);
    Value unread;
    unread.object = text(u"");
    if (word == "level" && w.size() == 2) {
        setLowestLoggableLevel(std::atoi(w[1].c_str()));
    } else if (word == "load" && w.size() == 2) {
        if (!NativeLibraries::load(thread, w[1])) {
            Transcript::exception(thread.pending());
            return "System.loadLibrary(\"" + w[1] + "\") failed: " + describe(thread.pending());
        }
    } else if (word == "start" && w.size() == 2) {
        call(plugin, "initNativePluginN", "(Ljava/lang/String;Ljava/lang/String;)I", {argument(1), document});
    } else if (word == "invoke" && w.size() == 2) {
        call(plugin, "invokeNativePluginN", (std::string(TEXT3) + "Ljava/lang/String;").c_str(),
             {argument(1), unread, document});
    } else if (word == "terminate") {
        call(plugin, "terminateNativePluginN", "()I", {});
    } else if (word == "events-start") {
        poll = std::make_unique<EventPoll>(plugin);
        std::string failure;
        if (!poll->start(failure)) {
            Transcript::line(failure);
            return "the event poll did not start";
        }
    } else if (word == "events-await" && w.size() == 3) {
        return eventsAwait(command);
    } else if (word == "events-stop" && poll) {
        poll->stop();
        poll.reset();
    } else if (word == "validate-user" && w.size() == 4) {
        call(validator, "validateUser", (std::string(TEXT3) + "I").c_str(), {argument(1), argument(2), argument(3)});
        call(validator, "getLastError", "()I", {});
    } else if (word == "program-files") {
        call(wqd, "getProgramFiles", "()Ljava/lang/String;", {});
    } else {
        return "unknown or malformed command: " + command.line;
    }
    return "";
}

std::string ScriptRunner::eventsAwait(const Command& command) {
    if (!poll) {
        return "events-await without events-start";
    }
    const std::size_t count = std::strtoul(command.words[1].c_str(), nullptr, 10);
    const auto wait = std::chrono::milliseconds(std::strtoul(command.words[2].c_str(), nullptr, 10) * 1000);
    const std::deque<std::string> events = poll->await(count, wait);
    for (const std::string& event : events) {
        Transcript::line("event " + event);
    }
    if (events.size() < count) {
        Transcript::line("events missing: " + std::to_string(count - events.size()));
    }
    return "";
}

}  // namespace kovjvm
