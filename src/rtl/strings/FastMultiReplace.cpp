#include "rtl/core/Random.h"
#include "rtl/strings/FastReplace.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

namespace morvane::rtl::strings {

/// The entries that share one old text (after folding). They are found
/// together; the first one still active wins.
struct TMultiReplacer::TGroup {
    std::vector<std::int32_t> Indices; ///< entry indexes, ascending
    std::vector<std::int32_t> Queue;   ///< indexes of the new texts of the sequence
};

/// Aho-Corasick automaton over the distinct old texts. State 0 is the root;
/// the root has a full transition table, other states keep their edges sorted.
class TMultiReplacer::TAutomaton {
public:
    static constexpr std::int32_t kNone = -1;

    struct TState {
        std::int32_t Fail = 0;
        std::int32_t Group = kNone;      ///< the old text that ends here
        std::int32_t NextOutput = kNone; ///< nearest state on the failure chain with a Group
        std::int32_t Depth = 0;
        std::uint32_t EdgeBegin = 0;
        std::uint32_t EdgeEnd = 0;
    };

    /// `texts[g]` is the old text of group g; none is empty.
    explicit TAutomaton(const std::vector<String>& texts) {
        BuildTrie(texts);
        BuildFailureLinks();
    }

    const TState& State(std::int32_t s) const { return FStates[static_cast<std::size_t>(s)]; }

    std::int32_t Next(std::int32_t s, Char c) const {
        while (s != 0) {
            const std::int32_t t = Edge(s, c);
            if (t != kNone)
                return t;
            s = State(s).Fail;
        }
        return FRootNext[c];
    }

    /// The first state on the output chain of s (s itself when an old text
    /// ends there), kNone if none. The chain runs from long to short texts.
    std::int32_t FirstOutput(std::int32_t s) const {
        return State(s).Group != kNone ? s : State(s).NextOutput;
    }

private:
    std::int32_t Edge(std::int32_t s, Char c) const {
        const TState& state = State(s);
        const auto begin = FEdgeLabels.begin() + state.EdgeBegin;
        const auto end = FEdgeLabels.begin() + state.EdgeEnd;
        const auto it = std::lower_bound(begin, end, c);
        if (it == end || *it != c)
            return kNone;
        return FEdgeTargets[static_cast<std::size_t>(it - FEdgeLabels.begin())];
    }

    void BuildTrie(const std::vector<String>& texts) {
        std::vector<std::vector<std::pair<Char, std::int32_t>>> children(1);
        FStates.emplace_back();
        for (std::size_t g = 0; g < texts.size(); ++g) {
            std::int32_t s = 0;
            for (const Char c : texts[g]) {
                auto& kids = children[static_cast<std::size_t>(s)];
                const auto it = std::find_if(kids.begin(), kids.end(),
                                             [c](const auto& kid) { return kid.first == c; });
                if (it != kids.end()) {
                    s = it->second;
                    continue;
                }
                const auto t = static_cast<std::int32_t>(FStates.size());
                kids.emplace_back(c, t);
                TState state;
                state.Depth = State(s).Depth + 1;
                FStates.push_back(state);
                children.emplace_back();
                s = t;
            }
            FStates[static_cast<std::size_t>(s)].Group = static_cast<std::int32_t>(g);
        }
        for (std::size_t s = 0; s < FStates.size(); ++s) {
            auto& kids = children[s];
            std::sort(kids.begin(), kids.end());
            FStates[s].EdgeBegin = static_cast<std::uint32_t>(FEdgeLabels.size());
            for (const auto& [label, target] : kids) {
                FEdgeLabels.push_back(label);
                FEdgeTargets.push_back(target);
            }
            FStates[s].EdgeEnd = static_cast<std::uint32_t>(FEdgeLabels.size());
        }
        FRootNext.assign(std::size_t{std::numeric_limits<Char>::max()} + 1, 0);
        for (const auto& [label, target] : children[0])
            FRootNext[label] = target;
    }

    void BuildFailureLinks() {
        std::deque<std::int32_t> queue{0};
        while (!queue.empty()) {
            const std::int32_t u = queue.front();
            queue.pop_front();
            const TState& parent = State(u);
            for (std::uint32_t e = parent.EdgeBegin; e < parent.EdgeEnd; ++e) {
                const std::int32_t v = FEdgeTargets[e];
                // The longest proper suffix of v's text that is a prefix of an
                // old text: one step on from the failure state of u.
                const std::int32_t fail = u == 0 ? 0 : Next(parent.Fail, FEdgeLabels[e]);
                TState& state = FStates[static_cast<std::size_t>(v)];
                state.Fail = fail;
                state.NextOutput = FirstOutput(fail);
                queue.push_back(v);
            }
        }
    }

    std::vector<TState> FStates;
    std::vector<Char> FEdgeLabels;
    std::vector<std::int32_t> FEdgeTargets;
    std::vector<std::int32_t> FRootNext;
};

TMultiReplacer::TMultiReplacer(std::span<const String> oldTexts, std::span<const String> newTexts,
                               TReplaceFlags flags)
    : FNewTexts(newTexts.begin(), newTexts.end()), FFlags(flags) {
    const bool ignoreCase = flags.Contains(TReplaceFlag::rfIgnoreCase);
    std::unordered_map<String, std::int32_t> groupOf;
    std::vector<String> groupTexts;
    for (std::size_t i = 0; i < oldTexts.size(); ++i) {
        if (oldTexts[i].empty())
            continue;
        String key = ignoreCase ? UpperCase(oldTexts[i]) : oldTexts[i];
        auto [it, added] = groupOf.try_emplace(key, static_cast<std::int32_t>(FGroups.size()));
        if (added) {
            FGroups.emplace_back();
            groupTexts.push_back(std::move(key));
        }
        TGroup& group = FGroups[static_cast<std::size_t>(it->second)];
        group.Indices.push_back(static_cast<std::int32_t>(i));
        if (i < FNewTexts.size())
            group.Queue.push_back(static_cast<std::int32_t>(i));
    }
    FAutomaton = std::make_unique<const TAutomaton>(groupTexts);
}

TMultiReplacer::~TMultiReplacer() = default;
TMultiReplacer::TMultiReplacer(TMultiReplacer&&) noexcept = default;
TMultiReplacer& TMultiReplacer::operator=(TMultiReplacer&&) noexcept = default;

namespace {

struct TMatch {
    std::size_t Pos = 0; ///< 0-based
    std::int32_t Length = 0;
    std::int32_t Group = 0;
    std::int32_t Index = 0; ///< the entry that was replaced
};

} // namespace

String TMultiReplacer::Replace(StringView text) const {
    using enum TReplaceFlag;
    if (FGroups.empty() || text.empty())
        return String(text);
    const bool firstOfAll = FFlags.Contains(rfReplaceFirstOfAll);
    const bool repeat = firstOfAll || FFlags.Contains(rfReplaceAll);
    const bool wholeWords = FFlags.Contains(rfWholeWordsOnly);
    String folded;
    StringView hay = text;
    if (FFlags.Contains(rfIgnoreCase)) {
        folded = UpperCase(text);
        hay = folded;
    }

    // With rfReplaceFirstOfAll an entry is used once: a group's entries are
    // used up in list order, so a cursor per group is enough.
    std::vector<std::size_t> usedEntries(FGroups.size(), 0);
    std::size_t activeGroups = FGroups.size();
    auto activeEntry = [&](std::int32_t g) -> std::int32_t {
        const TGroup& group = FGroups[static_cast<std::size_t>(g)];
        const std::size_t used = usedEntries[static_cast<std::size_t>(g)];
        return used < group.Indices.size() ? group.Indices[used] : TAutomaton::kNone;
    };

    const TAutomaton& automaton = *FAutomaton;
    std::vector<TMatch> matches;
    std::size_t cursor = 0;
    while (cursor < hay.size() && activeGroups > 0) {
        // Scan on from the cursor until no later text position can start an
        // occurrence at or before the best one found so far.
        std::int32_t state = 0;
        bool found = false;
        TMatch best;
        for (std::size_t end = cursor; end < hay.size(); ++end) {
            state = automaton.Next(state, hay[end]);
            const std::size_t stateStart = end + 1 - static_cast<std::size_t>(automaton.State(state).Depth);
            if (found && stateStart > best.Pos)
                break;
            for (std::int32_t o = automaton.FirstOutput(state); o != TAutomaton::kNone;
                 o = automaton.State(o).NextOutput) {
                const std::int32_t length = automaton.State(o).Depth;
                const std::size_t start = end + 1 - static_cast<std::size_t>(length);
                if (found && start > best.Pos)
                    break; // the rest of the chain starts later still
                const std::int32_t group = automaton.State(o).Group;
                const std::int32_t entry = activeEntry(group);
                if (entry == TAutomaton::kNone)
                    continue;
                if (wholeWords && !IsWholeWordAt(hay, hay.substr(start, static_cast<std::size_t>(length)),
                                                 static_cast<std::int32_t>(start + 1)))
                    continue;
                if (!found || start < best.Pos || entry < best.Index)
                    best = TMatch{start, length, group, entry};
                found = true;
                break;
            }
        }
        if (!found)
            break;
        matches.push_back(best);
        cursor = best.Pos + static_cast<std::size_t>(best.Length);
        if (firstOfAll) {
            const auto g = static_cast<std::size_t>(best.Group);
            if (++usedEntries[g] == FGroups[g].Indices.size())
                --activeGroups;
        }
        if (!repeat)
            break;
    }
    if (matches.empty())
        return String(text);

    // The replacement of each match, chosen in match order.
    const bool sequence = FFlags.Contains(rfReplaceWithSequence);
    const bool variation = !sequence && FFlags.Contains(rfReplaceWithVariation);
    std::vector<std::size_t> queueHead(FGroups.size(), 0);
    std::vector<StringView> replacements;
    replacements.reserve(matches.size());
    std::size_t resultLength = text.size();
    for (const TMatch& match : matches) {
        const auto& queue = FGroups[static_cast<std::size_t>(match.Group)].Queue;
        std::int32_t newIndex = std::min<std::int32_t>(match.Index, static_cast<std::int32_t>(FNewTexts.size()) - 1);
        if ((sequence || variation) && !queue.empty()) {
            auto& head = queueHead[static_cast<std::size_t>(match.Group)];
            // Moving k entries from the front to the back uses the k-th.
            const std::size_t k =
                variation ? static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(queue.size()))) + 1
                          : 1;
            newIndex = queue[(head + k - 1) % queue.size()];
            head = (head + k) % queue.size();
        }
        const StringView replacement =
            newIndex >= 0 ? StringView(FNewTexts[static_cast<std::size_t>(newIndex)]) : StringView();
        replacements.push_back(replacement);
        resultLength = resultLength - static_cast<std::size_t>(match.Length) + replacement.size();
    }

    String result;
    result.resize(resultLength);
    Char* out = result.data();
    std::size_t copiedUpTo = 0;
    for (std::size_t m = 0; m < matches.size(); ++m) {
        out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(copiedUpTo),
                        text.begin() + static_cast<std::ptrdiff_t>(matches[m].Pos), out);
        out = std::copy(replacements[m].begin(), replacements[m].end(), out);
        copiedUpTo = matches[m].Pos + static_cast<std::size_t>(matches[m].Length);
    }
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(copiedUpTo), text.end(), out);
    return result;
}

String FastMultiReplace(StringView text, std::span<const String> oldTexts,
                        std::span<const String> newTexts, TReplaceFlags flags) {
    return TMultiReplacer(oldTexts, newTexts, flags).Replace(text);
}

} // namespace morvane::rtl::strings
