/*
 * Holds one filter criterion and tests texts against its list of accepted values. Each public test
 * hands a small predicate to anyValueAccepts, which tries the values in turn, or to
 * firstValueAccepts, which looks at the front value only; both accept every text when the list is
 * empty. The match tests compare whole texts, while the isPrefix tests ask whether a text could
 * still grow into an accepted one. toString and toXML share writeProperties, so both forms get the
 * same fields in the same order.
 */
#include "KOVFilterCriteria.h"

#include "KOVBeanForm.h"
#include "KOVCommonConstants.h"
#include "KOVTextForm.h"
#include "KOVWildcardPattern.h"

using icu::UnicodeString;
using KOVCommonConstants::EMPTY_VALUE;

namespace {

constexpr std::int32_t TYPE_CODE = 6;

const UnicodeString WILDCARD(u"*");

bool isWildcard(const UnicodeString& value)
{
    return value == WILDCARD;
}

// The argument order matters: text is the beginning, value the longer string. With "AB" and "ABC"
// the result is true, the other way round it is false.
bool isPrefixOf(const UnicodeString& text, const UnicodeString& value)
{
    return value.startsWith(text);
}

// The cheap cases come first: a bare "*" accepts any text and a value without "*" needs an exact
// match. So "AB" never reaches KOVWildcardPattern, while "A*B" does.
bool matchWithWildcard(const UnicodeString& value, const UnicodeString& text)
{
    if (isWildcard(value)) {
        return true;
    }
    if (value.indexOf(WILDCARD) < 0) {
        return value == text;
    }
    return KOVWildcardPattern(value).matches(text);
}

// Could the text begin a string that the value matches? Judged on the part of
// the value before its first "*".
bool isPrefixWithWildcard(const UnicodeString& value, const UnicodeString& text)
{
    // An empty text begins every string, so it passes even against an empty value; this check has
    // to come before the next one.
    if (text.isEmpty()) {
        return true;
    }
    if (value.isEmpty()) {
        return false;
    }
    const int32_t firstWildcard = value.indexOf(WILDCARD);
    if (firstWildcard < 0) {
        return isPrefixOf(text, value);
    }
    if (firstWildcard == 0) {
        return true;
    }
    const UnicodeString fixed(value, 0, firstWildcard);
    // The shorter of the two strings has to begin the longer. For "AB*CD" the fixed part is "AB":
    // "A" passes as its start, "ABX" passes because "*" can take up the "X", and "AC" fails.
    return text.length() > fixed.length() ? text.startsWith(fixed) : isPrefixOf(text, fixed);
}

template <class Accepts>
bool anyValueAccepts(const std::list<UnicodeString>& values, Accepts accepts)
{
    if (values.empty()) {
        return true;
    }
    for (const UnicodeString& value : values) {
        if (accepts(value)) {
            return true;
        }
    }
    return false;
}

template <class Accepts>
bool firstValueAccepts(const std::list<UnicodeString>& values, Accepts accepts)
{
    // The emptiness test guards front(), which is undefined on an empty list.
    return values.empty() || accepts(values.front());
}

} // namespace

KOVFilterCriteria::KOVFilterCriteria() : KOVObject(), type(TYPE_CODE)
{
    reset();
}

KOVFilterCriteria::KOVFilterCriteria(const UnicodeString& name, const UnicodeString& operation,
                                     const std::list<UnicodeString>& values)
    : KOVObject(), type(TYPE_CODE)
{
    reset();
    this->name = name;
    this->operation = operation;
    this->values = values;
}

// Every field as the source holds it, nested members with their own flags;
// the copy itself holds a value and carries this class's code.
KOVFilterCriteria::KOVFilterCriteria(const KOVFilterCriteria& other) : KOVObject(), type(TYPE_CODE)
{
    *this = other;
    // Has to follow the assignment, which copies the source's flag as well; in the other order a
    // copy of an uninitialized source would stay uninitialized.
    KOVObject::operator=(KOVObject());
    type = TYPE_CODE;
}

UnicodeString KOVFilterCriteria::getName() const
{
    return name;
}

UnicodeString KOVFilterCriteria::getOperation() const
{
    return operation;
}

// Returns the list itself, not a copy, so the reference is good only while this object lives and
// it shows later setValues calls.
const std::list<UnicodeString>& KOVFilterCriteria::getValues() const
{
    return values;
}

void KOVFilterCriteria::setName(const UnicodeString& name)
{
    this->name = name;
}

void KOVFilterCriteria::setOperation(const UnicodeString& operation)
{
    this->operation = operation;
}

void KOVFilterCriteria::setValues(const std::list<UnicodeString>& values)
{
    this->values = values;
}

int KOVFilterCriteria::getType() const
{
    return type;
}

bool KOVFilterCriteria::isOfType(int type) const
{
    return this->type == type;
}

bool KOVFilterCriteria::matchMultipleValuesWithoutWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values, [&](const UnicodeString& value) { return value == text; });
}

// Only a value that is exactly "*" is special here: "A*" matches just the literal text "A*".
bool KOVFilterCriteria::matchMultipleValuesWithSimpleWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values, [&](const UnicodeString& value) { return isWildcard(value) || value == text; });
}

bool KOVFilterCriteria::matchMultipleValuesWithWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values, [&](const UnicodeString& value) { return matchWithWildcard(value, text); });
}

// Values after the first are ignored: with "A" and "B" in the list, the text "B" is rejected.
bool KOVFilterCriteria::matchSingleValueWithSimpleWildcard(const UnicodeString& text) const
{
    return firstValueAccepts(values, [&](const UnicodeString& value) { return isWildcard(value) || value == text; });
}

bool KOVFilterCriteria::isPrefixMultipleValuesWithoutWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values, [&](const UnicodeString& value) { return isPrefixOf(text, value); });
}

bool KOVFilterCriteria::isPrefixMultipleValuesWithSimpleWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values,
                           [&](const UnicodeString& value) { return isWildcard(value) || isPrefixOf(text, value); });
}

bool KOVFilterCriteria::isPrefixMultipleValuesWithWildcard(const UnicodeString& text) const
{
    return anyValueAccepts(values, [&](const UnicodeString& value) { return isPrefixWithWildcard(value, text); });
}

bool KOVFilterCriteria::isPrefixSingleValueWithSimpleWildcard(const UnicodeString& text) const
{
    return firstValueAccepts(values,
                             [&](const UnicodeString& value) { return isWildcard(value) || isPrefixOf(text, value); });
}

UnicodeString KOVFilterCriteria::toString() const
{
    KOVTextForm form;
    writeProperties(form);
    return form.text();
}

UnicodeString KOVFilterCriteria::toXML() const
{
    KOVBeanForm form(u"KOVFilterCriteria");
    writeProperties(form);
    return form.xml();
}

void KOVFilterCriteria::reset()
{
    name = EMPTY_VALUE;
    operation = EMPTY_VALUE;
    values.clear();
}

void KOVFilterCriteria::writeProperties(KOVPropertyForm& form) const
{
    form.addString(u"name", name);
    form.addString(u"operation", operation);
    form.addStringArray(u"values", values);
}

// Neither the type nor the initialized flag counts, but the order of the values does: "A", "B"
// differs from "B", "A".
bool operator==(const KOVFilterCriteria& lhs, const KOVFilterCriteria& rhs)
{
    return lhs.name == rhs.name && lhs.operation == rhs.operation && lhs.values == rhs.values;
}

bool operator!=(const KOVFilterCriteria& lhs, const KOVFilterCriteria& rhs)
{
    return !(lhs == rhs);
}
