#ifndef KOV_TESTS_SUPPORT_STANDINLOGGER_H
#define KOV_TESTS_SUPPORT_STANDINLOGGER_H

#include <jni.h>

#include <string>
#include <vector>

#include "JavaText.h"

namespace kovtest {

// One call that the Java logger received.
struct LoggerCall {
    std::string method;  // "fine", "info", "isLoggable", ...
    // Class and method name, then the message (fine, finer, finest) or
    // package, class and id (config, info, warning, severe); the level for
    // isLoggable.
    std::vector<JavaText::Text> arguments;
    JavaText::TextArray fillIns;  // as passed; nullopt for null and for methods without
    std::string thread;           // the Java thread's name
};

// A com.norvak.kov.nat.utils.KOVNativeLogger stand-in object, held by a global
// reference. Every member works on the calling thread, which must be attached.
class StandInLogger {
public:
    StandInLogger();
    ~StandInLogger();
    StandInLogger(const StandInLogger&) = delete;
    StandInLogger& operator=(const StandInLogger&) = delete;

    // What the bridge is handed as the logger; null when creation failed.
    jobject object() const { return logger_; }

    // Levels below this one are not loggable; 8 turns off every level.
    void setLevel(int lowestLoggable);
    // The named logger method throws after recording its call; "" for none.
    void throwFrom(const std::string& method);
    void clear();

    // Every call in the order received, level queries included.
    std::vector<LoggerCall> calls() const;
    // The calls that send a record: calls() without the isLoggable queries.
    std::vector<LoggerCall> records() const;

private:
    void callVoid(const char* method, const char* signature, jvalue argument) const;

    jobject logger_ = nullptr;
};

}  // namespace kovtest

#endif
