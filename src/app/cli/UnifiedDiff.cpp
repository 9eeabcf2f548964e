#include "app/cli/UnifiedDiff.h"

#include "rtl/strings/EditScript.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace morvane::app::cli {

namespace {

using rtl::strings::TDifference;

/// One line of a file: its bytes before the LF, and whether a LF ends it.
struct TByteLine {
    std::string_view Bytes;
    bool EndsWithLf = true;
};

/// The lines of a file as `patch` reads them: each ends after a LF byte;
/// the last one may end without.
std::vector<TByteLine> SplitLines(std::string_view ABytes) {
    std::vector<TByteLine> lines;
    while (!ABytes.empty()) {
        const std::size_t lf = ABytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({ABytes, false});
            break;
        }
        lines.push_back({ABytes.substr(0, lf), true});
        ABytes.remove_prefix(lf + 1);
    }
    return lines;
}

/// The lines of both files as numbers, equal exactly when the lines are
/// (bytes and whether a LF ends them), so that the comparison never looks
/// at a line's bytes again.
struct TLineNumbers {
    std::vector<std::uint32_t> Old;
    std::vector<std::uint32_t> New;
};

/// A line with its LF, or the last line without one: the two never share a
/// view, since the LF is part of the first.
std::string_view LineKey(const TByteLine& ALine) {
    return {ALine.Bytes.data(), ALine.Bytes.size() + (ALine.EndsWithLf ? 1 : 0)};
}

/// Numbers lines by their keys: an open-addressing table, sized once for
/// all lines of both files, of 8-byte slots (a key's hash and its number),
/// small enough to stay mostly in the cache.
class TLineNumberer {
public:
    explicit TLineNumberer(std::size_t ALineCount) {
        std::size_t size = 16;
        while (size < 2 * ALineCount)
            size *= 2;
        FSlots.resize(size);
        FMask = size - 1;
        FKeys.reserve(ALineCount);
    }

    std::uint32_t Number(std::string_view AKey) {
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(AKey));
        for (std::size_t at = hash & FMask;; at = (at + 1) & FMask) {
            TSlot& slot = FSlots[at];
            if (slot.NumberPlusOne == 0) {
                const auto number = static_cast<std::uint32_t>(FKeys.size());
                FKeys.push_back(AKey);
                slot = {hash, number + 1};
                return number;
            }
            if (slot.Hash == hash && FKeys[slot.NumberPlusOne - 1] == AKey)
                return slot.NumberPlusOne - 1;
        }
    }

private:
    struct TSlot {
        std::uint32_t Hash = 0;
        std::uint32_t NumberPlusOne = 0; ///< 0: the slot is free
    };
    std::vector<TSlot> FSlots;
    std::size_t FMask = 0;
    std::vector<std::string_view> FKeys; ///< by number
};

TLineNumbers NumberLines(std::span<const TByteLine> AOld, std::span<const TByteLine> ANew) {
    TLineNumberer numberer(AOld.size() + ANew.size());
    const auto number = [&numberer](std::span<const TByteLine> ALines) {
        std::vector<std::uint32_t> result;
        result.reserve(ALines.size());
        for (const TByteLine& line : ALines)
            result.push_back(numberer.Number(LineKey(line)));
        return result;
    };
    TLineNumbers result;
    result.Old = number(AOld);
    result.New = number(ANew);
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

void AppendLine(std::string& AOut, char APrefix, const TByteLine& ALine) {
    AOut += APrefix;
    AOut += ALine.Bytes;
    AOut += ALine.EndsWithLf ? "\n" : "\n\\ No newline at end of file\n";
}

void AppendLines(std::string& AOut, char APrefix, std::span<const TByteLine> ALines,
                 std::int32_t AStart, std::int32_t AEnd) {
    for (std::int32_t i = AStart; i < AEnd; ++i)
        AppendLine(AOut, APrefix, ALines[static_cast<std::size_t>(i)]);
}

void AppendHunk(std::string& AOut, const THunk& AHunk, std::span<const TByteLine> AOld,
                std::span<const TByteLine> ANew) {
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
    const std::vector<TByteLine> oldLines = SplitLines(AOldBytes);
    const std::vector<TByteLine> newLines = SplitLines(ANewBytes);
    const TLineNumbers numbers = NumberLines(oldLines, newLines);
    const std::vector<TDifference> diffs =
        rtl::strings::ShortestEditScript(numbers.Old, numbers.New);
    if (diffs.empty())
        return {};

    std::string out = "--- " + HeaderPath("a/", AOldPath);
    out.append("\n+++ ").append(HeaderPath("b/", ANewPath)).append("\n");
    for (const THunk& hunk :
         Hunks(diffs, static_cast<std::int32_t>(oldLines.size()), std::max(AContext, 0)))
        AppendHunk(out, hunk, oldLines, newLines);
    return out;
}

} // namespace morvane::app::cli
