#include "app/cli/UnifiedDiff.h"

#include "rtl/strings/EditScript.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane::app::cli {

namespace {

using rtl::strings::TDifference;

/// The key of each line of a file as `patch` reads the lines: the line with
/// the LF that ends it, or the last line without one. A line without LF is
/// always the file's last, so two keys are equal exactly when the lines
/// are (bytes and whether a LF ends them).
class TLineKeys {
public:
    explicit TLineKeys(std::string_view ABytes) : FBytes(ABytes) {}

    /// The next line's key, or false after the last line.
    bool Next(std::string_view& AKey) {
        if (FAt == FBytes.size())
            return false;
        const char* begin = FBytes.data() + FAt;
        const char* lf = FindLf(begin, FBytes.size() - FAt);
        const std::size_t size =
            lf ? static_cast<std::size_t>(lf - begin) + 1 : FBytes.size() - FAt;
        AKey = {begin, size};
        FAt += size;
        return true;
    }

    /// Skips to line ALine (counted from 0; never backwards) and returns its
    /// key.
    std::string_view Line(std::int32_t ALine) {
        std::string_view key;
        while (FLine <= ALine) {
            Next(key);
            ++FLine;
        }
        return key;
    }

private:
    /// The first LF of the ALength bytes at ABegin, or null. Lines are short
    /// (braces, blank lines, source code): 16 bytes at a time in place cost
    /// less than the call of the library's search for each line.
    static const char* FindLf(const char* ABegin, std::size_t ALength) {
#if defined(__SSE2__)
        constexpr std::size_t kBlock = sizeof(__m128i);
        while (ALength >= kBlock) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABegin));
            const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')));
            if (found != 0)
                return ABegin + __builtin_ctz(static_cast<unsigned>(found));
            ABegin += kBlock;
            ALength -= kBlock;
        }
#endif
        return static_cast<const char*>(std::memchr(ABegin, '\n', ALength));
    }

    std::string_view FBytes;
    std::size_t FAt = 0;
    std::int32_t FLine = 0; ///< lines passed by Line()
};

/// About how many lines a file has, to size the tables for: lines are
/// rarely shorter, and the tables grow where they are.
std::size_t ExpectedLines(std::string_view ABytes) {
    return ABytes.size() / 32 + 1;
}

/// A hash of a line, eight bytes at a time (keys are compared in full on
/// a match, so the hash only has to spread them over the table).
std::uint32_t HashOf(std::string_view AKey) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = AKey.size() * kMultiplier;
    const char* at = AKey.data();
    std::size_t left = AKey.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        // The last eight bytes of a longer key (overlapping the words
        // before), the bytes one by one of a shorter one.
        std::uint64_t word = 0;
        if (AKey.size() >= 8)
            std::memcpy(&word, AKey.data() + AKey.size() - 8, 8);
        else
            for (std::size_t i = 0; i < left; ++i)
                word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
        hash = (hash ^ word) * kMultiplier;
    }
    // The table takes the low bits: every bit of the key reaches them.
    hash ^= hash >> 32;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 29;
    return static_cast<std::uint32_t>(hash);
}

/// Numbers lines by their keys: an open-addressing table of 8-byte slots (a
/// key's hash and its number), kept at most half full, and for every number
/// its first key and, if it has one, its first line in the old file.
class TLineNumberer {
public:
    explicit TLineNumberer(std::size_t AExpectedKeys) {
        std::size_t size = 16;
        while (size < 2 * AExpectedKeys)
            size *= 2;
        FSlots.resize(size);
        FMask = size - 1;
        FKeys.reserve(AExpectedKeys);
    }

    void Prefetch(std::uint32_t AHash) const { __builtin_prefetch(&FSlots[AHash & FMask]); }

    /// The number of the key: that of an equal key numbered before, else
    /// the next unused one. AOldLine: the key's line in the old file (-1 for
    /// a line of the new file).
    std::uint32_t Number(std::string_view AKey, std::uint32_t AHash, std::int32_t AOldLine) {
        for (std::size_t at = AHash & FMask;; at = (at + 1) & FMask) {
            TSlot& slot = FSlots[at];
            if (slot.NumberPlusOne == 0) {
                const auto number = static_cast<std::uint32_t>(FKeys.size());
                FKeys.push_back({AKey, AOldLine});
                slot = {AHash, number + 1};
                if (2 * FKeys.size() > FSlots.size())
                    Grow();
                return number;
            }
            if (slot.Hash == AHash && FKeys[slot.NumberPlusOne - 1].Key == AKey)
                return slot.NumberPlusOne - 1;
        }
    }

    /// The first key of a number, and its first line in the old file (-1:
    /// the key is only in the new file).
    struct TFirst {
        std::string_view Key;
        std::int32_t OldLine = -1;
    };
    const TFirst& First(std::uint32_t ANumber) const { return FKeys[ANumber]; }

private:
    struct TSlot {
        std::uint32_t Hash = 0;
        std::uint32_t NumberPlusOne = 0; ///< 0: the slot is free
    };

    void Grow() {
        std::vector<TSlot> slots(2 * FSlots.size());
        const std::size_t mask = slots.size() - 1;
        for (const TSlot& slot : FSlots) {
            if (slot.NumberPlusOne == 0)
                continue;
            std::size_t at = slot.Hash & mask;
            while (slots[at].NumberPlusOne != 0)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        FSlots = std::move(slots);
        FMask = mask;
    }

    std::vector<TSlot> FSlots;
    std::size_t FMask = 0;
    std::vector<TFirst> FKeys; ///< by number
};

/// The lines of both files as numbers, equal exactly when the lines are,
/// so that the comparison never looks at a line's bytes again.
struct TLineNumbers {
    std::vector<std::uint32_t> Old;
    std::vector<std::uint32_t> New;
};

/// Numbers the old file's lines, a batch at a time: the slots of a batch's
/// hashes are fetched into the cache while the next are hashed.
void NumberOldLines(std::string_view ABytes, TLineNumberer& ANumberer,
                    std::vector<std::uint32_t>& ANumbers) {
    constexpr std::size_t kBatch = 16;
    std::string_view keys[kBatch];
    std::uint32_t hashes[kBatch];
    TLineKeys lines(ABytes);
    for (bool more = true; more;) {
        std::size_t count = 0;
        while (count < kBatch && (more = lines.Next(keys[count]))) {
            hashes[count] = HashOf(keys[count]);
            ANumberer.Prefetch(hashes[count]);
            ++count;
        }
        for (std::size_t i = 0; i < count; ++i)
            ANumbers.push_back(
                ANumberer.Number(keys[i], hashes[i], static_cast<std::int32_t>(ANumbers.size())));
    }
}

/// Numbers the new file's lines. Most of them continue where the line
/// before was found in the old file, so the old line after that one is
/// compared first (bytes next to each other, no lookup); only the others
/// are looked up.
void NumberNewLines(std::string_view ABytes, std::string_view AOldBytes,
                    std::span<const std::uint32_t> AOldNumbers, TLineNumberer& ANumberer,
                    std::vector<std::uint32_t>& ANumbers) {
    // The old line expected next: its index and where its bytes start.
    std::size_t guess = 0;
    std::size_t guessAt = 0;
    TLineKeys lines(ABytes);
    std::string_view key;
    while (lines.Next(key)) {
        // The old line at guessAt equals the key when its bytes start the
        // same and end where the key ends: at the same LF (a line holds
        // only one), or both at the end of their file.
        const std::size_t end = guessAt + key.size();
        if (guess < AOldNumbers.size() && end <= AOldBytes.size() &&
            (key.back() == '\n' || end == AOldBytes.size()) &&
            std::memcmp(AOldBytes.data() + guessAt, key.data(), key.size()) == 0) {
            ANumbers.push_back(AOldNumbers[guess]);
            ++guess;
            guessAt = end;
            continue;
        }
        const std::uint32_t number = ANumberer.Number(key, HashOf(key), -1);
        ANumbers.push_back(number);
        const TLineNumberer::TFirst& first = ANumberer.First(number);
        if (first.OldLine >= 0) {
            guess = static_cast<std::size_t>(first.OldLine) + 1;
            guessAt =
                static_cast<std::size_t>(first.Key.data() - AOldBytes.data()) + first.Key.size();
        }
    }
}

TLineNumbers NumberLines(std::string_view AOld, std::string_view ANew) {
    TLineNumbers result;
    result.Old.reserve(ExpectedLines(AOld));
    result.New.reserve(ExpectedLines(ANew));
    TLineNumberer numberer(std::max(result.Old.capacity(), result.New.capacity()));
    NumberOldLines(AOld, numberer, result.Old);
    NumberNewLines(ANew, AOld, result.Old, numberer, result.New);
    return result;
}

/// A hunk: the differences it shows and the lines it covers on each side
/// (0-based, end exclusive).
struct THunk {
    std::span<const TDifference> Diffs;
    std::int32_t OldStart = 0;
    std::int32_t OldEnd = 0;
    std::int32_t NewStart = 0;
    std::int32_t NewEnd = 0;
};

/// Groups the differences into hunks: a difference at most 2 × AContext
/// unchanged lines after the one before joins its hunk.
std::vector<THunk> Hunks(std::span<const TDifference> ADiffs, std::int32_t AOldCount,
                         std::int32_t AContext) {
    std::vector<THunk> hunks;
    std::size_t first = 0;
    while (first < ADiffs.size()) {
        std::size_t last = first;
        while (last + 1 < ADiffs.size() &&
               ADiffs[last + 1].Left.Start - ADiffs[last].Left.Stop <= 2 * AContext)
            ++last;
        const TDifference& head = ADiffs[first];
        const TDifference& tail = ADiffs[last];
        // Outside the differences both texts have the same lines, so the
        // context reaches equally far on both sides.
        const std::int32_t before = std::min(AContext, head.Left.Start);
        const std::int32_t after = std::min(AContext, AOldCount - tail.Left.Stop);
        hunks.push_back({ADiffs.subspan(first, last - first + 1), head.Left.Start - before,
                         tail.Left.Stop + after, head.Right.Start - before,
                         tail.Right.Stop + after});
        first = last + 1;
    }
    return hunks;
}

/// A hunk range as GNU diff writes it: "start,count", "start" for one line,
/// and for no lines the line before the range with count 0.
std::string RangeText(std::int32_t AStart, std::int32_t AEnd) {
    const std::int32_t count = AEnd - AStart;
    if (count == 0)
        return std::to_string(AStart) + ",0";
    if (count == 1)
        return std::to_string(AStart + 1);
    return std::to_string(AStart + 1) + "," + std::to_string(count);
}

void AppendLine(std::string& AOut, char APrefix, std::string_view AKey) {
    AOut += APrefix;
    AOut += AKey;
    AOut += AKey.back() == '\n' ? "" : "\n\\ No newline at end of file\n";
}

void AppendLines(std::string& AOut, char APrefix, TLineKeys& ALines, std::int32_t AStart,
                 std::int32_t AEnd) {
    for (std::int32_t i = AStart; i < AEnd; ++i)
        AppendLine(AOut, APrefix, ALines.Line(i));
}

/// Hunks come in file order, so both files' lines are read forward once.
void AppendHunk(std::string& AOut, const THunk& AHunk, TLineKeys& AOld, TLineKeys& ANew) {
    AOut += "@@ -" + RangeText(AHunk.OldStart, AHunk.OldEnd) + " +" +
            RangeText(AHunk.NewStart, AHunk.NewEnd) + " @@\n";
    std::int32_t oldLine = AHunk.OldStart;
    for (const TDifference& diff : AHunk.Diffs) {
        AppendLines(AOut, ' ', AOld, oldLine, diff.Left.Start);
        AppendLines(AOut, '-', AOld, diff.Left.Start, diff.Left.Stop);
        AppendLines(AOut, '+', ANew, diff.Right.Start, diff.Right.Stop);
        oldLine = diff.Left.Stop;
    }
    AppendLines(AOut, ' ', AOld, oldLine, AHunk.OldEnd);
}

/// Whether a path must be quoted: it holds a space, a control character,
/// a quote, a backslash or a byte beyond ASCII.
bool NeedsQuoting(std::string_view APath) {
    return std::ranges::any_of(APath, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\\';
    });
}

/// A header path: the prefix and the path's bytes without a leading "/";
/// quoted when NeedsQuoting says so, escaping as git does: a backslash
/// before a quote or backslash, t, n and r for tab and line breaks, and
/// three octal digits for every other byte it quotes for.
std::string HeaderPath(std::string_view APrefix, const std::filesystem::path& APath) {
    std::string_view bytes = APath.native();
    while (bytes.starts_with('/'))
        bytes.remove_prefix(1);
    std::string path = std::string(APrefix).append(bytes);
    if (!NeedsQuoting(path))
        return path;
    std::string quoted = "\"";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7F) {
                quoted += '\\';
                quoted += static_cast<char>('0' + (byte >> 6));
                quoted += static_cast<char>('0' + ((byte >> 3) & 7));
                quoted += static_cast<char>('0' + (byte & 7));
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

} // namespace

std::string UnifiedDiff(std::string_view AOldBytes, std::string_view ANewBytes,
                        const std::filesystem::path& AOldPath,
                        const std::filesystem::path& ANewPath, std::int32_t AContext) {
    if (AOldBytes == ANewBytes)
        return {};
    const TLineNumbers numbers = NumberLines(AOldBytes, ANewBytes);
    const std::vector<TDifference> diffs =
        rtl::strings::ShortestEditScript(numbers.Old, numbers.New);
    if (diffs.empty())
        return {};

    std::string out = "--- " + HeaderPath("a/", AOldPath);
    out.append("\n+++ ").append(HeaderPath("b/", ANewPath)).append("\n");
    TLineKeys oldLines(AOldBytes);
    TLineKeys newLines(ANewBytes);
    for (const THunk& hunk :
         Hunks(diffs, static_cast<std::int32_t>(numbers.Old.size()), std::max(AContext, 0)))
        AppendHunk(out, hunk, oldLines, newLines);
    return out;
}

} // namespace morvane::app::cli
