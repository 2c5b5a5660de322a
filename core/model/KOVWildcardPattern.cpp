#include "KOVWildcardPattern.h"

#include <chrono>
#include <vector>

#include <unicode/regex.h>
#include <unicode/utf16.h>

using icu::UnicodeString;

namespace {

const UChar WILDCARD = u'*';

// The characters with a meaning of their own in an ICU regular expression
// without flags, beside the wildcard.
const UnicodeString REGEX_SYNTAX(u"\\^$.|?+()[]{}");

// The characters that ".*" does not run across without UREGEX_DOTALL.
bool isLineEnd(UChar c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Literal apart from its wildcards, and free of lone surrogates: ICU compares
// a lone surrogate of the pattern with single code units of the text, so it
// can match half of a pair, which the direct match below does not model.
bool isLiteral(const UnicodeString& value)
{
    for (int32_t i = 0; i < value.length(); ++i) {
        const UChar c = value.charAt(i);
        if (REGEX_SYNTAX.indexOf(c) >= 0) {
            return false;
        }
        if (U16_IS_LEAD(c) && i + 1 < value.length() && U16_IS_TRAIL(value.charAt(i + 1))) {
            ++i;
        } else if (U16_IS_SURROGATE(c)) {
            return false;
        }
    }
    return true;
}

std::vector<UnicodeString> splitAtWildcards(const UnicodeString& value)
{
    std::vector<UnicodeString> pieces;
    int32_t start = 0;
    for (int32_t star = value.indexOf(WILDCARD); star >= 0; star = value.indexOf(WILDCARD, start)) {
        pieces.emplace_back(value, start, star - start);
        start = star + 1;
    }
    pieces.emplace_back(value, start);
    return pieces;
}

// The first line end at or after a position of the text, or its length. The
// positions asked for never decrease, so the text is scanned once.
class LineEndFinder {
public:
    explicit LineEndFinder(const UnicodeString& text) : text(text), next(-1)
    {
    }

    int32_t firstFrom(int32_t position)
    {
        if (next < position) {
            next = position;
            while (next < text.length() && !isLineEnd(text.charAt(next))) {
                ++next;
            }
        }
        return next;
    }

private:
    const UnicodeString& text;
    int32_t next;
};

// The leftmost start s, from <= s <= latestStart, of the piece inside
// text[from, end), or -1: a Knuth-Morris-Pratt scan, linear in both.
int32_t findPiece(const UnicodeString& text, const UnicodeString& piece, int32_t from, int32_t end,
                  int32_t latestStart)
{
    std::vector<int32_t> border(static_cast<std::size_t>(piece.length()), 0);
    for (int32_t i = 1, length = 0; i < piece.length(); ++i) {
        while (length > 0 && piece.charAt(i) != piece.charAt(length)) {
            length = border[static_cast<std::size_t>(length - 1)];
        }
        if (piece.charAt(i) == piece.charAt(length)) {
            ++length;
        }
        border[static_cast<std::size_t>(i)] = length;
    }
    int32_t matched = 0;
    for (int32_t i = from; i < end; ++i) {
        while (matched > 0 && text.charAt(i) != piece.charAt(matched)) {
            matched = border[static_cast<std::size_t>(matched - 1)];
        }
        if (text.charAt(i) == piece.charAt(matched)) {
            ++matched;
        }
        const int32_t start = i + 1 - matched;
        if (start > latestStart) {
            return -1;
        }
        if (matched == piece.length()) {
            return start;
        }
    }
    return -1;
}

// Each "*" stands for any run of characters; every other character keeps its
// meaning in an ICU regular expression.
UnicodeString regexPattern(const UnicodeString& value)
{
    UnicodeString pattern(value);
    pattern.findAndReplace(UnicodeString(WILDCARD), u".*");
    return pattern;
}

// ICU calls this every few thousand steps of a match; false stops the match.
UBool beforeDeadline(const void* context, int32_t)
{
    return std::chrono::steady_clock::now() < *static_cast<const std::chrono::steady_clock::time_point*>(context);
}

} // namespace

KOVWildcardPattern::KOVWildcardPattern(const UnicodeString& value) : value(value), literal(isLiteral(value))
{
}

bool KOVWildcardPattern::matches(const UnicodeString& text) const
{
    return literal ? matchesLiterally(text) : matchesWithRegex(text);
}

// The text must begin with the part before the first "*" and end with the
// part after the last; the parts between are placed leftmost, in order, and
// no run that a "*" covers may hold a line end. Leftmost placement is safe: a
// part without a line end placed later only shortens what follows, and a part
// holding one has only one place from which the runs around it stay on one
// line.
bool KOVWildcardPattern::matchesLiterally(const UnicodeString& text) const
{
    const std::vector<UnicodeString> pieces = splitAtWildcards(value);
    const UnicodeString& first = pieces.front();
    const UnicodeString& last = pieces.back();
    if (text.length() < first.length() + last.length() || !text.startsWith(first) || !text.endsWith(last)) {
        return false;
    }
    const int32_t end = text.length() - last.length();
    LineEndFinder lineEnds(text);
    int32_t position = first.length();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const UnicodeString& piece = pieces[i];
        if (piece.isEmpty()) {
            continue;
        }
        const int32_t start = findPiece(text, piece, position, end, lineEnds.firstFrom(position));
        if (start < 0) {
            return false;
        }
        position = start + piece.length();
    }
    return lineEnds.firstFrom(position) >= end;
}

bool KOVWildcardPattern::matchesWithRegex(const UnicodeString& text) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(regexPattern(value), text, 0, status);
    const std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MILLISECONDS);
    matcher.setMatchCallback(beforeDeadline, &deadline, status);
    if (U_FAILURE(status)) {
        return false;
    }
    const bool matched = matcher.matches(status);
    return U_SUCCESS(status) && matched;
}
