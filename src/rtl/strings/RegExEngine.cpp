#include "rtl/strings/RegExEngine.h"

#include <algorithm>
#include <mutex>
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
        key.push_back(static_cast<Char>(u'0' + (options.IgnoreCase ? 1 : 0) +
                                        (options.MultiLine ? 2 : 0)));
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
            auto oldest = std::min_element(FEntries.begin(), FEntries.end(),
                                           [](const auto& a, const auto& b) {
                                               return a.second.LastUse < b.second.LastUse;
                                           });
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
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options.IgnoreCase)
        flags |= PCRE2_CASELESS;
    if (options.MultiLine)
        flags |= PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2::TCode code(pcre2_compile(Units(pattern), pattern.size(), flags, &errorCode,
                                    &errorOffset, CompileContext()));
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
    : FRegEx(regEx),
      FMatchData(pcre2_match_data_create_from_pattern(regEx.Code(), nullptr)) {}

bool TMatcher::Find(StringView subject, std::size_t startOffset) {
    if (!FMatchData || startOffset > subject.size())
        return false;
    int rc = pcre2_match(FRegEx.Code(), Units(subject), subject.size(), startOffset,
                         PCRE2_NOTEMPTY, FMatchData.get(), MatchContext());
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(FRegEx.Code(), Units(subject), subject.size(), startOffset,
                         PCRE2_NOTEMPTY | PCRE2_NO_JIT, FMatchData.get(), MatchContext());
    if (rc < 0)
        return false;
    // A match that ends before it starts (possible only with \K inside an
    // assertion) cannot be used as a range.
    if (End() < Start() || Start() < startOffset)
        return false;
    FHighestSetGroup = rc == 0 ? FRegEx.CaptureCount() : static_cast<std::uint32_t>(rc - 1);
    return true;
}

std::size_t TMatcher::Start() const { return pcre2_get_ovector_pointer(FMatchData.get())[0]; }

std::size_t TMatcher::End() const { return pcre2_get_ovector_pointer(FMatchData.get())[1]; }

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

TReplaceResult ReplaceMatches(const TCompiledRegEx& regEx, StringView text, std::int32_t first,
                              bool all, const TReplacementWriter& writer) {
    if (first < 1 || text.empty())
        return {String(text), false};

    // The search after a replacement runs on the text as it then stands. Its
    // part before the resume point is only ever inspected a few units back, so
    // the working buffer holds the original text behind a small pad, and the
    // last units of the result so far are copied in front of the resume point.
    // Every search then sees the current text, and the work stays linear.
    const std::size_t pad = regEx.LookbackUnits();
    String buffer(pad, u'\0');
    buffer.append(text);
    const StringView whole(buffer);

    String result;
    result.reserve(text.size());
    String replacement;
    TMatcher matcher(regEx);
    std::size_t copied = pad;  // buffer index of the first unit not yet in result
    std::size_t subject = pad; // buffer index where the searched subject begins
    std::int32_t index = 0;
    bool found = false;
    while (copied < buffer.size()) {
        const StringView current = whole.substr(subject);
        if (!matcher.Find(current, copied - subject))
            break;
        const std::size_t start = subject + matcher.Start();
        const std::size_t end = subject + matcher.End();
        if (end <= copied)
            break;
        result.append(whole.substr(copied, start - copied));
        ++index;
        if (index < first) {
            result.append(whole.substr(start, end - start));
        } else {
            found = true;
            replacement.clear();
            writer(TMatchView{matcher, current, result, whole.substr(end)}, replacement);
            result.append(replacement);
        }
        copied = end;
        if (index >= first && !all)
            break;
        const std::size_t tail = std::min(result.size(), pad);
        std::copy(result.end() - static_cast<std::ptrdiff_t>(tail), result.end(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(copied - tail));
        subject = copied - tail;
    }
    if (!found)
        return {String(text), false};
    result.append(whole.substr(copied));
    return {std::move(result), true};
}

} // namespace morvane::rtl::strings
