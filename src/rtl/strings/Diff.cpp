#include "rtl/strings/Diff.h"

#include "rtl/strings/Utils.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace morvane::rtl::strings {

namespace {

/// Positions grouped by a key: each bucket holds its positions in ascending
/// order, so that a search visits only those inside a range, from the last
/// to the first.
class TBucketIndex {
public:
    /// Bucket of AKeys[i] gets position i; ABucketCount at least 1.
    TBucketIndex(std::span<const std::uint32_t> AKeys, std::size_t ABucketCount)
        : FStarts(ABucketCount + 1, 0), FPositions(AKeys.size()) {
        for (const std::uint32_t key : AKeys)
            ++FStarts[key % ABucketCount + 1];
        for (std::size_t i = 1; i < FStarts.size(); ++i)
            FStarts[i] += FStarts[i - 1];
        std::vector<std::int32_t> next(FStarts.begin(), FStarts.end() - 1);
        for (std::size_t i = 0; i < AKeys.size(); ++i)
            FPositions[static_cast<std::size_t>(next[AKeys[i] % ABucketCount]++)] =
                static_cast<std::int32_t>(i);
    }

    /// The positions of AKey's bucket that lie in AFrom to ATo-1, ascending.
    std::span<const std::int32_t> InRange(std::uint32_t AKey, std::int32_t AFrom,
                                          std::int32_t ATo) const {
        if (FPositions.empty() || ATo <= AFrom)
            return {};
        const std::size_t bucket = AKey % (FStarts.size() - 1);
        const auto first = FPositions.begin() + FStarts[bucket];
        const auto last = FPositions.begin() + FStarts[bucket + 1];
        return {std::lower_bound(first, last, AFrom), std::lower_bound(first, last, ATo)};
    }

private:
    std::vector<std::int32_t> FStarts;
    std::vector<std::int32_t> FPositions;
};

/// The lines of one text with their hashes, found by the hash of a line and
/// by the hashes of a line and the one after it.
class THashedLines {
public:
    THashedLines(std::span<const String> ALines, const TTextComparerHash& AHash)
        : FLines(ALines), FHashes(HashesOf(ALines, AHash)),
          FByLine(FHashes, std::max<std::size_t>(ALines.size(), 1)),
          FByPair(PairKeys(FHashes), std::max<std::size_t>(ALines.size(), 1)) {}

    StringView Line(std::int32_t AIndex) const { return FLines[static_cast<std::size_t>(AIndex)]; }
    std::uint32_t Hash(std::int32_t AIndex) const {
        return FHashes[static_cast<std::size_t>(AIndex)];
    }
    /// The key of a line and the line after it (the line must have one).
    std::uint32_t PairKey(std::int32_t AIndex) const {
        return PairKeyOf(Hash(AIndex), Hash(AIndex + 1));
    }
    /// Lines in AFrom to ATo-1 whose hash falls into AHash's bucket.
    std::span<const std::int32_t> ByLine(std::uint32_t AHash, std::int32_t AFrom,
                                         std::int32_t ATo) const {
        return FByLine.InRange(AHash, AFrom, ATo);
    }
    /// Lines in AFrom to ATo-1 whose pair key falls into AKey's bucket.
    std::span<const std::int32_t> ByPair(std::uint32_t AKey, std::int32_t AFrom,
                                         std::int32_t ATo) const {
        return FByPair.InRange(AKey, AFrom, ATo);
    }

private:
    static std::uint32_t PairKeyOf(std::uint32_t AFirst, std::uint32_t ASecond) {
        return AFirst * 0x9E3779B1u ^ (ASecond + 0x7F4A7C15u + (AFirst << 6) + (AFirst >> 2));
    }
    static std::vector<std::uint32_t> HashesOf(std::span<const String> ALines,
                                               const TTextComparerHash& AHash) {
        std::vector<std::uint32_t> hashes(ALines.size());
        for (std::size_t i = 0; i < ALines.size(); ++i)
            hashes[i] = AHash ? AHash(ALines[i]) : StandardLineHash(ALines[i]);
        return hashes;
    }
    /// The pair key of every line that has a line after it.
    static std::vector<std::uint32_t> PairKeys(const std::vector<std::uint32_t>& AHashes) {
        std::vector<std::uint32_t> keys(AHashes.empty() ? 0 : AHashes.size() - 1);
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i] = PairKeyOf(AHashes[i], AHashes[i + 1]);
        return keys;
    }

    std::span<const String> FLines;
    std::vector<std::uint32_t> FHashes;
    TBucketIndex FByLine;
    TBucketIndex FByPair;
};

/// Lines S1 to E1-1 of the first text against S2 to E2-1 of the second.
struct TPart {
    std::int32_t S1, E1, S2, E2;
};

struct TBlock {
    std::int32_t I = 0; ///< first line in the first text
    std::int32_t J = 0; ///< first line in the second text
    std::int32_t Length = 0;
};

/// A scanned line is weighed against all its equal lines of the other part
/// when there are at most kAllCandidatesUpTo of them (so texts of up to that
/// many lines are searched exhaustively), else against kFrequentCandidates.
constexpr std::size_t kAllCandidatesUpTo = 256;
constexpr std::size_t kFrequentCandidates = 32;

class TBlockFinder {
public:
    TBlockFinder(const THashedLines& AText1, const THashedLines& AText2,
                 const TTextComparerCompare& AEqual, std::int32_t AHeuristic)
        : FText1(AText1), FText2(AText2), FEqual(AEqual), FHeuristic(AHeuristic) {}

    /// The longest common block of a part; Length 0 when there is none.
    TBlock Find(const TPart& APart) {
        FPart = APart;
        FBest = {};
        // Scan the smaller part and look up its lines in the other one.
        const bool scanFirst = APart.E1 - APart.S1 < APart.E2 - APart.S2;
        const THashedLines& scanned = scanFirst ? FText1 : FText2;
        const THashedLines& other = scanFirst ? FText2 : FText1;
        const std::int32_t scanStart = scanFirst ? APart.S1 : APart.S2;
        const std::int32_t scanStop = scanFirst ? APart.E1 : APart.E2;
        const std::int32_t otherStart = scanFirst ? APart.S2 : APart.S1;
        const std::int32_t otherStop = scanFirst ? APart.E2 : APart.E1;

        for (std::int32_t a = scanStart; scanStop - a > FBest.Length; ++a) {
            const std::uint32_t hash = scanned.Hash(a);
            // Only lines that leave room for a block as long as the best one
            // can start one. Once the best block has two lines, a better one
            // must match the next line too: looking lines up by both keeps
            // frequent lines (empty ones, a lone brace) from meeting each
            // other. The lines are visited from the last to the first either way.
            const std::int32_t otherLimit = otherStop - std::max(FBest.Length, 1) + 1;
            const std::span<const std::int32_t> candidates = NearestToBalance(
                FBest.Length >= 2 ? other.ByPair(scanned.PairKey(a), otherStart, otherLimit)
                                  : other.ByLine(hash, otherStart, otherLimit),
                otherStart + (a - scanStart) +
                    ((otherStop - otherStart) - (scanStop - scanStart)) / 2);
            for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
                const std::int32_t b = *it;
                if (b + std::max(FBest.Length, 1) > otherStop || other.Hash(b) != hash)
                    continue;
                // A block whose lines before it are equal too is the tail of
                // the block that starts there, which was weighed already and
                // is one line longer: it can never be the best. Skipping it
                // keeps the search linear in a long common block.
                if (a > scanStart && b > otherStart && scanned.Hash(a - 1) == other.Hash(b - 1) &&
                    Equal(scanned.Line(a - 1), other.Line(b - 1)))
                    continue;
                if (FBest.Length > 0 &&
                    scanned.Hash(a + FBest.Length - 1) != other.Hash(b + FBest.Length - 1))
                    continue;
                if (scanFirst ? Consider(a, b) : Consider(b, a))
                    return FBest;
            }
        }
        return FBest;
    }

private:
    /// Of a frequent line's candidates (more than kAllCandidatesUpTo, as
    /// with texts made mostly of empty lines and braces) only the
    /// kFrequentCandidates nearest to the position that would split the
    /// part evenly, the ones an edited copy shares its blocks with. Weighing
    /// them all made the search grow with the square of the text.
    static std::span<const std::int32_t> NearestToBalance(std::span<const std::int32_t> ACandidates,
                                                          std::int32_t ABalanced) {
        if (ACandidates.size() <= kAllCandidatesUpTo)
            return ACandidates;
        const auto at = std::lower_bound(ACandidates.begin(), ACandidates.end(), ABalanced) -
                        ACandidates.begin();
        const auto first = std::clamp<std::ptrdiff_t>(
            at - static_cast<std::ptrdiff_t>(kFrequentCandidates / 2), 0,
            static_cast<std::ptrdiff_t>(ACandidates.size() - kFrequentCandidates));
        return ACandidates.subspan(static_cast<std::size_t>(first), kFrequentCandidates);
    }

    /// Takes the block starting at lines I and J when it beats the best one;
    /// true when the heuristic ends the search.
    bool Consider(std::int32_t AI, std::int32_t AJ) {
        const std::int32_t length = CandidateLength(AI, AJ);
        if (length == 0)
            return false;
        if (length > FBest.Length ||
            (length == FBest.Length && Imbalance(AI, AJ) < Imbalance(FBest.I, FBest.J)))
            FBest = {AI, AJ, length};
        return FHeuristic > 0 && FBest.Length >= FHeuristic;
    }

    /// The run of equal hashes from the two starts, shortened to its leading
    /// equal lines; 0 when the run is shorter than the best block.
    std::int32_t CandidateLength(std::int32_t AI, std::int32_t AJ) const {
        std::int32_t run = 0;
        while (AI + run < FPart.E1 && AJ + run < FPart.E2 &&
               FText1.Hash(AI + run) == FText2.Hash(AJ + run))
            ++run;
        if (run < FBest.Length)
            return 0;
        std::int32_t equal = 0;
        while (equal < run && Equal(FText1.Line(AI + equal), FText2.Line(AJ + equal)))
            ++equal;
        return equal;
    }

    bool Equal(StringView ALeft, StringView ARight) const {
        return FEqual ? FEqual(ALeft, ARight) : ALeft == ARight;
    }

    /// How unevenly a block at lines I and J splits the part.
    std::int64_t Imbalance(std::int32_t AI, std::int32_t AJ) const {
        const std::int64_t before = std::int64_t{AI - FPart.S1} - (AJ - FPart.S2);
        const std::int64_t after = std::int64_t{FPart.E1 - AI} - (FPart.E2 - AJ);
        return std::llabs(before) + std::llabs(after);
    }

    const THashedLines& FText1;
    const THashedLines& FText2;
    const TTextComparerCompare& FEqual;
    std::int32_t FHeuristic;
    TPart FPart{};
    TBlock FBest;
};

bool IsSpaceLike(Char AChar) {
    return AChar == u' ' || AChar == u'\t' || AChar == u'\r' || AChar == u'\n' || AChar == 0;
}

/// A line as the options of the standard comparer see it.
String OptionKey(StringView ALine, bool AIgnoreCase, bool AIgnoreSpaces, bool ASpacesAsOne) {
    String key;
    key.reserve(ALine.size());
    for (std::size_t i = 0; i < ALine.size(); ++i) {
        if (!IsSpaceLike(ALine[i])) {
            key += ALine[i];
            continue;
        }
        if (AIgnoreSpaces)
            continue;
        if (!ASpacesAsOne) {
            key += ALine[i];
            continue;
        }
        key += u' ';
        while (i + 1 < ALine.size() && IsSpaceLike(ALine[i + 1]))
            ++i;
    }
    return AIgnoreCase ? LowerCase(key) : key;
}

} // namespace

std::uint32_t StandardLineHash(StringView ALine) {
    auto hash = static_cast<std::uint32_t>(ALine.size());
    for (const Char c : ALine)
        hash = static_cast<std::uint32_t>(c) + hash * 19u;
    return hash;
}

void TCustomTextComparer::Compare(std::span<const String> AList1, std::span<const String> AList2) {
    Clear();
    const THashedLines text1(AList1, OnHash);
    const THashedLines text2(AList2, OnHash);
    TBlockFinder finder(text1, text2, OnCompare, Heuristic);

    // The parts still to compare, the next one on top: what lies before a
    // common block is finished before what lies after it, so the differences
    // come out in text order without recursion.
    std::vector<TPart> pending{
        {0, static_cast<std::int32_t>(AList1.size()), 0, static_cast<std::int32_t>(AList2.size())}};
    while (!pending.empty()) {
        const TPart part = pending.back();
        pending.pop_back();
        const TBlock block = part.S1 < part.E1 && part.S2 < part.E2 ? finder.Find(part) : TBlock{};
        if (block.Length == 0) {
            if (part.S1 < part.E1 || part.S2 < part.E2)
                FDiffs.push_back({{part.S1, part.E1}, {part.S2, part.E2}});
            continue;
        }
        pending.push_back({block.I + block.Length, part.E1, block.J + block.Length, part.E2});
        pending.push_back({part.S1, block.I, part.S2, block.J});
    }
}

const TDifference& TCustomTextComparer::Item(std::int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw ETextComparerError("Invalid item index");
    return FDiffs[static_cast<std::size_t>(AIndex)];
}

void TStandardTextComparer::Compare(std::span<const String> AList1,
                                    std::span<const String> AList2) {
    // Empty functions stand for the standard hash and exact equality.
    TTextComparerHash hash;
    TTextComparerCompare equal;
    if (IgnoreCase || IgnoreSpaces || SpacesAsOne) {
        auto key = [ignoreCase = IgnoreCase, ignoreSpaces = IgnoreSpaces,
                    spacesAsOne = SpacesAsOne](StringView ALine) {
            return OptionKey(ALine, ignoreCase, ignoreSpaces, spacesAsOne);
        };
        hash = [key](StringView ALine) { return StandardLineHash(key(ALine)); };
        equal = [key](StringView ALeft, StringView ARight) { return key(ALeft) == key(ARight); };
    }
    std::swap(OnHash, hash);
    std::swap(OnCompare, equal);
    TCustomTextComparer::Compare(AList1, AList2);
    std::swap(OnHash, hash);
    std::swap(OnCompare, equal);
}

} // namespace morvane::rtl::strings
