#pragma once
// The regular-expression engine behind TRegExInfo: compiled patterns (cached),
// single match attempts, and the two loops over all matches of a text.
//
// Patterns run in UTF mode on UTF-16 text directly, so every offset is a
// UTF-16 position. Newline convention "any" (CR, LF, CR LF and the other
// Unicode line ends), caseless and multi-line as asked, no anchoring, no
// extended syntax. Every attempt runs with the not-empty option: an empty match
// is never reported. Unpaired surrogates in a text are never matched by any
// pattern item but do not disturb matching elsewhere; \C, which could split a
// surrogate pair, makes a pattern invalid.
//
// A pattern that does not compile, and an attempt that exceeds the match,
// depth or heap limit, both count as "no match": loops end there and keep what
// they had done. An attempt over a limit also reports rfkMatchLimit as the
// fault of the run (RunFault.h), so that the text it ran on is not taken as
// done. Nothing here throws.
//
// "^" never matches between the CR and the LF of a CR LF (LineStartGuard.h).

#include "rtl/strings/Encodings.h"
#include "rtl/strings/Pcre2Handles.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace morvane::rtl::strings {

/// Options a pattern is compiled with.
struct TRegExOptions {
    bool IgnoreCase = false;
    bool MultiLine = true;

    bool operator==(const TRegExOptions&) const = default;
};

/// Limits of one match attempt. A pattern that needs more counts as not
/// matching, so a catastrophic pattern returns promptly instead of hanging.
struct TRegExLimits {
    static constexpr std::uint32_t MatchLimit = 10'000'000;
    static constexpr std::uint32_t DepthLimit = 1'000'000;
    static constexpr std::uint32_t HeapLimitKiB = 256 * 1024;
};

/// The longest text a run of replacements may make (in code units): the
/// largest text a source may hold. A template that inserts the current text
/// ("$`", "$'", "$_") into every match of a replace-all doubles the text with
/// each match, so without a bound a short text could exhaust memory.
inline std::size_t MaxReplacedLength() {
    return MaxTextLength();
}

/// A successfully compiled pattern. Immutable once made, so one object may be
/// used by many threads at once (each with its own TMatcher).
class TCompiledRegEx {
    struct TKey {};

public:
    /// Use Get or Compile; the key keeps construction inside this class.
    TCompiledRegEx(TKey, pcre2::TCode code);

    /// The compiled pattern, or null when the pattern is empty or does not
    /// compile. Compiled patterns are kept in a small process-wide cache keyed
    /// by pattern and options; the result is the same as compiling afresh.
    static std::shared_ptr<const TCompiledRegEx> Get(StringView pattern, TRegExOptions options);

    /// Compiles without the cache; null when the pattern is empty or invalid.
    static std::shared_ptr<const TCompiledRegEx> Compile(StringView pattern, TRegExOptions options);

    /// Number of capture groups of the pattern (group 0 not counted).
    std::uint32_t CaptureCount() const { return FCaptureCount; }

    /// Number of the named group, or nothing for an unknown name.
    std::optional<std::uint32_t> GroupNumber(StringView name) const;

    /// How many code units before a start offset an attempt may inspect
    /// (lookbehind, \b, line starts), with a safety margin.
    std::size_t LookbackUnits() const { return FLookbackUnits; }

    const pcre2_code* Code() const { return FCode.get(); }

private:
    pcre2::TCode FCode;
    std::uint32_t FCaptureCount = 0;
    std::size_t FLookbackUnits = 0;
};

/// Runs match attempts of one compiled pattern and holds the offsets of the
/// last successful one. One matcher belongs to one thread.
class TMatcher {
public:
    explicit TMatcher(const TCompiledRegEx& regEx);

    /// Searches for a non-empty match in `subject` that starts at or after the
    /// 0-based `startOffset`. False for no match and for any engine failure.
    bool Find(StringView subject, std::size_t startOffset);

    const TCompiledRegEx& RegEx() const { return FRegEx; }

    /// 0-based offsets of the last match in the subject it was found in.
    std::size_t Start() const;
    std::size_t End() const;

    /// Offsets of group n of the last match, or nothing when the group does not
    /// exist or did not take part in the match.
    std::optional<std::pair<std::size_t, std::size_t>> GroupOffsets(std::uint32_t n) const;

    /// Highest-numbered group that took part in the last match (0 when none).
    std::uint32_t HighestSetGroup() const { return FHighestSetGroup; }

private:
    const TCompiledRegEx& FRegEx;
    pcre2::TMatchData FMatchData;
    std::uint32_t FHighestSetGroup = 0;
};

/// Calls onMatch(matcher) for each match of the text from its start; every
/// further match is searched from the end of the previous one, so matches
/// never overlap. onMatch returns false to stop.
void ForEachMatch(const TCompiledRegEx& regEx, StringView text,
                  const std::function<bool(const TMatcher&)>& onMatch);

/// One match as a replacement sees it. The current text is Done + Pending +
/// the match + After: while every match of a text is replaced, Done holds the
/// text with the replacements made so far and Pending the unchanged text
/// between it and this match.
struct TMatchView {
    const TMatcher& Matcher;
    StringView Subject; ///< the text the match offsets refer to
    StringView Done;    ///< the current text up to the end of the last replacement
    StringView Pending; ///< the unchanged text from there up to the match
    StringView After;   ///< the text after the match

    StringView Match() const;
    /// Appends the current text before the match.
    void AppendBefore(String& out) const;
    /// Text of group n, or nothing when it does not exist or did not take part.
    std::optional<StringView> Group(std::uint32_t n) const;
};

/// Appends the replacement of one match to `out`.
using TReplacementWriter = std::function<void(const TMatchView& match, String& out)>;

/// Replaces matches of the text: the matches before the `first`-th (1-based)
/// stay as they are, the `first`-th is replaced, and with `all` every later
/// one too. After a replacement the search continues right after the
/// inserted text, and the text it runs on is the text as it stands then:
/// lookbehind, \b and ^ see the replacements already made. Found is true when
/// the `first`-th match existed. Linear in the length of the text plus the
/// replacements; the result is built in one buffer that also holds the part
/// of the text not yet searched. A replacement that would make the text
/// longer than `maxLength` is not made and ends the run, like an engine
/// failure: the result keeps the replacements made before it, and the run's
/// fault is rfkTextTooLarge.
TReplaceResult ReplaceMatches(const TCompiledRegEx& regEx, StringView text, std::int32_t first,
                              bool all, const TReplacementWriter& writer,
                              std::size_t maxLength = MaxReplacedLength());

} // namespace morvane::rtl::strings
