#include "rtl/core/Random.h"
#include "rtl/strings/FastReplace.h"
#include "rtl/strings/RunFault.h"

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

/// Aho-Corasick automaton over the distinct old texts. State 0 is the root.
///
/// When the table fits (states times distinct units of the old texts), every
/// transition is precomputed: one lookup per unit of the text. Otherwise the
/// root keeps a full row, the other states their sorted edges, and a missing
/// edge follows the failure links.
class TMultiReplacer::TAutomaton {
public:
    static constexpr std::int32_t kNone = -1;
    /// Largest precomputed table, in entries of 4 bytes.
    static constexpr std::size_t kMaxTableEntries = std::size_t{4} << 20;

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
        BuildTable();
    }

    const TState& State(std::int32_t s) const { return FStates[static_cast<std::size_t>(s)]; }

    std::int32_t Next(std::int32_t s, Char c) const {
        if (!FTable.empty())
            return FTable[static_cast<std::size_t>(s) * FClassCount + FClassOf[c]];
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
            FBreadthFirst.push_back(u);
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

    /// Units that occur in no old text share class 0; each other unit has a
    /// class of its own. A state's row is its failure state's row with its
    /// own edges put in, filled in breadth-first order so that the failure
    /// state's row is ready.
    void BuildTable() {
        std::vector<Char> labels = FEdgeLabels;
        std::sort(labels.begin(), labels.end());
        labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
        const std::size_t classCount = labels.size() + 1;
        if (FStates.size() * classCount > kMaxTableEntries)
            return;
        FClassCount = classCount;
        FClassOf.assign(FRootNext.size(), 0);
        for (std::size_t k = 0; k < labels.size(); ++k)
            FClassOf[labels[k]] = static_cast<std::uint16_t>(k + 1);
        FTable.assign(FStates.size() * classCount, 0);
        for (const std::int32_t s : FBreadthFirst) {
            const TState& state = State(s);
            const auto row = FTable.begin() +
                             static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s) * classCount);
            if (s != 0) {
                const auto failRow =
                    FTable.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(state.Fail) * classCount);
                std::copy(failRow, failRow + static_cast<std::ptrdiff_t>(classCount), row);
            }
            for (std::uint32_t e = state.EdgeBegin; e < state.EdgeEnd; ++e)
                row[FClassOf[FEdgeLabels[e]]] = FEdgeTargets[e];
        }
        FBreadthFirst = {};
    }

    std::vector<TState> FStates;
    std::vector<Char> FEdgeLabels;
    std::vector<std::int32_t> FEdgeTargets;
    std::vector<std::int32_t> FRootNext;
    std::vector<std::int32_t> FBreadthFirst; ///< state order while building
    std::vector<std::uint16_t> FClassOf;     ///< unit -> class, with the table only
    std::vector<std::int32_t> FTable;        ///< state * FClassCount + class -> state
    std::size_t FClassCount = 0;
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

/// One replacement: where, how long, which group and entry matched, and the
/// new text chosen for it (kNone: nothing).
struct TMultiReplacer::TMatch {
    std::size_t Pos = 0; ///< 0-based
    std::int32_t Length = 0;
    std::int32_t Group = 0;
    std::int32_t Entry = 0;
    std::int32_t NewText = TAutomaton::kNone;
};

std::vector<TMultiReplacer::TMatch> TMultiReplacer::FindMatches(StringView hay) const {
    using enum TReplaceFlag;
    const bool firstOfAll = FFlags.Contains(rfReplaceFirstOfAll);
    const bool repeat = firstOfAll || FFlags.Contains(rfReplaceAll);
    const bool wholeWords = FFlags.Contains(rfWholeWordsOnly);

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
            const std::size_t stateStart =
                end + 1 - static_cast<std::size_t>(automaton.State(state).Depth);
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
                if (wholeWords &&
                    !IsWholeWordAt(hay, hay.substr(start, static_cast<std::size_t>(length)),
                                   static_cast<std::int32_t>(start + 1)))
                    continue;
                if (!found || start < best.Pos || entry < best.Entry)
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
    return matches;
}

void TMultiReplacer::ChooseNewTexts(std::vector<TMatch>& matches) const {
    const bool sequence = FFlags.Contains(TReplaceFlag::rfReplaceWithSequence);
    const bool variation = !sequence && FFlags.Contains(TReplaceFlag::rfReplaceWithVariation);
    const auto lastNewText = static_cast<std::int32_t>(FNewTexts.size()) - 1;
    std::vector<std::size_t> queueHead(FGroups.size(), 0);
    for (TMatch& match : matches) {
        match.NewText = std::min(match.Entry, lastNewText);
        const auto& queue = FGroups[static_cast<std::size_t>(match.Group)].Queue;
        if ((!sequence && !variation) || queue.empty())
            continue;
        // Moving k entries from the front of the queue to its back uses the
        // k-th; a sequence always moves one.
        auto& head = queueHead[static_cast<std::size_t>(match.Group)];
        const auto size = static_cast<std::int32_t>(queue.size());
        const auto k = static_cast<std::size_t>(variation ? RandomBelow(size) + 1 : 1);
        match.NewText = queue[(head + k - 1) % queue.size()];
        head = (head + k) % queue.size();
    }
}

String TMultiReplacer::Replace(StringView text) const {
    if (FGroups.empty() || text.empty())
        return String(text);
    String folded;
    if (FFlags.Contains(TReplaceFlag::rfIgnoreCase))
        folded = UpperCase(text);
    std::vector<TMatch> matches = FindMatches(folded.empty() ? text : StringView(folded));
    if (matches.empty())
        return String(text);
    ChooseNewTexts(matches);

    auto newText = [this](const TMatch& match) {
        return match.NewText == TAutomaton::kNone
                   ? StringView()
                   : StringView(FNewTexts[static_cast<std::size_t>(match.NewText)]);
    };
    std::size_t resultLength = text.size();
    for (const TMatch& match : matches)
        resultLength =
            resultLength - static_cast<std::size_t>(match.Length) + newText(match).size();
    if (resultLength > MaxTextLength()) {
        ReportRunFault(TRunFaultKind::rfkTextTooLarge);
        return String(text);
    }
    String result;
    result.resize(resultLength);
    Char* out = result.data();
    std::size_t copiedUpTo = 0;
    for (const TMatch& match : matches) {
        out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(copiedUpTo),
                        text.begin() + static_cast<std::ptrdiff_t>(match.Pos), out);
        const StringView replacement = newText(match);
        out = std::copy(replacement.begin(), replacement.end(), out);
        copiedUpTo = match.Pos + static_cast<std::size_t>(match.Length);
    }
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(copiedUpTo), text.end(), out);
    return result;
}

String FastMultiReplace(StringView text, std::span<const String> oldTexts,
                        std::span<const String> newTexts, TReplaceFlags flags) {
    return TMultiReplacer(oldTexts, newTexts, flags).Replace(text);
}

} // namespace morvane::rtl::strings
