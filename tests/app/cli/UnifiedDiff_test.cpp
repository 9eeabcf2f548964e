#include "app/cli/UnifiedDiff.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/ExternalTool.h"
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

constexpr std::string_view kHeader = "--- a/x.txt\n+++ b/x.txt\n";

struct DiffCase {
    const char* name;
    String oldText;
    String newText;
    std::string hunks; ///< expected output after the header; empty: no output at all
    std::int32_t context = kUnifiedDiffContext;
};

void PrintTo(const DiffCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class UnifiedDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffTest, Formats) {
    const DiffCase& c = GetParam();
    const std::string expected = c.hunks.empty() ? std::string() : std::string(kHeader) + c.hunks;
    EXPECT_EQ(UnifiedDiff(c.oldText, c.newText, u"x.txt", u"x.txt", c.context), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiffTest,
    ::testing::Values(
        DiffCase{"EqualTextsGiveNothing", u"a\nb\n", u"a\nb\n", ""},
        DiffCase{"ContextOfThreeLines", u"1\n2\n3\n4\n5\n6\n7\n8\n9\n",
                 u"1\n2\n3\n4\nfive\n6\n7\n8\n9\n",
                 "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
        DiffCase{"ContextCutAtTheEdges", u"a\nb\nc\n", u"a\nB\nc\n",
                 "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        DiffCase{"IntoEmptyText", u"", u"a\nb\n", "@@ -0,0 +1,2 @@\n+a\n+b\n"},
        DiffCase{"ToEmptyText", u"a\n", u"", "@@ -1 +0,0 @@\n-a\n"},
        DiffCase{"InsertedAtTheStart", u"a\nb\n", u"z\na\nb\n", "@@ -1,2 +1,3 @@\n+z\n a\n b\n"},
        DiffCase{"EmptyRangeNamesTheLineBefore", u"a\nb\n", u"a\nz\nb\n", "@@ -1,0 +2 @@\n+z\n", 0},
        DiffCase{"DeletedWithoutContext", u"a\nb\nc\n", u"a\nc\n", "@@ -2 +1,0 @@\n-b\n", 0},
        DiffCase{"BreakAddedToTheLastLine", u"a\nb", u"a\nb\n",
                 "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        DiffCase{"BreakRemovedFromTheLastLine", u"a\nb\n", u"a\nb",
                 "@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n"},
        DiffCase{"UnchangedLastLineWithoutBreak", u"a\nb\nc", u"A\nb\nc",
                 "@@ -1,3 +1,3 @@\n-a\n+A\n b\n c\n\\ No newline at end of file\n"},
        DiffCase{"OnlyTheBreakKindChanged", u"a\r\nb\r\n", u"a\r\nb\n",
                 "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+b\n"},
        DiffCase{"LoneCrShownAsCrLf", u"a\rb\r", u"a\rc\r", "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n"},
        DiffCase{"NulStaysInItsLine", String(u"a\0b\nc\n", 6), String(u"a\0b\nd\n", 6),
                 "@@ -1,2 +1,2 @@\n a\0b\n-c\n+d\n"s},
        DiffCase{"Utf8Output", u"gr\u00FC\u00DF\n", u"\U0001F600\n",
                 "@@ -1 +1 @@\n-gr\xC3\xBC\xC3\x9F\n+\xF0\x9F\x98\x80\n"}),
    [](const ::testing::TestParamInfo<DiffCase>& AInfo) { return AInfo.param.name; });

/// The lines "1" to ACount, each with a LF, the lines in AChanged (1-based)
/// replaced by "changed".
String Numbered(int ACount, std::vector<int> AChanged = {}) {
    String text;
    for (int i = 1; i <= ACount; ++i)
        text += (std::ranges::find(AChanged, i) != AChanged.end()
                     ? String(u"changed")
                     : rtl::strings::FromAscii(std::to_string(i))) +
                u"\n";
    return text;
}

std::vector<std::string> HunkHeaders(const std::string& ADiff) {
    std::vector<std::string> headers;
    std::size_t at = 0;
    while ((at = ADiff.find("\n@@ ", at)) != std::string::npos) {
        ++at;
        headers.push_back(ADiff.substr(at, ADiff.find('\n', at) - at));
    }
    return headers;
}

TEST(UnifiedDiff, ChangesSixLinesApartShareAHunkSevenApartDoNot) {
    EXPECT_EQ(HunkHeaders(UnifiedDiff(Numbered(20), Numbered(20, {5, 12}), u"x", u"x")),
              std::vector<std::string>{"@@ -2,14 +2,14 @@"});
    EXPECT_EQ(HunkHeaders(UnifiedDiff(Numbered(20), Numbered(20, {5, 13}), u"x", u"x")),
              (std::vector<std::string>{"@@ -2,7 +2,7 @@", "@@ -10,7 +10,7 @@"}));
}

TEST(UnifiedDiff, HeadersCarryThePaths) {
    const std::string diff = UnifiedDiff(u"a\n", u"b\n", u"/srv/old.txt", u"/srv/new \u00E4.txt");
    EXPECT_TRUE(diff.starts_with("--- a/srv/old.txt\n+++ b/srv/new \xC3\xA4.txt\n@@ ")) << diff;

    // A name with a line break cannot smuggle in lines of its own.
    const std::string quoted = UnifiedDiff(u"a\n", u"b\n", u"d/x\n+++ y\"\\", u"d/\tz");
    EXPECT_TRUE(quoted.starts_with("--- \"a/d/x\\n+++ y\\\"\\\\\"\n+++ \"b/d/\\tz\"\n@@ "))
        << quoted;
}

TEST(UnifiedDiff, PatchFindsAFileWhoseNameIsNotUtf8) {
    const TTempFolder folder;
    TTempFolder::WriteFile(folder / "srv" / "caf\xE9.txt", "a\n");
    const String path = rtl::strings::PathTextFromBytes("/srv/caf\xE9.txt");
    const std::string diff = UnifiedDiff(u"a\n", u"b\n", path, path);
    EXPECT_TRUE(diff.starts_with("--- a/srv/caf\xE9.txt\n+++ b/srv/caf\xE9.txt\n@@ ")) << diff;
    const auto patchFile = folder.Write("diff", diff);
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
        const bool crlf = Pick(0, 3) == 0;
        for (int i = 0; i < lines; ++i) {
            text += Line();
            text += crlf && Pick(0, 4) != 0 ? u"\r\n" : u"\n";
        }
        if (Pick(0, 3) == 0)
            text += Line();
        return text;
    }

    /// AText with some lines replaced, inserted, removed or given another break.
    String Edited(const String& AText) {
        std::vector<String> lines;
        std::size_t start = 0;
        while (start < AText.size()) {
            const std::size_t lf = AText.find(u'\n', start);
            const std::size_t end = lf == String::npos ? AText.size() : lf + 1;
            lines.push_back(AText.substr(start, end - start));
            start = end;
        }
        for (int edits = Pick(1, 4); edits > 0; --edits) {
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
                if (at < lines.size())
                    lines[at] = Line() + (lines[at].ends_with(u'\n') ? u"\n" : u"");
                break;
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
    int Pick(int AFrom, int ATo) { return std::uniform_int_distribution<int>(AFrom, ATo)(FRandom); }
    String Line() {
        static const char16_t* const kLines[] = {u"alpha", u"beta", u"gamma",
                                                 u"",      u"}",    u"\u00E4\u00F6"};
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
        const std::string diff = UnifiedDiff(oldText, newText, u"x", u"x");
        ASSERT_EQ(diff.empty(), oldText == newText);
        if (diff.empty())
            continue;
        const auto oldFile = folder.Write("old", rtl::strings::ToUtf8(oldText));
        const auto patchFile = folder.Write("diff", diff);
        const auto result = folder / "result";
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
    EXPECT_GT(patched, 120);
}

TEST(UnifiedDiff, EqualsGnuDiffWhereTheChangesAreUnambiguous) {
    // With every line distinct and the new text made only by replacing,
    // inserting and removing lines, the longest common subsequence is unique,
    // so any correct comparison finds the same changes as GNU diff.
    const TTempFolder folder;
    std::mt19937 random(4711);
    int fresh = 0;
    for (int round = 0; round < 120; ++round) {
        std::vector<std::string> lines;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i)
            lines.push_back("line " + std::to_string(i));
        std::vector<std::string> edited;
        for (const std::string& line : lines) {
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
        ASSERT_EQ(status, oldBytes == newBytes ? 0 : 1);
        std::string expected = TTempFolder::Read(expectedFile);
        if (!expected.empty()) // the headers carry timestamps: compare from the first hunk
            expected = std::string(kHeader) + expected.substr(expected.find("\n@@ ") + 1);
        EXPECT_EQ(UnifiedDiff(rtl::strings::FromUtf8(oldBytes), rtl::strings::FromUtf8(newBytes),
                              u"x.txt", u"x.txt"),
                  expected)
            << "round " << round;
    }
}

} // namespace
} // namespace morvane::app::cli
