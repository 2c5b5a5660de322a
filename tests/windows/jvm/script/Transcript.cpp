#include "Transcript.h"

#include <cstdio>
#include <mutex>

#include "JavaCalls.h"
#include "ModifiedUtf8.h"

namespace kovjvm {

namespace {

std::mutex lock;
FILE* out = nullptr;

std::string fieldText(const JavaObject& object, const std::string& name) {
    auto found = object.fields.find(name);
    if (found == object.fields.end()) {
        return "unset";
    }
    return found->second.object ? Transcript::text(found->second.object) : std::to_string(found->second.primitive.i);
}

std::string fillIns(const JavaObject& object) {
    auto found = object.fields.find("fillIns");
    if (found == object.fields.end()) {
        return "unset";
    }
    const auto* array = dynamic_cast<const JavaArray*>(found->second.object.get());
    if (array == nullptr) {
        return "null";
    }
    std::string result = "[";
    for (std::size_t i = 0; i < array->elements.size(); ++i) {
        result += (i > 0 ? ", " : "") + Transcript::text(array->elements[i]);
    }
    return result + "]";
}

}  // namespace

void Transcript::open(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock);
    out = std::fopen(path.c_str(), "wb");
}

void Transcript::line(const std::string& text) {
    std::lock_guard<std::mutex> guard(lock);
    if (out != nullptr) {
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
    }
}

void Transcript::close() {
    std::lock_guard<std::mutex> guard(lock);
    if (out != nullptr) {
        std::fclose(out);
        out = nullptr;
    }
}

std::string Transcript::escape(const std::u16string& text) {
    std::u16string escaped;
    for (char16_t unit : text) {
        if (unit == u'\\') {
            escaped += u"\\\\";
        } else if (unit == u'\n') {
            escaped += u"\\n";
        } else if (unit == u'\r') {
            escaped += u"\\r";
        } else if (unit == u'\t') {
            escaped += u"\\t";
        } else if (unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(unit));
            escaped += std::u16string(hex, hex + 6);
        } else {
            escaped += unit;
        }
    }
    return toUtf8(escaped);
}

std::string Transcript::text(const ObjectPtr& string) {
    const auto* held = dynamic_cast<const JavaString*>(string.get());
    return held == nullptr ? std::string("null") : "\"" + escape(held->text) + "\"";
}

void Transcript::exception(const ObjectPtr& throwable) {
    const auto& held = static_cast<const JavaThrowable&>(*throwable);
    line("exception " + held.type->javaName() + " message=" + text(held.message));
    if (held.type->name() == "com/norvak/kov/nat/utils/KOVJNINativeException") {
        line("  rc=" + fieldText(held, "rc") + " class=" + fieldText(held, "className") +
             " method=" + fieldText(held, "methodName") + " file=" + fieldText(held, "fileName") +
             " line=" + fieldText(held, "lineNumber"));
        line("  package=" + fieldText(held, "messagePackage") + " messageClass=" + fieldText(held, "messageClass") +
             " id=" + fieldText(held, "messageId") + " fillIns=" + fillIns(held));
        std::string setters;
        for (const std::string& call : held.calls) {
            setters += (setters.empty() ? "" : ",") + call;
        }
        line("  setters=" + setters);
    }
    if (held.cause) {
        line("  cause " + held.cause->type->javaName() + " message=" +
             text(static_cast<const JavaThrowable&>(*held.cause).message));
    }
}

}  // namespace kovjvm
