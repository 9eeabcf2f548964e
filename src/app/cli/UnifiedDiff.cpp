#include "app/cli/UnifiedDiff.h"

#include "rtl/strings/Diff.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace morvane::app::cli {

namespace {

using rtl::strings::TDifference;
using rtl::strings::TLineBreak;

/// One line of a text with the break that ends it.
struct TTextLine {
    StringView Text;
    TLineBreak Break = TLineBreak::lbrNone;
};

/// The lines of a text split at CR LF, CR and LF; every other character
/// (NUL too) stays in its line, so the diff shows the text as it is.
std::vector<TTextLine> SplitLines(StringView AText) {
    std::vector<TTextLine> lines;
    for (const StringView line : rtl::strings::SplitAtLineBreaks(AText)) {
        const auto end = static_cast<std::size_t>(line.data() - AText.data()) + line.size();
        TLineBreak kind = TLineBreak::lbrNone;
        if (end < AText.size())
            kind = AText[end] == u'\n'                                 ? TLineBreak::lbr10
                   : end + 1 < AText.size() && AText[end + 1] == u'\n' ? TLineBreak::lbr1310
                                                                       : TLineBreak::lbr13;
        lines.push_back({line, kind});
    }
    return lines;
}

/// The identities the comparer matches lines by: the break kind as one
/// leading character, then the text. A fixed-length tag in front keeps two
/// different lines from ever sharing an identity, whatever their text holds.
std::vector<String> Identities(std::span<const TTextLine> ALines) {
    std::vector<String> identities;
    identities.reserve(ALines.size());
    for (const TTextLine& line : ALines) {
        String identity(1, static_cast<char16_t>(u'0' + static_cast<int>(line.Break)));
        identity += line.Text;
        identities.push_back(std::move(identity));
    }
    return identities;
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

void AppendLine(std::string& AOut, char APrefix, const TTextLine& ALine) {
    AOut += APrefix;
    AOut += rtl::strings::ToUtf8(ALine.Text);
    using enum TLineBreak;
    switch (ALine.Break) {
    case lbrNone:
        AOut += "\n\\ No newline at end of file\n";
        break;
    case lbrAuto:
    case lbr1310:
    case lbr13: // a lone CR has no form of its own in a unified diff
        AOut += "\r\n";
        break;
    case lbr10:
        AOut += '\n';
        break;
    }
}

void AppendLines(std::string& AOut, char APrefix, std::span<const TTextLine> ALines,
                 std::int32_t AStart, std::int32_t AEnd) {
    for (std::int32_t i = AStart; i < AEnd; ++i)
        AppendLine(AOut, APrefix, ALines[static_cast<std::size_t>(i)]);
}

void AppendHunk(std::string& AOut, const THunk& AHunk, std::span<const TTextLine> AOld,
                std::span<const TTextLine> ANew) {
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

bool NeedsQuoting(StringView APath) {
    return std::ranges::any_of(APath, [](char16_t c) { return c < u' ' || c == u'\x7F'; });
}

/// A header path: the prefix and the path without a leading "/"; quoted and
/// escaped like a C string when it holds control characters.
std::string HeaderPath(std::string_view APrefix, StringView APath) {
    while (APath.starts_with(u'/'))
        APath.remove_prefix(1);
    // The name's own bytes, so that patch finds a file whose name is not UTF-8.
    std::string path = std::string(APrefix) + rtl::strings::PathBytesFromText(APath);
    if (!NeedsQuoting(APath))
        return path;
    std::string quoted = "\"";
    for (const char c : path) {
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
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
                const auto code = static_cast<unsigned char>(c);
                quoted += '\\';
                quoted += static_cast<char>('0' + (code >> 6));
                quoted += static_cast<char>('0' + ((code >> 3) & 7));
                quoted += static_cast<char>('0' + (code & 7));
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

} // namespace

std::string UnifiedDiff(StringView AOldText, StringView ANewText, StringView AOldPath,
                        StringView ANewPath, std::int32_t AContext) {
    if (AOldText == ANewText)
        return {};
    const std::vector<TTextLine> oldLines = SplitLines(AOldText);
    const std::vector<TTextLine> newLines = SplitLines(ANewText);
    rtl::strings::TStandardTextComparer comparer;
    comparer.Compare(Identities(oldLines), Identities(newLines));
    if (comparer.Count() == 0)
        return {};

    std::string out =
        "--- " + HeaderPath("a/", AOldPath) + "\n+++ " + HeaderPath("b/", ANewPath) + "\n";
    for (const THunk& hunk :
         Hunks(comparer.Items(), static_cast<std::int32_t>(oldLines.size()), std::max(AContext, 0)))
        AppendHunk(out, hunk, oldLines, newLines);
    return out;
}

} // namespace morvane::app::cli
