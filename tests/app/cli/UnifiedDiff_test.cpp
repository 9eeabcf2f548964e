/*
 * Tests the unified diff in three ways: against hand-written output, against the GNU diff and
 * patch tools, and by counting edits against a longest common subsequence. The hand-written cases
 * fix the format, such as ranges, context, missing line breaks and quoted paths. The generated
 * texts are then diffed, and the result is either compared with that of diff or applied with
 * patch, which must give back the new text byte for byte. The generators use fixed seeds, and the
 * round number in a failure message tells which texts were at fault. The tool tests need diff and
 * patch to be installed.
 */
#include "app/cli/UnifiedDiff.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/ExternalTool.h"
#include "support/LongestCommonSubsequence.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace morvane::app::cli {
namespace {

using morvane::testing::RunExternalTool;
using morvane::testing::TTempFolder;
using namespace std::string_literals;
using rtl::strings::String;
namespace fs = std::filesystem;

// The header for the path "x.txt" used in the table. Tests against diff also put it in place of
// the tool's own header.
constexpr std::string_view kHeader = "--- a/x.txt\n+++ b/x.txt\n";

struct DiffCase {
    const char* name;
    std::string oldText;
    std::string newText;
    // Written without the header, which the test puts in front. An empty value expects no header
    // either, because equal texts give no output.
    std::string hunks; ///< expected output after the header; empty: no output at all
    std::int32_t context = kUnifiedDiffContext;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DiffCase. A failure then shows the case name instead of a dump of the object.
void PrintTo(const DiffCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class UnifiedDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffTest, Formats) {
    const DiffCase& c = GetParam();
    const std::string expected = c.hunks.empty() ? std::string() : std::string(kHeader) + c.hunks;
    EXPECT_EQ(UnifiedDiff(c.oldText, c.newText, "x.txt", "x.txt", c.context), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiffTest,
    ::testing::Values(
        DiffCase{"EqualTextsGiveNothing", "a\nb\n", "a\nb\n", ""},
        DiffCase{"ContextOfThreeLines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
                 "1\n2\n3\n4\nfive\n6\n7\n8\n9\n",
                 "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
        DiffCase{"ContextCutAtTheEdges", "a\nb\nc\n", "a\nB\nc\n",
                 "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        DiffCase{"IntoEmptyText", "", "a\nb\n", "@@ -0,0 +1,2 @@\n+a\n+b\n"},
        DiffCase{"ToEmptyText", "a\n", "", "@@ -1 +0,0 @@\n-a\n"},
        DiffCase{"InsertedAtTheStart", "a\nb\n", "z\na\nb\n", "@@ -1,2 +1,3 @@\n+z\n a\n b\n"},
        DiffCase{"EmptyRangeNamesTheLineBefore", "a\nb\n", "a\nz\nb\n", "@@ -1,0 +2 @@\n+z\n", 0},
        DiffCase{"DeletedWithoutContext", "a\nb\nc\n", "a\nc\n", "@@ -2 +1,0 @@\n-b\n", 0},
        DiffCase{"BreakAddedToTheLastLine", "a\nb", "a\nb\n",
                 "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        DiffCase{"BreakRemovedFromTheLastLine", "a\nb\n", "a\nb",
                 "@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n"},
        // A line is not equal to a longer one it begins, nor the last line
        // without LF to a line with one.
        DiffCase{"LastLineCutShort", "a\nbc", "a\nb",
                 "@@ -1,2 +1,2 @@\n a\n-bc\n\\ No newline at end of file\n+b\n"
                 "\\ No newline at end of file\n"},
        DiffCase{"LastLineIsTheStartOfALongerOne", "a\nbc\nd\n", "a\nb",
                 "@@ -1,3 +1,2 @@\n a\n-bc\n-d\n+b\n\\ No newline at end of file\n"},
        DiffCase{"UnchangedLastLineWithoutBreak", "a\nb\nc", "A\nb\nc",
                 "@@ -1,3 +1,3 @@\n-a\n+A\n b\n c\n\\ No newline at end of file\n"},
        DiffCase{"OnlyTheBreakKindChanged", "a\r\nb\r\n", "a\r\nb\n",
                 "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+b\n"},
        // patch splits at LF only: a lone CR is a byte of its line.
        DiffCase{"LoneCrStaysInItsLine", "a\rb\r", "a\rc\r",
                 "@@ -1 +1 @@\n-a\rb\r\n\\ No newline at end of file\n+a\rc\r\n"
                 "\\ No newline at end of file\n"},
        DiffCase{"NulStaysInItsLine", "a\0b\nc\n"s, "a\0b\nd\n"s,
                 "@@ -1,2 +1,2 @@\n a\0b\n-c\n+d\n"s},
        DiffCase{"BytesAsTheyAre", "gr\xFC\xDF\n", "\xF0\x9F\x98\x80\n",
                 "@@ -1 +1 @@\n-gr\xFC\xDF\n+\xF0\x9F\x98\x80\n"},
        // UTF-16 LE: the LF byte ends a line, its NUL starts the next one.
        DiffCase{"Utf16LinesAsPatchSplitsThem", "\xFF\xFE" "a\0\n\0b\0\n\0"s,
                 "\xFF\xFE" "a\0\n\0c\0\n\0"s,
                 "@@ -1,3 +1,3 @@\n \xFF\xFE" "a\0\n-\0b\0\n+\0c\0\n \0\n\\ No newline at end of file\n"s}),
    [](const ::testing::TestParamInfo<DiffCase>& AInfo) { return AInfo.param.name; });

/// The lines "1" to ACount, each with a LF, the lines in AChanged (1-based)
/// replaced by "changed".
std::string Numbered(int ACount, std::vector<int> AChanged = {}) {
    std::string text;
    for (int i = 1; i <= ACount; ++i)
        text.append(std::ranges::find(AChanged, i) != AChanged.end() ? std::string("changed")
                                                                     : std::to_string(i))
            .append("\n");
    return text;
}

// Collects the "@@" lines of a diff. A line of the text cannot be mistaken for one, because inside
// a hunk it has a blank, "-" or "+" in front, and the first hunk is found because the file header
// ends with a line break.
std::vector<std::string> HunkHeaders(const std::string& ADiff) {
    std::vector<std::string> headers;
    std::size_t at = 0;
    while ((at = ADiff.find("\n@@ ", at)) != std::string::npos) {
        // Steps over the line break, so that the header starts at "@@" and the next search does
        // not find the same place again.
        ++at;
        headers.push_back(ADiff.substr(at, ADiff.find('\n', at) - at));
    }
    return headers;
}

TEST(UnifiedDiff, ChangesSixLinesApartShareAHunkSevenApartDoNot) {
    EXPECT_EQ(HunkHeaders(UnifiedDiff(Numbered(20), Numbered(20, {5, 12}), "x", "x")),
              std::vector<std::string>{"@@ -2,14 +2,14 @@"});
    EXPECT_EQ(HunkHeaders(UnifiedDiff(Numbered(20), Numbered(20, {5, 13}), "x", "x")),
              (std::vector<std::string>{"@@ -2,7 +2,7 @@", "@@ -10,7 +10,7 @@"}));
}

TEST(UnifiedDiff, HeadersCarryThePathsQuotedWhereABlankOrByteCouldMisleadPatch) {
    struct Case {
        std::string Path;
        std::string Headers; ///< the two header lines
    };
    // A path is quoted as a whole, prefix included, and its special bytes become escapes: \xC3\xA4
    // turns into the octal \303\244. Without the quotes, a line break in a name would start a new
    // line that patch reads as part of the diff. A leading slash is not doubled: "/srv" becomes
    // "a/srv", and "d/x" becomes "a/d/x".
    const Case cases[] = {
        {"/srv/old.txt", "--- a/srv/old.txt\n+++ b/srv/old.txt\n"},
        {"/srv/ lead.txt", "--- \"a/srv/ lead.txt\"\n+++ \"b/srv/ lead.txt\"\n"},
        {"/srv/\xC3\xA4.txt", "--- \"a/srv/\\303\\244.txt\"\n+++ \"b/srv/\\303\\244.txt\"\n"},
        // Not UTF-8: the bytes as they are.
        {"/srv/\xFF.txt", "--- \"a/srv/\\377.txt\"\n+++ \"b/srv/\\377.txt\"\n"},
        // A name with a line break cannot smuggle in lines of its own.
        {"d/x\n+++ y\"\\", "--- \"a/d/x\\n+++ y\\\"\\\\\"\n+++ \"b/d/x\\n+++ y\\\"\\\\\"\n"},
        {"d/\tz", "--- \"a/d/\\tz\"\n+++ \"b/d/\\tz\"\n"},
    };
    for (const Case& c : cases) {
        const std::string diff = UnifiedDiff("a\n", "b\n", c.Path, c.Path);
        // The appended "@@ " makes sure that the first hunk follows directly and no further header
        // line slips in between.
        EXPECT_TRUE(diff.starts_with(c.Headers + "@@ ")) << diff;
    }
}

TEST(UnifiedDiff, PatchFindsAFileWhoseNameIsNotUtf8) {
    const TTempFolder folder;
    // The name holds the single byte E9, which is not valid UTF-8. It is the same byte that the
    // header must show as octal \351.
    TTempFolder::WriteFile(folder / "srv" / "caf\xE9.txt", "a\n");
    // The path as the program holds it: text with the byte escaped.
    const fs::path path =
        rtl::strings::PathFromText(rtl::strings::PathTextFromBytes("/srv/caf\xE9.txt"));
    const std::string diff = UnifiedDiff("a\n", "b\n", path, path);
    EXPECT_TRUE(diff.starts_with("--- \"a/srv/caf\\351.txt\"\n+++ \"b/srv/caf\\351.txt\"\n@@ "))
        << diff;
    const auto patchFile = folder.Write("diff", diff);
    // No target file is given, so patch has to take the name from the headers, undo the quoting,
    // and strip the "a/" or "b/" with -p1. What is left is looked up below the folder given with
    // -d.
    ASSERT_EQ(RunExternalTool({"patch", "-s", "-p1", "-d", folder.Path().string(), "-i",
                               patchFile.string()}),
              0);
    EXPECT_EQ(TTempFolder::Read(folder / "srv" / "caf\xE9.txt"), "b\n");
}

// --- Against the reference tools ------------------------------------------------

/// Random texts from a few short lines, so that they share many lines, with
/// LF or CR LF breaks and sometimes no break at the end.
class TTextGenerator {
public:
    explicit TTextGenerator(unsigned ASeed) : FRandom(ASeed) {}

    String Text() {
        String text;
        const int lines = Pick(0, 14);
        // About one text in four uses CR LF, and even there about one break in five is a plain LF,
        // so texts with mixed breaks occur too.
        const bool crlf = Pick(0, 3) == 0;
        for (int i = 0; i < lines; ++i) {
            text += Line();
            text += crlf && Pick(0, 4) != 0 ? u"\r\n" : u"\n";
        }
        // Adds a last line without a break in about one text of four. The line may be the empty
        // one, in which case the text still ends with its break.
        if (Pick(0, 3) == 0)
            text += Line();
        return text;
    }

    /// AText with some lines replaced, inserted, removed or given another break.
    String Edited(const String& AText) {
        // Cuts the text after every LF and leaves the break on its line, so that the edits below
        // can change a break like any other part and joining the pieces gives the text back.
        std::vector<String> lines;
        std::size_t start = 0;
        while (start < AText.size()) {
            const std::size_t lf = AText.find(u'\n', start);
            const std::size_t end = lf == String::npos ? AText.size() : lf + 1;
            lines.push_back(AText.substr(start, end - start));
            start = end;
        }
        for (int edits = Pick(1, 4); edits > 0; --edits) {
            // The position may be one past the last line. Inserting there appends, while the other
            // edits check for it and do nothing, so a text without lines is no problem.
            const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(lines.size())));
            switch (Pick(0, 3)) {
            case 0:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line() + u"\n");
                break;
            case 1:
                if (at < lines.size())
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 2:
                // The new line ends with LF only if the old one did, so a last line without a
                // break stays that way.
                if (at < lines.size())
                    lines[at] = Line() + (lines[at].ends_with(u'\n') ? u"\n" : u"");
                break;
            // Switches the break between CR LF and LF. CR LF has to be tested first, since such a
            // line ends with LF as well and would otherwise get a second CR. A last line without
            // any break is left alone.
            default:
                if (at < lines.size() && lines[at].ends_with(u"\r\n"))
                    lines[at].erase(lines[at].size() - 2, 1);
                else if (at < lines.size() && lines[at].ends_with(u'\n'))
                    lines[at].insert(lines[at].size() - 1, u"\r");
            }
        }
        String text;
        for (const String& line : lines)
            text += line;
        return text;
    }

private:
    // Both ends are included. All draws come from one generator, so adding, removing or reordering
    // a call changes every text that follows.
    int Pick(int AFrom, int ATo) { return std::uniform_int_distribution<int>(AFrom, ATo)(FRandom); }
    String Line() {
        static const char16_t* const kLines[] = {u"alpha", u"beta", u"gamma",
                                                 u"",      u"}",    u"\u00E4\u00F6"};
        // The upper bound is the last index of kLines and has to grow with it. With just six lines
        // to choose from, texts repeat many of them, and the comparison often has several ways to
        // align the two sides.
        return kLines[Pick(0, 5)];
    }

    std::mt19937 FRandom;
};

TEST(UnifiedDiff, PatchTurnsTheOldTextIntoTheNewOne) {
    const TTempFolder folder;
    TTextGenerator generate(20261214);
    int patched = 0;
    for (int round = 0; round < 150; ++round) {
        const String oldText = generate.Text();
        const String newText = generate.Edited(oldText);
        const std::string diff = UnifiedDiff(rtl::strings::ToUtf8(oldText),
                                             rtl::strings::ToUtf8(newText), "x", "x");
        // Holds in both directions: no output for equal texts, and some output for any difference,
        // even if it is a single CR. The edits may cancel each other out, so equal texts do occur
        // and are passed over.
        ASSERT_EQ(diff.empty(), oldText == newText);
        if (diff.empty())
            continue;
        const auto oldFile = folder.Write("old", rtl::strings::ToUtf8(oldText));
        const auto patchFile = folder.Write("diff", diff);
        const auto result = folder / "result";
        // With --binary patch leaves CR bytes as they are, which the comparison below depends on.
        // The old file and the result are named outright, so the "x" in the headers plays no part
        // here.
        ASSERT_EQ(RunExternalTool({"patch", "-s", "--binary", "-o", result.string(),
                                   oldFile.string(), patchFile.string()}),
                  0)
            << "round " << round << "\n"
            << diff;
        EXPECT_EQ(TTempFolder::Read(result), rtl::strings::ToUtf8(newText))
            << "round " << round << "\n"
            << diff;
        ++patched;
    }
    // Guards the test itself: if the generator gave equal texts most of the time, the loop would
    // pass without having tested much.
    EXPECT_GT(patched, 120);
}

TEST(UnifiedDiff, EqualsGnuDiffWhereTheChangesAreUnambiguous) {
    // With every line distinct and the new text made only by replacing,
    // inserting and removing lines, the longest common subsequence is unique,
    // so any correct comparison finds the same changes as GNU diff.
    const TTempFolder folder;
    std::mt19937 random(4711);
    // Runs on through all rounds, so a new line never equals another new line, nor an old one,
    // which begins with "line".
    int fresh = 0;
    for (int round = 0; round < 120; ++round) {
        std::vector<std::string> lines;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i)
            lines.push_back("line " + std::to_string(i));
        std::vector<std::string> edited;
        for (const std::string& line : lines) {
            // On average one line in ten is removed, one is replaced and one gets a new line
            // before it; the others stay. The order of the kept lines never changes.
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                break;
            case 1:
                edited.push_back("new " + std::to_string(++fresh));
                break;
            case 2:
                edited.push_back("new " + std::to_string(++fresh));
                edited.push_back(line);
                break;
            default:
                edited.push_back(line);
            }
        }
        std::string oldBytes, newBytes;
        for (const std::string& line : lines)
            oldBytes += line + "\n";
        for (const std::string& line : edited)
            newBytes += line + "\n";
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0 && !newBytes.empty())
            newBytes.pop_back();

        const auto oldFile = folder.Write("old", oldBytes);
        const auto newFile = folder.Write("new", newBytes);
        const auto expectedFile = folder / "expected";
        const int status =
            RunExternalTool({"diff", "-u", oldFile.string(), newFile.string()}, expectedFile);
        // diff returns 0 for equal files and 1 for different ones; a higher value means trouble,
        // such as a file it could not read. This also confirms that the tool really ran.
        ASSERT_EQ(status, oldBytes == newBytes ? 0 : 1);
        std::string expected = TTempFolder::Read(expectedFile);
        // Equal files leave the output empty, and then no header may be added, because UnifiedDiff
        // returns nothing as well. Otherwise the text is kept from the first "@@" on, the + 1
        // skipping the line break found before it.
        if (!expected.empty()) // the headers carry timestamps: compare from the first hunk
            expected = std::string(kHeader) + expected.substr(expected.find("\n@@ ") + 1);
        EXPECT_EQ(UnifiedDiff(oldBytes, newBytes, "x.txt", "x.txt"),
                  expected)
            << "round " << round;
    }
}

TEST(UnifiedDiff, EqualsGnuDiffForLinesOfEveryLengthAroundTheSearchBlocks) {
    // Lines are split 16 bytes at a time: every length from empty to beyond
    // three blocks, an LF on either side of a block's end, and a last line
    // with or without LF of each length.
    const TTempFolder folder;
    for (const bool lastLf : {true, false}) {
        std::string oldBytes, newBytes;
        for (int i = 0; i < 120; ++i) {
            // The number in front keeps the lines distinct, and the letters vary the length. The
            // longest one, for i = 103, has 3 digits and 51 letters, so 54 bytes, which is beyond
            // three blocks of 16.
            const std::string line = std::to_string(i) + std::string(i % 52, 'a' + i % 26);
            oldBytes += line + "\n";
            // Every ninth line gets a "!" at its end, so that it differs from the old one in its
            // last byte alone and a comparison that stops early would take the two for equal.
            newBytes += (i % 9 == 4 ? line + "!" : line) + "\n";
            // Adds an empty line after five of the lines (i = 11, 34, 57, 80 and 103). It is in
            // the new text alone and moves the lines after it to other offsets.
            if (i % 23 == 11)
                newBytes += "\n";
        }
        // The last line, i = 119, is neither changed nor followed by an empty one. Without its LF
        // it is still the same on both sides, so it can appear as context with the mark for the
        // missing break.
        if (!lastLf) {
            oldBytes.pop_back();
            newBytes.pop_back();
        }
        const auto oldFile = folder.Write("old", oldBytes);
        const auto newFile = folder.Write("new", newBytes);
        const auto expectedFile = folder / "expected";
        ASSERT_EQ(
            RunExternalTool({"diff", "-u", oldFile.string(), newFile.string()}, expectedFile), 1);
        std::string expected = TTempFolder::Read(expectedFile);
        expected = std::string(kHeader) + expected.substr(expected.find("\n@@ ") + 1);
        EXPECT_EQ(UnifiedDiff(oldBytes, newBytes, "x.txt", "x.txt"), expected) << lastLf;
    }
}

/// The lines of a text as `patch` splits them, each with its LF.
std::vector<std::string> PatchLines(const std::string& AText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < AText.size()) {
        const std::size_t lf = AText.find('\n', start);
        // A last piece without LF runs to the end of the text and is kept. A CR stays in its line,
        // since LF alone separates lines.
        const std::size_t end = lf == std::string::npos ? AText.size() : lf + 1;
        lines.push_back(AText.substr(start, end - start));
        start = end;
    }
    return lines;
}

TEST(UnifiedDiff, LongTextsOfRepeatedLinesPatchAndRemoveAndInsertTheFewestLines) {
    // Texts of hundreds of empty lines and braces, where many alignments are
    // possible: `patch` must recreate the new text, and the hunks must
    // remove and insert no more lines than the longest common subsequence
    // of the two texts leaves.
    const TTempFolder folder;
    std::mt19937 random(20261231);
    const auto pick = [&random](int AFrom, int ATo) {
        return std::uniform_int_distribution<int>(AFrom, ATo)(random);
    };
    static const char* const kLines[] = {"\n", "{\n", "}\n", "\r\n", "x\n"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> oldLines;
        for (int i = pick(0, 400); i > 0; --i)
            oldLines.push_back(kLines[pick(0, round % 2 ? 2 : 4)]);
        std::vector<std::string> newLines = oldLines;
        for (int edits = pick(1, 25); edits > 0; --edits) {
            const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(newLines.size())));
            // Made anew for each edit, because an insertion or removal makes earlier iterators
            // invalid.
            const auto place = newLines.begin() + static_cast<std::ptrdiff_t>(at);
            if (pick(0, 1) == 0)
                newLines.insert(place, kLines[pick(0, 4)]);
            else if (at < newLines.size())
                newLines.erase(place);
        }
        if (pick(0, 3) == 0 && !newLines.empty())
            newLines.back() = "}"; // no LF at the end
        std::string oldText, newText;
        for (const std::string& line : oldLines)
            oldText += line;
        for (const std::string& line : newLines)
            newText += line;
        SCOPED_TRACE(round);

        const std::string diff = UnifiedDiff(oldText, newText, "x", "x");
        ASSERT_EQ(diff.empty(), oldText == newText);
        if (diff.empty())
            continue;
        std::int64_t edits = 0;
        // The header is cut off first: its "---" and "+++" lines would otherwise count as one
        // removed and one inserted line. The mark for a missing break starts with a backslash and
        // is not counted.
        for (const std::string& line : PatchLines(diff.substr(diff.find("\n@@ ") + 1)))
            edits += line.starts_with('-') || line.starts_with('+') ? 1 : 0;
        const std::vector<std::string> before = PatchLines(oldText);
        const std::vector<std::string> after = PatchLines(newText);
        // Lines outside the common subsequence must be removed or inserted, and no others. If 5
        // old and 6 new lines share 4, that is 5 + 6 - 2 * 4 = 3 edits. Lines are compared with
        // their LF, so a "}" without one differs from "}\n", as it does in the diff.
        EXPECT_EQ(edits, static_cast<std::int64_t>(before.size() + after.size()) -
                             2 * morvane::testing::LongestCommonSubsequence(before, after));

        const auto oldFile = folder.Write("old", oldText);
        const auto patchFile = folder.Write("diff", diff);
        const auto result = folder / "result";
        ASSERT_EQ(RunExternalTool({"patch", "-s", "--binary", "-o", result.string(),
                                   oldFile.string(), patchFile.string()}),
                  0)
            << diff;
        // The count above shows that the diff is short, and this shows that it is right; neither
        // check would do without the other.
        EXPECT_EQ(TTempFolder::Read(result), newText);
    }
}

TEST(UnifiedDiff, LongTextsOfDistinctLinesRemoveAndInsertExactlyTheLinesNotShared) {
    // Every line distinct: the lines both texts share, in order, are the
    // only common subsequence, so the edits are all the other lines. Far
    // more distinct lines than either text has, and runs of shared lines
    // between long replaced ones.
    struct Case {
        const char* name;
        int oldLines;
        int newLines;
        int sharedEvery; ///< every n-th line of both is the same shared line
    };
    const TTempFolder folder;
    for (const Case& c : {Case{"all replaced", 20'000, 20'000, 0},
                          Case{"few shared", 20'000, 30'000, 997},
                          Case{"half shared", 30'000, 25'000, 2}}) {
        SCOPED_TRACE(c.name);
        std::string oldText, newText;
        int shared = 0;
        for (int i = 0; i < std::max(c.oldLines, c.newLines); ++i) {
            // A shared line needs its index to lie within both texts. The test for sharedEvery > 0
            // has to come first, because with 0, which means no shared lines, the remainder would
            // divide by zero.
            const bool isShared = c.sharedEvery > 0 && i % c.sharedEvery == 0 && i < c.oldLines &&
                                  i < c.newLines;
            if (isShared) {
                ++shared;
                oldText += "shared " + std::to_string(i) + "\n";
                newText += "shared " + std::to_string(i) + "\n";
                continue;
            }
            if (i < c.oldLines)
                oldText += "old " + std::to_string(i) + "\n";
            if (i < c.newLines)
                newText += "new " + std::to_string(i) + "\n";
        }
        // Texts of this size also exercise the comparison where almost nothing matches: in the
        // first case none of the 20,000 lines on either side has a partner.
        const std::string diff = UnifiedDiff(oldText, newText, "x", "x");
        ASSERT_FALSE(diff.empty());
        std::int64_t removed = 0, inserted = 0;
        for (const std::string& line : PatchLines(diff.substr(diff.find("\n@@ ") + 1))) {
            removed += line.starts_with('-') ? 1 : 0;
            inserted += line.starts_with('+') ? 1 : 0;
        }
        // In "few shared" the multiples of 997 below 20,000 give 21 shared lines, so 19,979 are
        // removed and 29,979 inserted. In "half shared" the even indexes below 25,000 give 12,500,
        // which leaves 17,500 removed and 12,500 inserted.
        EXPECT_EQ(removed, c.oldLines - shared);
        EXPECT_EQ(inserted, c.newLines - shared);

        const auto oldFile = folder.Write("old", oldText);
        const auto patchFile = folder.Write("diff", diff);
        const auto result = folder / "result";
        ASSERT_EQ(RunExternalTool({"patch", "-s", "--binary", "-o", result.string(),
                                   oldFile.string(), patchFile.string()}),
                  0);
        EXPECT_EQ(TTempFolder::Read(result), newText);
    }
}

} // namespace
} // namespace morvane::app::cli
