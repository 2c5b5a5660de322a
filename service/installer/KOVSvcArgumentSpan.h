#ifndef KOV_SERVICE_INSTALLER_KOVSVCARGUMENTSPAN_H
#define KOV_SERVICE_INSTALLER_KOVSVCARGUMENTSPAN_H

#include <cstddef>
#include <string>

// Where one argument stands in a Windows command line, split as
// CommandLineToArgvW and the C runtime split it: the program name runs to
// the first blank or tab, or from a leading quote to the next quote; the
// other arguments are separated by blanks and tabs outside quotes, 2n
// backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part, 2n+1 give n backslashes and a literal quote, a
// third quote in a row gives a literal quote, and backslashes elsewhere are
// themselves.
template <typename Char>
struct KOVSvcArgumentSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    // The argument as the split gives it, in room for the whole line, so
    // that it never grows and leaves no copy of a part behind.
    std::basic_string<Char> text;
    bool found = false;
};

template <typename Char>
KOVSvcArgumentSpan<Char> findArgumentSpan(const Char* commandLine, int index) {
    const auto blank = [](Char c) { return c == Char(' ') || c == Char('\t'); };
    const std::size_t lineLength = std::char_traits<Char>::length(commandLine);
    KOVSvcArgumentSpan<Char> span;
    span.text.reserve(lineLength);
    std::size_t at = 0;
    // The program name: no escapes.
    if (commandLine[at] == Char('"')) {
        ++at;
        while (commandLine[at] != Char(0) && commandLine[at] != Char('"')) {
            span.text += commandLine[at++];
        }
        if (commandLine[at] == Char('"')) {
            ++at;
        }
    } else {
        while (commandLine[at] != Char(0) && !blank(commandLine[at])) {
            span.text += commandLine[at++];
        }
    }
    span.end = at;
    span.found = true;
    for (int argument = 1; argument <= index; ++argument) {
        while (blank(commandLine[at])) {
            ++at;
        }
        span = KOVSvcArgumentSpan<Char>();
        span.text.reserve(lineLength);
        span.begin = at;
        if (commandLine[at] == Char(0)) {
            return span;
        }
        int quotes = 0;  // odd while inside a quoted part
        std::size_t backslashes = 0;
        while (commandLine[at] != Char(0) && !(quotes == 0 && blank(commandLine[at]))) {
            const Char c = commandLine[at++];
            if (c == Char('\\')) {
                ++backslashes;
                span.text += c;
                continue;
            }
            if (c != Char('"')) {
                backslashes = 0;
                span.text += c;
                continue;
            }
            span.text.erase(span.text.size() - backslashes / 2);
            if (backslashes % 2 == 1) {
                span.text.back() = Char('"');
            } else {
                ++quotes;
            }
            backslashes = 0;
            // Quotes that follow: every third one is a literal quote.
            while (commandLine[at] == Char('"')) {
                ++at;
                if (++quotes == 3) {
                    span.text += Char('"');
                    quotes = 0;
                }
            }
            if (quotes == 2) {
                quotes = 0;
            }
        }
        span.end = at;
        span.found = true;
    }
    return span;
}

#endif
