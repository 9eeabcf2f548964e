// "^" never matches between the CR and the LF of a CR LF, and the compiled
// machine code finds the same matches as PCRE2's interpreter.

#include "rtl/strings/LineStartGuard.h"

#include "rtl/strings/RegExEngine.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace morvane::rtl::strings {
namespace {

// What a guarded circumflex becomes: the assertion, then a lookahead that rejects a position with
// a CR just before it and an LF just behind it. The group captures nothing, so group numbers stay
// as they were, and a quantifier written after the circumflex applies to the whole group, as the
// "^*a" case needs.
constexpr StringView kGuard = u"(?:^(?!(?<=\\r)\\n))";

String Guarded(StringView before, StringView after = {}) {
    return String(before) + String(kGuard) + String(after);
}

TEST(LineStartGuard, GuardsEveryCircumflexAssertionAndNothingElse) {
    struct TCase {
        const char* Why;
        String Pattern;
        String Expected;
    };
    // Many rows put a circumflex that is no assertion in front of a real one. The scan has to pass
    // over the first and still notice where its construct ends, or the last one would stay
    // unguarded: in "[^a^]^" just the third is replaced. Under a leading (*CR) an LF behind a CR
    // does start a line, so that pattern stays as it is.
    const TCase cases[] = {
        {"no circumflex", u"a\\r?\\n", u"a\\r?\\n"},
        {"an assertion", u"^\\r?\\n", Guarded(u"", u"\\r?\\n")},
        {"every assertion", u"x|^a^", Guarded(u"x|", u"a") + String(kGuard)},
        {"a quantified assertion", u"^*a", Guarded(u"", u"*a")},
        {"negated class and member", u"[^a^]^", u"[^a^]" + String(kGuard)},
        {"a leading ] is a member", u"[]^]^", u"[]^]" + String(kGuard)},
        {"POSIX classes end at :]", u"[[:alpha:]^]^", u"[[:alpha:]^]" + String(kGuard)},
        {"escaped", u"\\^^", u"\\^" + String(kGuard)},
        {"a control escape", u"\\c^^", u"\\c^" + String(kGuard)},
        {"a negated property", u"\\p{^Lu}^", u"\\p{^Lu}" + String(kGuard)},
        {"quoted", u"\\Q^\\E^", u"\\Q^\\E" + String(kGuard)},
        {"quoted to the end", u"\\Q^", u"\\Q^"},
        {"a comment", u"(?#^)^", u"(?#^)" + String(kGuard)},
        {"an option reset", u"(?^i)^a", u"(?^i)" + String(kGuard) + u"a"},
        {"a callout string", u"(?C^x^^y^)^", u"(?C^x^^y^)" + String(kGuard)},
        {"a verb's name", u"(*MARK:^)^", u"(*MARK:^)" + String(kGuard)},
        {"inside a group", u"(a|^b)", Guarded(u"(a|", u"b)")},
        {"inside an assertion", u"(?=^)", Guarded(u"(?=", u")")},
        {"CR alone ends lines", u"(*CR)^a", u"(*CR)^a"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(ToUtf8(GuardLineStarts(c.Pattern)), ToUtf8(c.Expected));
    }
}

// Multi-line is the default here because without it "^" matches at the start of the text alone,
// and no line further on could be removed.
TRegExInfo ReplaceAll(String pattern, bool multiLine = true) {
    TRegExInfo info;
    info.SetRegEx(std::move(pattern));
    info.SetReplaceAll(true);
    info.SetMultiLine(multiLine);
    return info;
}

TEST(LineStartGuard, EmptyLinesOfCrLfTextsAreRemovedWhole) {
    struct TCase {
        String Pattern;
        String Text;
        String Expected;
    };
    // In the first text the second CR LF begins right behind the first, so "^\r?\n" removes it
    // whole. Each LF there follows a CR, so "^\n" must find nothing, although a CR by itself
    // counts as a line end.
    const TCase cases[] = {
        {u"^\\r?\\n", u"a\r\n\r\nb\r\n", u"a\r\nb\r\n"},
        {u"^\\n", u"a\r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},
        {u"x|^\\n", u"a\r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},
        {u"^\\R", u"a\r\n\r\nb\n\nc\r\rd", u"a\r\nb\nc\rd"},
        // A CR alone still ends a line: the LF after it does not start one
        // only when the two form a CR LF.
        {u"^b", u"a\rb\r\nb\n\rb", u"a\r\r\n\n\r"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Pattern));
        EXPECT_EQ(ReplaceAll(c.Pattern).ReplaceFirstOrAll(c.Text, u"").Text, c.Expected);
    }
}

// JIT against the interpreter --------------------------------------------------

using TMatches = std::vector<std::pair<std::size_t, std::size_t>>;

/// Every match from the start, each searched from the end of the previous
/// one, with the engine's options, by the machine code or the interpreter.
TMatches AllMatches(const TCompiledRegEx& regEx, StringView text, bool jit) {
    TMatches matches;
    pcre2::TMatchData data(pcre2_match_data_create_from_pattern(regEx.Code(), nullptr));
    std::size_t from = 0;
    while (from < text.size()) {
        // The whole text is passed with a start offset, not a shortened text, so that "^" and
        // lookbehinds still see what stands before the offset. PCRE2_NO_JIT forces the interpreter
        // on the same compiled pattern. PCRE2_NOTEMPTY rejects empty matches, so "^$" gives an
        // empty list in both modes.
        const int rc = pcre2_match(regEx.Code(), reinterpret_cast<PCRE2_SPTR>(text.data()),
                                   text.size(), from, PCRE2_NOTEMPTY | (jit ? 0 : PCRE2_NO_JIT),
                                   data.get(), nullptr);
        // Negative results cover "no match" as well as matching errors; either one ends the list.
        if (rc < 0)
            break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        matches.emplace_back(ovector[0], ovector[1]);
        // A match that ends no further than the search began would be found again without end.
        if (ovector[1] <= from)
            break;
        from = ovector[1];
    }
    return matches;
}

// PCRE2 reports a JIT size of 0 for a pattern that has no machine code.
bool HasMachineCode(const TCompiledRegEx& regEx) {
    std::size_t size = 0;
    return pcre2_pattern_info(regEx.Code(), PCRE2_INFO_JITSIZE, &size) == 0 && size > 0;
}

TEST(RegExJit, FindsWhatTheInterpreterFindsOnEveryKindOfLineBreak) {
    const StringView patterns[] = {
        u"^", u"^\\r?\\n", u"^\\n", u"^$", u"^.*$", u"$", u"\\r$", u"$\\n", u".$", u"^\\R",
        u"\\R", u"\\R^", u"\\N+", u"\\N*$", u"(?<=\\r)\\n", u"(?<=\\n)^.", u"(?<!\\r)\\n",
        u"(?<=^)b", u"x|^\\n", u"(?:^|b)\\n", u"^(?=\\n)", u"(?m)^b", u"(?-m)^b", u"(?s)^.",
        u"\\Ab", u"b\\z", u"b\\Z", u"\\bb\\b", u"[^\\r\\n]+", u"^\\s+", u"\\s+$", u"(?<=\\r\\n)^",
    };
    const StringView texts[] = {
        u"a\r\n\r\nb\r\n",          // CR LF
        u"a\r\rb\r",                // CR
        u"a\n\nb\n",                // LF
        u"b\r\n\rb\n\r\n\n\rb",     // mixed
        u"\r\nb \r\n\u2028b\u0085", // with the other Unicode line ends
        u"\n\r",                    // LF CR is two line ends
    };
    bool comparedMachineCode = false;
    // Both settings are run over the same patterns; "(?m)^b" and "(?-m)^b" override the setting
    // from inside the pattern.
    for (const bool multiLine : {true, false}) {
        for (const StringView pattern : patterns) {
            const auto regEx = TCompiledRegEx::Compile(pattern, {.MultiLine = multiLine});
            // A fatal assertion, because the result is dereferenced right below.
            ASSERT_TRUE(regEx) << ToUtf8(pattern);
            // One pattern with machine code is enough to set this for the whole run.
            comparedMachineCode = comparedMachineCode || HasMachineCode(*regEx);
            for (const StringView text : texts) {
                SCOPED_TRACE(ToUtf8(pattern) + (multiLine ? " multi-line" : "") + " on " +
                             ToUtf8(text));
                EXPECT_EQ(AllMatches(*regEx, text, true), AllMatches(*regEx, text, false));
            }
        }
    }
    // Without machine code both calls run the interpreter and agree trivially, so the test reports
    // a skip instead of a pass.
    if (!comparedMachineCode)
        GTEST_SKIP() << "PCRE2 has no JIT on this platform: nothing was compared";
}

} // namespace
} // namespace morvane::rtl::strings
