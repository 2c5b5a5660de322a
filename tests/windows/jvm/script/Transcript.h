#ifndef KOVJVM_TRANSCRIPT_H
#define KOVJVM_TRANSCRIPT_H

#include <string>
#include <vector>

#include "JavaObjects.h"

namespace kovjvm {

// What a script run got, in the canonical form that the Java twin writes
// too: one line per fact, texts escaped so that each stays on its line.
class Transcript {
public:
    static void open(const std::string& path);
    static void line(const std::string& text);
    // Ends the transcript: what comes later (traces at the process's end) is not written.
    static void close();
    // The text with '\\', line ends and other control characters escaped.
    static std::string escape(const std::u16string& text);
    static std::string text(const ObjectPtr& string);
    // A thrown object: its class and message, and for the adapter's native
    // exception every field and the order of its setters; then its cause.
    static void exception(const ObjectPtr& throwable);
    // The name of the thread whose logger records are written.
    static const char* scriptThread() { return "main"; }
};

}  // namespace kovjvm

#endif
