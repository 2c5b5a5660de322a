#ifndef KOVWILDCARDPATTERN_H
#define KOVWILDCARDPATTERN_H

#include <unicode/unistr.h>

// A filter value holding "*", as a pattern over whole texts: each "*" is ".*"
// of an ICU regular expression without flags (any run of characters but line
// ends), and every other character keeps its regular-expression meaning.
//
// A value whose other characters are all literal is matched directly, in time
// linear in the text, with the answer ICU would give. Any other value goes to
// ICU; since filter values come from outside, such a match gives up (and
// matches nothing) once it has run for a fixed wall-clock time, so that a
// pattern that backtracks without end cannot hold the caller's thread.
// Internal to kovcore.
class KOVWildcardPattern {
public:
    explicit KOVWildcardPattern(const icu::UnicodeString& value);

    // Whether the whole text matches. A pattern ICU rejects matches nothing.
    bool matches(const icu::UnicodeString& text) const;

    // How long an ICU match may run before it gives up.
    static constexpr int TIME_LIMIT_MILLISECONDS = 500;

private:
    bool matchesLiterally(const icu::UnicodeString& text) const;
    bool matchesWithRegex(const icu::UnicodeString& text) const;

    const icu::UnicodeString& value;
    bool literal;
};

#endif
