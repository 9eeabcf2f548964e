#include "rtl/strings/RegExEngine.h"

#include "rtl/strings/LineStartGuard.h"
#include "rtl/strings/RunFault.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace morvane::rtl::strings {

namespace {

PCRE2_SPTR Units(StringView text) {
    static constexpr Char kEmpty[1] = {0};
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? kEmpty : text.data());
}

pcre2_compile_context* CompileContext() {
    static const pcre2::TCompileContext context = [] {
        pcre2::TCompileContext made(pcre2_compile_context_create(nullptr));
        if (made)
            pcre2_set_newline(made.get(), PCRE2_NEWLINE_ANY);
        return made;
    }();
    return context.get();
}

// Only read while matching, so one context serves every thread.
pcre2_match_context* MatchContext() {
    static const pcre2::TMatchContext context = [] {
        pcre2::TMatchContext made(pcre2_match_context_create(nullptr));
        if (made) {
            pcre2_set_match_limit(made.get(), TRegExLimits::MatchLimit);
            pcre2_set_depth_limit(made.get(), TRegExLimits::DepthLimit);
            pcre2_set_heap_limit(made.get(), TRegExLimits::HeapLimitKiB);
        }
        return made;
    }();
    return context.get();
}

/// Bounded, thread-safe cache of compiled patterns; the least recently used
/// entry makes room. Invalid patterns are cached too (as null).
class TPatternCache {
public:
    std::shared_ptr<const TCompiledRegEx> Get(StringView pattern, TRegExOptions options) {
        String key(pattern);
        key.push_back(
            static_cast<Char>(u'0' + (options.IgnoreCase ? 1 : 0) + (options.MultiLine ? 2 : 0)));
        {
            std::lock_guard lock(FLock);
            if (auto it = FEntries.find(key); it != FEntries.end()) {
                it->second.LastUse = ++FClock;
                return it->second.RegEx;
            }
        }
        // Compiling outside the lock: two threads may compile the same pattern
        // once each, which is harmless.
        auto compiled = TCompiledRegEx::Compile(pattern, options);
        std::lock_guard lock(FLock);
        if (FEntries.size() >= Capacity) {
            auto oldest = std::min_element(
                FEntries.begin(), FEntries.end(),
                [](const auto& a, const auto& b) { return a.second.LastUse < b.second.LastUse; });
            FEntries.erase(oldest);
        }
        FEntries.insert_or_assign(std::move(key), TEntry{compiled, ++FClock});
        return compiled;
    }

private:
    static constexpr std::size_t Capacity = 64;
    struct TEntry {
        std::shared_ptr<const TCompiledRegEx> RegEx;
        std::uint64_t LastUse = 0;
    };
    std::mutex FLock;
    std::unordered_map<String, TEntry> FEntries; // guarded by FLock
    std::uint64_t FClock = 0;                    // guarded by FLock
};

} // namespace

TCompiledRegEx::TCompiledRegEx(TKey, pcre2::TCode code) : FCode(std::move(code)) {
    uint32_t captureCount = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    FCaptureCount = captureCount;
    uint32_t maxLookbehind = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_MAXLOOKBEHIND, &maxLookbehind);
    // Characters take up to two units; two more characters cover a line start
    // after CR LF and \b, and keep the start of a shortened subject out of reach.
    FLookbackUnits = 2 * (static_cast<std::size_t>(maxLookbehind) + 2) + 2;
}

std::shared_ptr<const TCompiledRegEx> TCompiledRegEx::Compile(StringView pattern,
                                                              TRegExOptions options) {
    if (pattern.empty())
        return nullptr;
    // \C (one code unit) could split a surrogate pair, so it is not allowed.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    if (options.IgnoreCase)
        flags |= PCRE2_CASELESS;
    if (options.MultiLine)
        flags |= PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const String guarded = GuardLineStarts(pattern);
    pcre2::TCode code(pcre2_compile(Units(guarded), guarded.size(), flags, &errorCode, &errorOffset,
                                    CompileContext()));
    if (!code)
        return nullptr;
    // Machine code where the platform has it; matching falls back to the
    // interpreter when it is missing or runs out of its stack.
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    return std::make_shared<const TCompiledRegEx>(TKey{}, std::move(code));
}

std::shared_ptr<const TCompiledRegEx> TCompiledRegEx::Get(StringView pattern,
                                                          TRegExOptions options) {
    if (pattern.empty())
        return nullptr;
    static TPatternCache cache;
    return cache.Get(pattern, options);
}

std::optional<std::uint32_t> TCompiledRegEx::GroupNumber(StringView name) const {
    if (name.empty())
        return std::nullopt;
    const String terminated(name);
    const int number = pcre2_substring_number_from_name(FCode.get(), Units(terminated));
    if (number <= 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

TMatcher::TMatcher(const TCompiledRegEx& regEx)
    : FRegEx(regEx), FMatchData(pcre2_match_data_create_from_pattern(regEx.Code(), nullptr)) {}

bool TMatcher::Find(StringView subject, std::size_t startOffset) {
    if (!FMatchData || startOffset > subject.size())
        return false;
    int rc = pcre2_match(FRegEx.Code(), Units(subject), subject.size(), startOffset, PCRE2_NOTEMPTY,
                         FMatchData.get(), MatchContext());
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(FRegEx.Code(), Units(subject), subject.size(), startOffset,
                         PCRE2_NOTEMPTY | PCRE2_NO_JIT, FMatchData.get(), MatchContext());
    if (rc < 0) {
        // Anything but "no match" (a limit, memory) leaves the matches of the
        // text unknown: whoever runs the actions learns that the text failed.
        if (rc != PCRE2_ERROR_NOMATCH)
            ReportRunFault(TRunFaultKind::rfkMatchLimit);
        return false;
    }
    // A match that ends before it starts (possible only with \K inside an
    // assertion) cannot be used as a range.
    if (End() < Start() || Start() < startOffset)
        return false;
    FHighestSetGroup = rc == 0 ? FRegEx.CaptureCount() : static_cast<std::uint32_t>(rc - 1);
    return true;
}

std::size_t TMatcher::Start() const {
    return pcre2_get_ovector_pointer(FMatchData.get())[0];
}

std::size_t TMatcher::End() const {
    return pcre2_get_ovector_pointer(FMatchData.get())[1];
}

std::optional<std::pair<std::size_t, std::size_t>> TMatcher::GroupOffsets(std::uint32_t n) const {
    if (n > FRegEx.CaptureCount() || n >= pcre2_get_ovector_count(FMatchData.get()))
        return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FMatchData.get());
    const PCRE2_SIZE start = ovector[2 * n];
    const PCRE2_SIZE end = ovector[2 * n + 1];
    if (start == PCRE2_UNSET || end == PCRE2_UNSET || end < start)
        return std::nullopt;
    return std::pair<std::size_t, std::size_t>{start, end};
}

void TMatchView::AppendBefore(String& out) const {
    out.append(Done);
    out.append(Pending);
}

StringView TMatchView::Match() const {
    return Subject.substr(Matcher.Start(), Matcher.End() - Matcher.Start());
}

std::optional<StringView> TMatchView::Group(std::uint32_t n) const {
    const auto offsets = Matcher.GroupOffsets(n);
    if (!offsets || offsets->second > Subject.size())
        return std::nullopt;
    return Subject.substr(offsets->first, offsets->second - offsets->first);
}

void ForEachMatch(const TCompiledRegEx& regEx, StringView text,
                  const std::function<bool(const TMatcher&)>& onMatch) {
    TMatcher matcher(regEx);
    std::size_t from = 0;
    while (from < text.size() && matcher.Find(text, from)) {
        if (!onMatch(matcher) || matcher.End() <= from)
            return;
        from = matcher.End();
    }
}

namespace {

/// A replace-all under construction in one buffer: the result so far at the
/// front, the part of the text not yet searched at the back, and a gap
/// between them. Units move from the back to the front at most once, and the
/// buffer grows by half its size when a longer replacement needs room, so the
/// whole replace stays linear; the buffer finally becomes the result.
class TReplaceBuffer {
public:
    TReplaceBuffer(StringView text, std::size_t context) : FContext(context) {
        FBuffer.resize(context + text.size());
        FRest = context;
        std::copy(text.begin(), text.end(), FBuffer.begin() + static_cast<std::ptrdiff_t>(FRest));
    }

    StringView Done() const { return StringView(FBuffer).substr(0, FDone); }
    StringView Rest() const { return StringView(FBuffer).substr(FRest); }

    /// Moves the first n units of the rest, unchanged, to the result.
    void Keep(std::size_t n) {
        std::copy(At(FRest), At(FRest + n), At(FDone));
        FDone += n;
        FRest += n;
    }

    /// Drops the first n units of the rest.
    void Drop(std::size_t n) { FRest += n; }

    void Append(StringView text) {
        if (FRest - FDone < text.size())
            Grow(text.size());
        std::copy(text.begin(), text.end(), At(FDone));
        FDone += text.size();
    }

    /// The text a search of the rest runs on: the rest preceded by the last
    /// units of the result (as many as the pattern may look back), and the
    /// index where the rest begins in it.
    std::pair<StringView, std::size_t> Subject() {
        const std::size_t context = std::min(FDone, FContext);
        const std::size_t gap = FRest - FDone;
        if (gap != 0) {
            if (gap < context)
                Grow(0);
            std::copy(At(FDone - context), At(FDone), At(FRest - context));
        }
        return {StringView(FBuffer).substr(FRest - context), context};
    }

    /// The result followed by the rest.
    String Finish() && {
        const std::size_t restLength = FBuffer.size() - FRest;
        std::copy(At(FRest), FBuffer.end(), At(FDone));
        FBuffer.resize(FDone + restLength);
        return std::move(FBuffer);
    }

private:
    String::iterator At(std::size_t index) {
        return FBuffer.begin() + static_cast<std::ptrdiff_t>(index);
    }

    void Grow(std::size_t needed) {
        const std::size_t restLength = FBuffer.size() - FRest;
        const std::size_t gap = std::max(needed, FContext) + (FDone + restLength) / 2;
        String bigger;
        bigger.resize(FDone + gap + restLength);
        std::copy(FBuffer.begin(), At(FDone), bigger.begin());
        std::copy(At(FRest), FBuffer.end(),
                  bigger.begin() + static_cast<std::ptrdiff_t>(FDone + gap));
        FRest = FDone + gap;
        FBuffer.swap(bigger);
    }

    std::size_t FContext;
    String FBuffer;
    std::size_t FDone = 0; // the result is FBuffer[0, FDone)
    std::size_t FRest = 0; // the rest is FBuffer[FRest, end)
};

} // namespace

TReplaceResult ReplaceMatches(const TCompiledRegEx& regEx, StringView text, std::int32_t first,
                              bool all, const TReplacementWriter& writer,
                              std::size_t maxLength) {
    if (first < 1 || text.empty())
        return {String(text), false};

    // Up to the first replacement the text itself is searched.
    TMatcher matcher(regEx);
    std::size_t from = 0;
    for (std::int32_t index = 1;; ++index) {
        if (from >= text.size() || !matcher.Find(text, from) || matcher.End() <= from)
            return {String(text), false};
        if (index == first)
            break;
        from = matcher.End();
    }

    // From then on the search continues right after each inserted text, on the
    // text as it then stands: the buffer puts the end of the result in front
    // of the rest, so lookbehind, \b and ^ see the replacements made.
    TReplaceBuffer buffer(text, regEx.LookbackUnits());
    StringView subject = text;
    std::size_t restOffset = 0; // where the rest begins in the subject
    String replacement;
    for (;;) {
        const std::size_t start = matcher.Start() - restOffset;
        const std::size_t end = matcher.End() - restOffset;
        const StringView rest = buffer.Rest();
        replacement.clear();
        writer(TMatchView{matcher, subject, buffer.Done(), rest.substr(0, start), rest.substr(end)},
               replacement);
        if (buffer.Done().size() + rest.size() - (end - start) + replacement.size() > maxLength) {
            ReportRunFault(TRunFaultKind::rfkTextTooLarge);
            break;
        }
        buffer.Keep(start);
        buffer.Drop(end - start);
        buffer.Append(replacement);
        if (!all)
            break;
        std::tie(subject, restOffset) = buffer.Subject();
        if (restOffset >= subject.size() || !matcher.Find(subject, restOffset) ||
            matcher.End() <= restOffset)
            break;
    }
    return {std::move(buffer).Finish(), true};
}

} // namespace morvane::rtl::strings
