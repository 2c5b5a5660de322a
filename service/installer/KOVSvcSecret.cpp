#include "KOVSvcSecret.h"

bool readSecretLine(std::FILE* input, KOVSvcSecret<char>& line) {
    std::setvbuf(input, nullptr, _IONBF, 0);
    line.wipe();
    bool lineRead = false;
    for (int c = std::fgetc(input); c != EOF; c = std::fgetc(input)) {
        lineRead = true;
        if (c == '\n') {
            break;
        }
        line.append(static_cast<char>(c));
    }
    if (line.last() == '\r') {
        line.removeLast();
    }
    return lineRead;
}
