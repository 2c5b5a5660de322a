// Sleep of the kernel stand-in, with the wait scale that tests set.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "windows.h"

namespace {

double readScale() {
    const char* text = std::getenv("KOV_SLEEP_SCALE");
    if (text == nullptr || *text == '\0') {
        return 1.0;
    }
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    return (*end == '\0' && scale >= 0.0) ? scale : 1.0;
}

double sleepScale() {
    static const double scale = readScale();
    return scale;
}

}  // namespace

void WINAPI Sleep(DWORD dwMilliseconds) {
    const auto wait = std::chrono::duration<double, std::milli>(dwMilliseconds * sleepScale());
    std::this_thread::sleep_for(wait);
}
