/*
 * Expands a replacement template in one left-to-right pass, appending literal text and inserted
 * pieces to the caller's buffer. At each "$" or "\" the longer forms are tested before the
 * single-character ones, and an introducer that starts no known form is copied alone, with
 * scanning resuming right behind it. Group references, whether by digits, braces or name, end in
 * one helper that looks up the group and applies the letter case. Inserted text is never scanned
 * again, so a "$1" inside a matched group stays literal.
 */
#include "rtl/strings/RegExTemplate.h"

#include "rtl/strings/Utils.h"

namespace morvane::rtl::strings {

namespace {

// Accepts ASCII digits only, so callers can subtract u'0' to get a value from 0 to 9.
bool IsDigit(Char c) {
    return c >= u'0' && c <= u'9';
}

enum class TGroupCase { gcAsIs, gcUpper, gcLower, gcFirstUpper, gcWordsUpper };

/// Upper-cases the character at index i of s in place; returns its units.
std::size_t UpperCaseCharAt(String& s, std::size_t i) {
    const std::size_t units = CharUnitsAt(s, i);
    const String upper = UpperCase(StringView(s).substr(i, units));
    s.replace(i, units, upper);
    return units;
}

// The ranges are exact: 0x26 stops just before the apostrophe, and ")" and "/" fall outside as
// well. "a-b" therefore gives two words, "a/b" one.
bool StartsWord(char32_t c) {
    return c <= 0x26 || c == u'(' || (c >= u'*' && c <= u'.') || c == u'<' || c == u'?' ||
           c == u'[' || c == u'{' || c == 0xB7;
}

/// A one- or two-digit group reference starting at t[i] (a digit): the group
/// number and the digits it took. Two digits name a group only when the
/// pattern has that many groups.
std::pair<std::uint32_t, std::size_t> ReadGroupRef(StringView t, std::size_t i,
                                                   std::uint32_t captureCount) {
    const std::uint32_t d = t[i] - u'0';
    if (i + 1 < t.size() && IsDigit(t[i + 1])) {
        const std::uint32_t dd = d * 10 + (t[i + 1] - u'0');
        // With 12 groups "12" gives {12, 2}; with 5 it gives {1, 1} and the "2" is left for the
        // caller to copy. A leading zero counts too: "05" is group 5 if there are five groups,
        // otherwise group 0 followed by "5".
        if (dd <= captureCount)
            return {dd, 2};
    }
    // The single digit is not checked against the group count, because AppendGroup inserts nothing
    // for a missing group.
    return {d, 1};
}

void AppendGroup(const TMatchView& match, std::uint32_t n, TGroupCase groupCase, String& out) {
    const auto group = match.Group(n);
    // The empty check also guarantees that gcFirstUpper has a character at index 0.
    if (!group || group->empty())
        return;
    switch (groupCase) {
        using enum TGroupCase;
    case gcAsIs:
        out.append(*group);
        return;
    case gcUpper:
        out.append(UpperCase(*group));
        return;
    case gcLower:
        out.append(LowerCase(*group));
        return;
    case gcFirstUpper: {
        // Lower-casing has to come first, or it would undo the capital: "hELLO" becomes "hello",
        // then "Hello".
        String text = LowerCase(*group);
        UpperCaseCharAt(text, 0);
        out.append(text);
        return;
    }
    case gcWordsUpper:
        out.append(CapitalizeWords(*group));
        return;
    }
}

/// The forms shared by "$" and "\": & ` ' + (and _ after "$" only).
bool AppendSpecial(const TMatchView& match, Char form, String& out) {
    switch (form) {
    case u'&':
        out.append(match.Match());
        return true;
    case u'`':
        match.AppendBefore(out);
        return true;
    case u'\'':
        out.append(match.After);
        return true;
    case u'+':
        // Without this test a match in which no group took part would insert group 0, the whole
        // match.
        if (match.Matcher.HighestSetGroup() > 0)
            AppendGroup(match, match.Matcher.HighestSetGroup(), TGroupCase::gcAsIs, out);
        return true;
    default:
        // False means nothing was appended, so the caller still has to copy the introducer.
        return false;
    }
}

std::optional<TGroupCase> CaseForm(Char letter) {
    switch (letter) {
    case u'U':
    case u'u':
        return TGroupCase::gcUpper;
    case u'L':
    case u'l':
        return TGroupCase::gcLower;
    case u'F':
    case u'f':
        return TGroupCase::gcFirstUpper;
    case u'I':
    case u'i':
        return TGroupCase::gcWordsUpper;
    default:
        return std::nullopt;
    }
}

/// Number of an all-digit group name, or nothing when it is not one. Numbers
/// too long to be a group give a number no pattern has.
std::optional<std::uint32_t> BraceNumber(StringView inner) {
    // Keeps "${}" from being read as group 0; it goes on to the name lookup instead.
    if (inner.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    for (const Char c : inner) {
        if (!IsDigit(c))
            return std::nullopt;
        // Once above 100000 the value stays put, so it cannot exceed 1000009 or wrap around:
        // "4294967297" stops at 429496 instead of becoming group 1. The loop still runs on, since
        // a later non-digit makes the text a name.
        number = number > 100'000 ? number : number * 10 + (c - u'0');
    }
    return number;
}

} // namespace

String CapitalizeWords(StringView text) {
    String result = LowerCase(text);
    bool wordStart = true;
    for (std::size_t i = 0; i < result.size();) {
        // Read before the character is changed, as it decides whether the next one starts a word:
        // in "ab-c" the "-" sets the flag and the result is "Ab-C".
        const char32_t c = CodePointAt(result, i);
        const std::size_t units = wordStart ? UpperCaseCharAt(result, i) : CharUnitsAt(result, i);
        wordStart = StartsWord(c);
        i += units;
    }
    return result;
}

void ExpandReplaceTemplate(StringView t, const TMatchView& match, String& out) {
    const std::uint32_t captureCount = match.Matcher.RegEx().CaptureCount();
    const std::size_t n = t.size();
    std::size_t i = 0;
    // A longer replacement is refused anyway; stopping keeps a template full
    // of "$_" from exhausting memory on a long text.
    const std::size_t maxLength = MaxReplacedLength();
    // The size includes whatever `out` held before the call, and is tested between forms, so the
    // last insertion may overshoot the limit.
    while (i < n && out.size() <= maxLength) {
        const Char c = t[i];
        // A "$" at the very end has no following character and is copied as plain text below.
        if (c == u'$' && i + 1 < n) {
            const Char next = t[i + 1];
            if (next == u'$') {
                out.push_back(u'$');
                i += 2;
            } else if (IsDigit(next)) {
                const auto [group, digits] = ReadGroupRef(t, i + 1, captureCount);
                AppendGroup(match, group, TGroupCase::gcAsIs, out);
                i += 1 + digits;
            } else if (next == u'{') {
                const std::size_t close = t.find(u'}', i + 2);
                if (close == StringView::npos) {
                    out.push_back(u'$');
                    // Only the "$" is consumed, so forms after the unclosed brace still expand:
                    // "${a$1" gives "${a" and then group 1.
                    i += 1;
                    continue;
                }
                const StringView inner = t.substr(i + 2, close - i - 2);
                // Digits are tried before names, so a number beyond the last group inserts
                // nothing, while an unknown name is copied with its braces.
                if (const auto number = BraceNumber(inner)) {
                    AppendGroup(match, *number, TGroupCase::gcAsIs, out);
                } else if (const auto named = match.Matcher.RegEx().GroupNumber(inner)) {
                    AppendGroup(match, *named, TGroupCase::gcAsIs, out);
                } else {
                    out.append(t.substr(i, close + 1 - i));
                }
                i = close + 1;
            } else if (next == u'_') {
                match.AppendBefore(out);
                out.append(match.Match());
                out.append(match.After);
                i += 2;
            } else if (AppendSpecial(match, next, out)) {
                i += 2;
            } else {
                out.push_back(u'$');
                // Stepping over the "$" alone lets the next character start a form of its own, as
                // in "$\1".
                i += 1;
            }
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            const Char next = t[i + 1];
            // Both characters are consumed together, so "\$1" yields the text "$1" and not group
            // 1.
            if (next == u'\\' || next == u'$') {
                out.push_back(next);
                i += 2;
            } else if (IsDigit(next)) {
                const auto [group, digits] = ReadGroupRef(t, i + 1, captureCount);
                AppendGroup(match, group, TGroupCase::gcAsIs, out);
                // The digit is required here; "\U" without one reaches the last branch, which
                // keeps the backslash.
                i += 1 + digits;
            } else if (const auto form = CaseForm(next); form && i + 2 < n && IsDigit(t[i + 2])) {
                const auto [group, digits] = ReadGroupRef(t, i + 2, captureCount);
                AppendGroup(match, group, *form, out);
                i += 2 + digits;
            } else if (next == u'g' && i + 2 < n && t[i + 2] == u'<' &&
                       t.find(u'>', i + 3) != StringView::npos) {
                // The condition above has already found this ">", so `close` is valid. The text
                // between the brackets is looked up purely as a name, even when it is all digits,
                // unlike in "${...}".
                const std::size_t close = t.find(u'>', i + 3);
                if (const auto named =
                        match.Matcher.RegEx().GroupNumber(t.substr(i + 3, close - i - 3)))
                    AppendGroup(match, *named, TGroupCase::gcAsIs, out);
                i = close + 1;
            } else if (AppendSpecial(match, next, out)) {
                i += 2;
            } else {
                out.push_back(u'\\');
                i += 1;
            }
            continue;
        }
        out.push_back(c);
        ++i;
    }
}

} // namespace morvane::rtl::strings
