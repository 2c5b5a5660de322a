/*
 * Keeps three lists of armed faults and answers, for a function and object name, which of them
 * applies. Failures and growths are used up as they strike, while outputs stay until clear.
 */
#include "FaultInjector.h"

#include <algorithm>

#include "Utf16Text.h"

namespace clustersim {
namespace {

// An empty wanted name stands for any object; otherwise case is ignored.
bool matches(const std::u16string& wanted, const std::u16string& actual) {
    return wanted.empty() || Utf16Text::equalNoCase(wanted, actual);
}

}  // namespace

void FaultInjector::addFailure(const std::string& function, unsigned nth, DWORD code, const std::u16string& object) {
    // A position of 0 is raised to 1, because seen is incremented before it is compared and would
    // never equal 0.
    failures_.push_back({function, object, std::max(nth, 1u), code, 0});
}

std::optional<DWORD> FaultInjector::check(const char* function, const std::u16string& object) {
    std::optional<DWORD> due;
    for (Failure& failure : failures_) {
        if (failure.function != function || !matches(failure.object, object)) continue;
        // The loop goes on after a hit so that the other failures count this call too. If two fall
        // due together, the first one armed supplies the code and both are spent.
        if (++failure.seen == failure.nth && !due) due = failure.code;
    }
    failures_.erase(std::remove_if(failures_.begin(), failures_.end(),
                                   [](const Failure& failure) { return failure.seen >= failure.nth; }),
                    failures_.end());
    return due;
}

void FaultInjector::addGrowth(ObjectKind kind, const std::u16string& object, bool privateList, DWORD bytes,
                              unsigned times) {
    if (times > 0) growths_.push_back({kind, object, privateList, bytes, times});
}

std::optional<DWORD> FaultInjector::takeGrowth(ObjectKind kind, const std::u16string& object, bool privateList) {
    for (auto growth = growths_.begin(); growth != growths_.end(); ++growth) {
        if (growth->kind != kind || growth->privateList != privateList || !matches(growth->object, object)) continue;
        // Copied first, since the erase below invalidates the iterator.
        const DWORD bytes = growth->bytes;
        if (--growth->remaining == 0) growths_.erase(growth);
        return bytes;
    }
    return std::nullopt;
}

void FaultInjector::setOutput(const std::string& function, const std::u16string& object,
                              const std::vector<uint8_t>& bytes) {
    outputs_.push_back({function, object, bytes});
}

const std::vector<uint8_t>* FaultInjector::output(const char* function, const std::u16string& object) const {
    // Searched from the newest, so a later setting overrides an earlier one. The pointer returned
    // is good until the next setOutput or clear.
    for (auto output = outputs_.rbegin(); output != outputs_.rend(); ++output) {
        if (output->function == function && matches(output->object, object)) return &output->bytes;
    }
    return nullptr;
}

void FaultInjector::clear() {
    failures_.clear();
    growths_.clear();
    outputs_.clear();
}

}  // namespace clustersim
