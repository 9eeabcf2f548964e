#include "rtl/strings/EditScript.h"

#include <algorithm>
#include <unordered_set>

namespace morvane::rtl::strings {

namespace {

/// Which lines of a sequence a shortest edit script removes (for the first
/// sequence) or inserts (for the second).
using TMarks = std::vector<char>;

/// Myers' comparison in linear space: finds a point on a shortest edit path
/// by running the search from both ends until the two meet, and solves the
/// two halves on each side of it the same way.
class TShortestEdit {
public:
    TShortestEdit(std::span<const std::uint32_t> AFirst, std::span<const std::uint32_t> ASecond,
                  TMarks& ARemoved, TMarks& AInserted)
        : FA(AFirst), FB(ASecond), FRemoved(ARemoved), FInserted(AInserted) {}

    /// Marks the edits that turn lines A0 to A1-1 of the first sequence into
    /// B0 to B1-1 of the second.
    void Compare(std::int32_t A0, std::int32_t A1, std::int32_t B0, std::int32_t B1) {
        for (;;) {
            while (A0 < A1 && B0 < B1 && At(FA, A0) == At(FB, B0)) {
                ++A0;
                ++B0;
            }
            while (A0 < A1 && B0 < B1 && At(FA, A1 - 1) == At(FB, B1 - 1)) {
                --A1;
                --B1;
            }
            if (A0 == A1) {
                std::fill(FInserted.begin() + B0, FInserted.begin() + B1, 1);
                return;
            }
            if (B0 == B1) {
                std::fill(FRemoved.begin() + A0, FRemoved.begin() + A1, 1);
                return;
            }
            const TPoint split = Split(A0, A1, B0, B1);
            if (!split.Found) { // nothing in common
                std::fill(FRemoved.begin() + A0, FRemoved.begin() + A1, 1);
                std::fill(FInserted.begin() + B0, FInserted.begin() + B1, 1);
                return;
            }
            // The first half recursively, the second in this loop: the
            // halves' edit counts halve, so the depth stays about log D.
            Compare(A0, A0 + split.X, B0, B0 + split.Y);
            A0 += split.X;
            B0 += split.Y;
        }
    }

private:
    struct TPoint {
        bool Found = false;
        std::int32_t X = 0; ///< lines of the first part before the point
        std::int32_t Y = 0; ///< lines of the second part before the point
    };

    static std::uint32_t At(std::span<const std::uint32_t> ALines, std::int32_t AIndex) {
        return ALines[static_cast<std::size_t>(AIndex)];
    }

    /// A point on a shortest path through lines A0..A1-1 against B0..B1-1,
    /// both not empty, their first lines different and their last lines
    /// different. The forward search keeps, for every diagonal k = x - y,
    /// the furthest x a path of d edits reaches; the backward search the
    /// same from the ends of both parts. When the two reach past each other
    /// on one diagonal, the forward end there lies on a shortest path.
    TPoint Split(std::int32_t A0, std::int32_t A1, std::int32_t B0, std::int32_t B1) {
        const std::int32_t n = A1 - A0;
        const std::int32_t m = B1 - B0;
        const std::int32_t maxD = (n + m + 1) / 2;
        // Diagonal k is kept at index offset + k.
        const std::ptrdiff_t offset = std::ptrdiff_t{maxD} + 1;
        const std::size_t size = 2 * static_cast<std::size_t>(maxD) + 3;
        if (FForward.size() < size) {
            FForward.resize(size);
            FBackward.resize(size);
        }
        const auto fwd = [&](std::int32_t k) -> std::int32_t& {
            return FForward[static_cast<std::size_t>(offset + k)];
        };
        const auto bwd = [&](std::int32_t k) -> std::int32_t& {
            return FBackward[static_cast<std::size_t>(offset + k)];
        };
        // A diagonal no search has reached holds -1. Only the diagonals
        // within `reach` of 0 are set so far (a search of d steps reads and
        // writes no further than d + 1); those beyond count as unreached, so
        // that a part with few edits costs time in its edits, not in its
        // length.
        std::int32_t reach = 1;
        for (std::int32_t k = -1; k <= 1; ++k)
            fwd(k) = bwd(k) = -1;
        fwd(1) = 0;
        bwd(1) = 0;
        const auto reachTo = [&](std::int32_t ARadius) {
            for (; reach < ARadius; ++reach)
                fwd(reach + 1) = fwd(-reach - 1) = bwd(reach + 1) = bwd(-reach - 1) = -1;
        };
        const auto reached = [&](std::int32_t AValue, std::int32_t k) {
            return k >= -reach && k <= reach ? AValue : -1;
        };
        const std::int32_t delta = n - m;
        // With an odd delta the searches meet during a forward step,
        // with an even one during a backward step.
        const bool meetForward = (delta & 1) != 0;
        // Diagonals whose paths left the grid are not searched any more.
        std::int32_t fStart = 0, fEnd = 0, bStart = 0, bEnd = 0;
        for (std::int32_t d = 0; d < maxD; ++d) {
            reachTo(d + 1);
            for (std::int32_t k = -d + fStart; k <= d - fEnd; k += 2) {
                std::int32_t x =
                    k == -d || (k != d && fwd(k - 1) < fwd(k + 1)) ? fwd(k + 1) : fwd(k - 1) + 1;
                std::int32_t y = x - k;
                while (x < n && y < m && At(FA, A0 + x) == At(FB, B0 + y)) {
                    ++x;
                    ++y;
                }
                fwd(k) = x;
                if (x > n) {
                    fEnd += 2;
                } else if (y > m) {
                    fStart += 2;
                } else if (meetForward) {
                    const std::int32_t back = delta - k;
                    if (back >= -maxD - 1 && back <= maxD + 1) {
                        const std::int32_t bx = reached(bwd(back), back);
                        if (bx != -1 && x >= n - bx)
                            return {true, x, y};
                    }
                }
            }
            for (std::int32_t k = -d + bStart; k <= d - bEnd; k += 2) {
                std::int32_t x =
                    k == -d || (k != d && bwd(k - 1) < bwd(k + 1)) ? bwd(k + 1) : bwd(k - 1) + 1;
                std::int32_t y = x - k;
                while (x < n && y < m && At(FA, A1 - 1 - x) == At(FB, B1 - 1 - y)) {
                    ++x;
                    ++y;
                }
                bwd(k) = x;
                if (x > n) {
                    bEnd += 2;
                } else if (y > m) {
                    bStart += 2;
                } else if (!meetForward) {
                    const std::int32_t front = delta - k;
                    if (front >= -maxD - 1 && front <= maxD + 1) {
                        const std::int32_t fx = reached(fwd(front), front);
                        if (fx != -1 && fx >= n - x)
                            return {true, fx, fx - front};
                    }
                }
            }
        }
        return {};
    }

    std::span<const std::uint32_t> FA;
    std::span<const std::uint32_t> FB;
    TMarks& FRemoved;
    TMarks& FInserted;
    std::vector<std::int32_t> FForward;
    std::vector<std::int32_t> FBackward;
};

/// Wu, Manber, Myers and Miller's comparison ("An O(NP) sequence comparison
/// algorithm"): with A the shorter sequence and P the number of its lines a
/// shortest script removes, it needs about (N + M) · P steps, where the
/// search from both ends needs (N + M) · D with D = 2P + (M - N). A few
/// lines removed from one side and many inserted into the other (the
/// common case of a preview) cost next to nothing. It keeps one node per
/// furthest point it finds, so it gives up (false) once the nodes or the
/// steps exceed a budget linear in the lengths; the caller then searches
/// from both ends instead.
class TFurthestPoints {
public:
    /// AShorter and ALonger with the marks of the lines a shortest script
    /// drops from each (removed from the shorter, inserted into the longer,
    /// whichever of the two texts each is).
    TFurthestPoints(std::span<const std::uint32_t> AShorter, std::span<const std::uint32_t> ALonger,
                    TMarks& AShorterMarks, TMarks& ALongerMarks)
        : FA(AShorter), FB(ALonger), FAMarks(AShorterMarks), FBMarks(ALongerMarks) {}

    bool Compare() {
        const auto n = static_cast<std::int32_t>(FA.size());
        const auto m = static_cast<std::int32_t>(FB.size());
        const std::int32_t delta = m - n;
        // Diagonal k = y - x of every point (x in A, y in B) lies in
        // [-(n + 1), m + 1]; index offset + k.
        const std::size_t size = static_cast<std::size_t>(n) + static_cast<std::size_t>(m) + 3;
        const std::ptrdiff_t offset = std::ptrdiff_t{n} + 1;
        std::vector<std::int32_t> furthest(size); // y of the furthest point per diagonal
        std::vector<std::int32_t> nodeOf(size);   // its node
        const auto at = [offset](std::vector<std::int32_t>& AValues,
                                 std::int32_t k) -> std::int32_t& {
            return AValues[static_cast<std::size_t>(offset + k)];
        };
        const std::size_t nodeBudget = 2 * size + 4096;
        std::size_t stepBudget = 16 * size + 65536;
        // Diagonals from -low to delta + low are in use; the next one on
        // each side holds "unreached" (-1).
        std::int32_t low = 0;
        for (std::int32_t k = -1; k <= delta + 1; ++k)
            at(furthest, k) = -1;

        // The furthest point on diagonal k with at most `low` lines of A
        // removed: one edit from a neighbour's furthest point (inserting
        // the next line of B from the diagonal below, removing the next line
        // of A from the one above; never past the end of either), or the
        // point found with fewer, whichever lies further; then the common
        // lines from there.
        const auto advance = [&](std::int32_t k) {
            const std::int32_t fromBelow = at(furthest, k - 1);
            const std::int32_t fromAbove = at(furthest, k + 1);
            const bool canInsert = fromBelow != -1 && fromBelow < m;
            const bool canRemove = fromAbove != -1 && fromAbove - (k + 1) < n;
            TNode node;
            node.Diagonal = k;
            if (k == 0 && low == 0) {
                node.Previous = -1; // the start: no edit before the first snake
                node.Start = 0;
            } else if (canInsert && (!canRemove || fromBelow + 1 > fromAbove)) {
                node.Previous = at(nodeOf, k - 1);
                node.Start = fromBelow + 1;
            } else if (canRemove) {
                node.Previous = at(nodeOf, k + 1);
                node.Start = fromAbove;
            } else {
                return; // not reached yet
            }
            if (at(furthest, k) >= node.Start)
                return; // no further than with fewer lines removed
            std::int32_t y = node.Start;
            std::int32_t x = y - k;
            while (x < n && y < m &&
                   FA[static_cast<std::size_t>(x)] == FB[static_cast<std::size_t>(y)]) {
                ++x;
                ++y;
            }
            node.End = y;
            const auto steps = static_cast<std::size_t>(node.End - node.Start) + 1;
            stepBudget = steps < stepBudget ? stepBudget - steps : 0;
            at(furthest, k) = y;
            at(nodeOf, k) = static_cast<std::int32_t>(FNodes.size());
            FNodes.push_back(node);
        };

        for (;;) {
            for (std::int32_t k = -low; k < delta; ++k)
                advance(k);
            for (std::int32_t k = delta + low; k > delta; --k)
                advance(k);
            advance(delta);
            if (at(furthest, delta) == m)
                break;
            if (FNodes.size() > nodeBudget || stepBudget == 0 || low >= n)
                return false;
            ++low;
            at(furthest, -low - 1) = -1;
            at(furthest, delta + low + 1) = -1;
        }

        // Back from the end: each node's snake is common, and the edit
        // before it leads from its predecessor's end.
        for (std::int32_t index = at(nodeOf, delta); index != -1;) {
            const TNode& node = FNodes[static_cast<std::size_t>(index)];
            if (node.Previous != -1) {
                const TNode& before = FNodes[static_cast<std::size_t>(node.Previous)];
                if (before.Diagonal == node.Diagonal - 1)
                    FBMarks[static_cast<std::size_t>(before.End)] = 1;
                else
                    FAMarks[static_cast<std::size_t>(before.End - before.Diagonal)] = 1;
            }
            index = node.Previous;
        }
        return true;
    }

private:
    /// A furthest point found: the snake on its diagonal from y = Start to
    /// y = End, reached by one edit from the end of node Previous.
    struct TNode {
        std::int32_t Previous = -1;
        std::int32_t Diagonal = 0;
        std::int32_t Start = 0;
        std::int32_t End = 0;
    };

    std::span<const std::uint32_t> FA;
    std::span<const std::uint32_t> FB;
    TMarks& FAMarks;
    TMarks& FBMarks;
    std::vector<TNode> FNodes;
};

/// The positions of the lines of ALines that occur in AOther too. A line
/// without an equal one on the other side is an edit in every shortest
/// script, so leaving it out of the search changes no result but keeps
/// it short where many lines were replaced.
std::vector<std::int32_t> LinesWithCounterpart(std::span<const std::uint32_t> ALines,
                                               std::span<const std::uint32_t> AOther) {
    std::vector<std::int32_t> kept;
    kept.reserve(ALines.size());
    const auto keep = [&](const auto& AOccurs) {
        for (std::size_t i = 0; i < ALines.size(); ++i)
            if (AOccurs(ALines[i]))
                kept.push_back(static_cast<std::int32_t>(i));
    };
    // Lines numbered from 0 up (as callers do) fit a table of flags.
    const std::uint32_t largest =
        AOther.empty() ? 0 : *std::max_element(AOther.begin(), AOther.end());
    if (largest <= 4 * (ALines.size() + AOther.size()) + 64) {
        std::vector<char> occurs(std::size_t{largest} + 1, 0);
        for (const std::uint32_t line : AOther)
            occurs[line] = 1;
        keep([&](std::uint32_t ALine) { return ALine <= largest && occurs[ALine] != 0; });
    } else {
        const std::unordered_set<std::uint32_t> occurs(AOther.begin(), AOther.end());
        keep([&](std::uint32_t ALine) { return occurs.contains(ALine); });
    }
    return kept;
}

std::vector<std::uint32_t> Select(std::span<const std::uint32_t> ALines,
                                  std::span<const std::int32_t> APositions) {
    std::vector<std::uint32_t> selected;
    selected.reserve(APositions.size());
    for (const std::int32_t position : APositions)
        selected.push_back(ALines[static_cast<std::size_t>(position)]);
    return selected;
}

} // namespace

std::vector<TDifference> ShortestEditScript(std::span<const std::uint32_t> AFirst,
                                            std::span<const std::uint32_t> ASecond) {
    // Every line starts as an edit; the search clears those it keeps.
    TMarks removed(AFirst.size(), 1);
    TMarks inserted(ASecond.size(), 1);
    {
        const std::vector<std::int32_t> keptFirst = LinesWithCounterpart(AFirst, ASecond);
        const std::vector<std::int32_t> keptSecond = LinesWithCounterpart(ASecond, AFirst);
        const std::vector<std::uint32_t> first = Select(AFirst, keptFirst);
        const std::vector<std::uint32_t> second = Select(ASecond, keptSecond);
        TMarks keptRemoved(first.size(), 0);
        TMarks keptInserted(second.size(), 0);
        const bool found =
            first.size() <= second.size()
                ? TFurthestPoints(first, second, keptRemoved, keptInserted).Compare()
                : TFurthestPoints(second, first, keptInserted, keptRemoved).Compare();
        if (!found) {
            std::fill(keptRemoved.begin(), keptRemoved.end(), 0);
            std::fill(keptInserted.begin(), keptInserted.end(), 0);
            TShortestEdit(first, second, keptRemoved, keptInserted)
                .Compare(0, static_cast<std::int32_t>(first.size()), 0,
                         static_cast<std::int32_t>(second.size()));
        }
        for (std::size_t i = 0; i < keptFirst.size(); ++i)
            removed[static_cast<std::size_t>(keptFirst[i])] = keptRemoved[i];
        for (std::size_t i = 0; i < keptSecond.size(); ++i)
            inserted[static_cast<std::size_t>(keptSecond[i])] = keptInserted[i];
    }

    // The lines neither removed nor inserted pair up in order; what lies
    // between two such pairs is one difference.
    std::vector<TDifference> diffs;
    const auto n = static_cast<std::int32_t>(AFirst.size());
    const auto m = static_cast<std::int32_t>(ASecond.size());
    std::int32_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && !removed[static_cast<std::size_t>(i)] &&
            !inserted[static_cast<std::size_t>(j)]) {
            ++i;
            ++j;
            continue;
        }
        TDifference diff{{i, i}, {j, j}};
        while (i < n && removed[static_cast<std::size_t>(i)])
            ++i;
        while (j < m && inserted[static_cast<std::size_t>(j)])
            ++j;
        diff.Left.Stop = i;
        diff.Right.Stop = j;
        diffs.push_back(diff);
    }
    return diffs;
}

} // namespace morvane::rtl::strings
