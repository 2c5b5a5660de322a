/*
 * Appends calls to a bounded log and counts them by exact function name and case-blind object
 * name, where an empty object name matches any entry.
 */
#include "CallLog.h"

#include "Utf16Text.h"

namespace clustersim {

void CallLog::add(const char* function, const std::u16string& object) {
    // The oldest entry goes first, so the size stays within capacity.
    if (entries_.size() == capacity) entries_.pop_front();
    entries_.push_back({function, Utf16Text::toUtf8(object)});
}

std::size_t CallLog::count(const std::string& function, const std::string& object) const {
    std::size_t calls = 0;
    for (const CallRecord& entry : entries_) {
        const bool sameObject =
            object.empty() || Utf16Text::equalNoCase(Utf16Text::fromUtf8(entry.object), Utf16Text::fromUtf8(object));
        calls += entry.function == function && sameObject ? 1 : 0;
    }
    return calls;
}

}  // namespace clustersim
