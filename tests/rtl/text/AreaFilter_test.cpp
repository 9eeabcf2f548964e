/*
 * Exercises the rules that pick a work area out of a text, and the run that edits only the picked
 * lines. A rule tests single lines, and FindLine turns it into a zero-based line index; an area
 * pairs a begin rule with an end rule and yields ranges that include both ends. SplitByRange cuts
 * the text at such a range, and RunAreaLimiter hands the middle piece to an EditRange callback and
 * joins the result with the rest. It works from the last range to the first, so that an edit does
 * not move the lines of ranges still to come.
 */
#include "rtl/text/AreaFilter.h"

#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/Unicode.h"
#include "rtl/text/Lines.h"

#include <ostream>

#include <gtest/gtest.h>

namespace morvane::rtl::text {
namespace {

using strings::TOccurrenceType;
using strings::TVertDirection;

// The Rule helper further down builds on these defaults: it overwrites Restriction, Value,
// OcrIndex and OcrType but leaves IgnoreCase on, WholeWords off and a shift of zero lines. Other
// defaults would change what the search tests below measure.
TEST(WorkAreaRestrictionInfo, NewRuleForLineTextStartsAtLineNumber) {
    const TWorkAreaRestrictionInfo rule(TEditingType::editTextOfLines);
    EXPECT_EQ(rule.Restriction, TWorkAreaRestriction::warLineNumberEquals);
    EXPECT_EQ(rule.OcrIndex, 1);
    EXPECT_EQ(rule.OcrType, TOccurrenceType::octIndexFromStart);
    EXPECT_TRUE(rule.IgnoreCase);
    EXPECT_FALSE(rule.WholeWords);
    EXPECT_TRUE(rule.Value.empty());
    EXPECT_EQ(rule.AdjustmentInfo.VertDirection, TVertDirection::vdUp);
    EXPECT_EQ(rule.AdjustmentInfo.Value, 0);
}

TEST(WorkAreaRestrictionInfo, OtherEditingTypesStartUnknown) {
    for (TEditingType type : EnumMembers<TEditingType>()) {
        if (type == TEditingType::editTextOfLines)
            continue;
        EXPECT_EQ(TWorkAreaRestrictionInfo(type).Restriction, TWorkAreaRestriction::warUnknown)
            << EnumToName(type);
    }
}

TEST(WorkAreaRestrictionInfo, AssignCopiesTheAdjustmentIndependently) {
    TWorkAreaRestrictionInfo source(TEditingType::editTextOfLines);
    // Each value set here differs from the line-text defaults checked above, so a property that
    // Assign left out would not pass unnoticed behind an equal default.
    source.Restriction = TWorkAreaRestriction::warLineMatchesRegex;
    source.Value = u"^end";
    source.OcrIndex = 3;
    source.OcrType = TOccurrenceType::octAll;
    source.IgnoreCase = false;
    source.WholeWords = true;
    source.AdjustmentInfo.VertDirection = TVertDirection::vdDown;
    source.AdjustmentInfo.Value = 2;

    TWorkAreaRestrictionInfo copy(TEditingType::editUnknown);
    copy.Assign(source);
    EXPECT_TRUE(SameProperties(copy, source));

    // Changing the copy afterwards tells copied values from a shared nested object: with a shared
    // one, source would now hold 9 and vdUp instead of 2 and vdDown.
    copy.AdjustmentInfo.Value = 9;
    copy.AdjustmentInfo.VertDirection = TVertDirection::vdUp;
    EXPECT_EQ(source.AdjustmentInfo.Value, 2);
    EXPECT_EQ(source.AdjustmentInfo.VertDirection, TVertDirection::vdDown);
}

TEST(WorkAreaRestrictionInfo, SerialisedInStoredOrder) {
    const TWorkAreaRestrictionInfo rule(TEditingType::editTextOfLines);
    // The names are compared as a sequence, so moving a property fails the test just as renaming
    // or dropping one does.
    std::vector<std::string_view> names;
    for (const TPropertyInfo& info : rule.Properties())
        names.push_back(info.Name);
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"OcrType", "OcrIndex", "IgnoreCase", "WholeWords",
                                             "Restriction", "Value", "AdjustmentInfo"}));
    const TPropertyInfo* adjustment = FindProperty(rule, "AdjustmentInfo");
    ASSERT_NE(adjustment, nullptr);
    // AdjustmentInfo is itself an object with properties. GetObject reaches the instance inside
    // this rule, and its two properties form a second level with an order of its own.
    const TPersistent* nested = adjustment->GetObject(rule);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ClassName(), "TWorkAreaAdjustmentInfo");
    ASSERT_EQ(nested->Properties().size(), 2u);
    EXPECT_EQ(nested->Properties()[0].Name, "VertDirection");
    EXPECT_EQ(nested->Properties()[1].Name, "Value");
}

} // namespace
} // namespace morvane::rtl::text

// ---------------------------------------------------------------------------
// Rules, ranges and the area limiter run
// ---------------------------------------------------------------------------

namespace morvane::rtl::strings {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// TRange. In the anonymous namespace below it would not be found, and failed comparisons would
// print the range in a less readable form.
inline void PrintTo(const TRange& ARange, std::ostream* os) {
    *os << "(" << ARange.Start << ", " << ARange.Stop << ")";
}
} // namespace morvane::rtl::strings

namespace morvane::rtl::text {
namespace {

using strings::String;
using strings::StringView;
using strings::TRange;
using enum TWorkAreaRestriction;

// The default arguments ask for the first passing line from the start. Rule(warLineContains, u"k",
// 2) thus means the second line that contains k.
TWorkAreaRestrictionInfo Rule(TWorkAreaRestriction ARestriction, StringView AValue = {},
                              std::int32_t AOcrIndex = 1,
                              TOccurrenceType AOcrType = TOccurrenceType::octIndexFromStart) {
    TWorkAreaRestrictionInfo rule(TEditingType::editTextOfLines);
    rule.Restriction = ARestriction;
    rule.Value = String(AValue);
    rule.OcrIndex = AOcrIndex;
    rule.OcrType = AOcrType;
    return rule;
}

TWorkAreaRestrictionInfo Shifted(TWorkAreaRestrictionInfo ARule, TVertDirection ADirection,
                                 std::int32_t ALines) {
    ARule.AdjustmentInfo.VertDirection = ADirection;
    ARule.AdjustmentInfo.Value = ALines;
    return ARule;
}

struct TLineTestCase {
    TWorkAreaRestriction Restriction;
    const char16_t* Value;
    const char16_t* Line;
    bool IgnoreCase;
    bool WholeWords;
    bool Expected;
};

// A negated rule answers the opposite of its plain form, even where the plain one fails for lack
// of a search text. An empty Value makes warLineContains false and warLineContainsNot true, and
// the same goes for the regex pair.
TEST(WorkAreaRestrictionInfo, LineTest) {
    // Several rows sit on edges. "aa" ends "aaa" although a search from the left that jumps over
    // each hit finds only the one at index 0, and in "abxab" the last hit decides, not the first.
    // Equality is exact: "Abc" and "abc" differ even with IgnoreCase set. The pattern "(" is not a
    // valid regex and counts as no match.
    const TLineTestCase cases[] = {
        {warLineContains, u"b", u"abc", true, false, true},
        {warLineContains, u"B", u"abc", false, false, false},
        {warLineContains, u"B", u"abc", true, false, true},
        {warLineContains, u"ab", u"abc", true, true, false},
        {warLineContains, u"ab", u"x ab y", true, true, true},
        {warLineContains, u"", u"abc", true, false, false},
        {warLineContainsNot, u"q", u"abc", true, false, true},
        {warLineContainsNot, u"", u"abc", true, false, true},
        {warLineStartsWith, u"ab", u"abc", true, false, true},
        {warLineStartsWith, u"bc", u"abc", true, false, false},
        {warLineStartsWith, u"", u"abc", true, false, false},
        {warLineStartsNotWith, u"q", u"", true, false, true},
        {warLineStartsNotWith, u"a", u"abc", true, false, false},
        {warLineEndsWith, u"ab", u"abxab", true, false, true},
        {warLineEndsWith, u"ab", u"abx", true, false, false},
        {warLineEndsWith, u"aa", u"aaa", true, false, true},
        {warLineEndsWith, u"AB", u"xab", false, false, false},
        {warLineEndsWith, u"ab", u"xab", true, true, false},
        {warLineEndsNotWith, u"ab", u"abx", true, false, true},
        {warLineEndsNotWith, u"ab", u"abxab", true, false, false},
        {warLineIsEmpty, u"", u"", true, false, true},
        {warLineIsEmpty, u"", u"  ", true, false, false},
        {warLineIsNotEmpty, u"", u" ", true, false, true},
        {warLineEquals, u"Abc", u"abc", true, false, false},
        {warLineEquals, u"abc", u"abc", true, false, true},
        {warLineDoesNotEqual, u"Abc", u"abc", true, false, true},
        {warLineMatchesRegex, u"^a.c$", u"abc", true, false, true},
        {warLineMatchesRegex, u"B", u"abc", false, false, false},
        {warLineMatchesRegex, u"B", u"abc", true, false, true},
        {warLineMatchesRegex, u"", u"abc", true, false, false},
        {warLineMatchesRegex, u"(", u"(", true, false, false},
        {warLineDoesNotMatchRegex, u"", u"abc", true, false, true},
        {warLineDoesNotMatchRegex, u"b", u"abc", true, false, false},
        {warLineNumberEquals, u"", u"abc", true, false, false},
        {warUnknown, u"", u"abc", true, false, false},
    };
    for (const TLineTestCase& c : cases) {
        TWorkAreaRestrictionInfo rule = Rule(c.Restriction, c.Value);
        rule.IgnoreCase = c.IgnoreCase;
        rule.WholeWords = c.WholeWords;
        // A number rule yields false here, whatever the line holds; numbers are resolved by
        // FindLine, which knows the start index and the line count.
        EXPECT_EQ(rule.IsLineMatching(c.Line, 0), c.Expected)
            << EnumToName(c.Restriction) << " '" << strings::ToUtf8(c.Value) << "' on '"
            << strings::ToUtf8(c.Line) << "'";
    }
}

TEST(WorkAreaRestrictionInfo, AssignToSetsUpAPlainSearch) {
    TWorkAreaRestrictionInfo rule = Rule(warLineContains, u"k", 2, TOccurrenceType::octIndexFromEnd);
    rule.IgnoreCase = false;
    rule.WholeWords = true;
    strings::TPartTextData data;
    // Regex is switched on beforehand so that the last check proves AssignTo turns it off. On
    // fresh data, a forgotten reset could go unseen.
    data.SetRegex(true);
    rule.AssignTo(data);
    EXPECT_EQ(data.SearchWord(), u"k");
    EXPECT_EQ(data.OccurrenceInfo().FOcrIndex, 2);
    EXPECT_EQ(data.OccurrenceInfo().FOcrType, TOccurrenceType::octIndexFromEnd);
    EXPECT_FALSE(data.IgnoreCase());
    EXPECT_TRUE(data.WholeWords());
    EXPECT_FALSE(data.Regex());
}

// The vector holds views, not copies. The callers pass literals, which live for the whole program;
// a temporary String would leave its view dangling.
std::vector<StringView> Lines(std::initializer_list<StringView> ALines) { return ALines; }

// FindLine gets a line count and a function that fetches one line by index, so it needs no
// particular container. AStart is the first index that may be found, also when the count runs
// backwards from the last line.
std::int32_t Find(const TWorkAreaRestrictionInfo& ARule, const std::vector<StringView>& ALines,
                  std::int32_t AStart, bool AAdjust = true) {
    return ARule.FindLine(
        static_cast<std::int32_t>(ALines.size()),
        [&](std::int32_t i) { return ALines[static_cast<std::size_t>(i)]; }, AStart, AAdjust);
}

// From the start, the index is AStart + OcrIndex - 1: start 3 with number 1 gives 3, while number
// 3 gives 5, which five lines do not have. From the end it is the count minus OcrIndex: number 2
// gives 3, which lies before start 4 and so is refused. Number 0 finds nothing.
TEST(WorkAreaRestrictionInfo, FindLineByNumberCountsFromTheStartIndexOrTheLastLine) {
    const auto lines = Lines({u"a", u"b", u"c", u"d", u"e"});
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 1), lines, 0), 0);
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 1), lines, 3), 3);
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 3), lines, 3), -1);
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 0), lines, 0), -1);
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 1, TOccurrenceType::octIndexFromEnd), lines, 0),
              4);
    EXPECT_EQ(Find(Rule(warLineNumberEquals, {}, 2, TOccurrenceType::octIndexFromEnd), lines, 4),
              -1);
}

TEST(WorkAreaRestrictionInfo, FindLineTakesTheNthPassingLineInSearchOrder) {
    const auto lines = Lines({u"k1", u"x", u"k2", u"k3", u"y"});
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 2), lines, 0), 2);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 2), lines, 1), 3);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 1, TOccurrenceType::octIndexFromEnd), lines, 0), 3);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 3, TOccurrenceType::octIndexFromEnd), lines, 0), 0);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 3, TOccurrenceType::octIndexFromEnd), lines, 1),
              -1);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 4), lines, 0), -1);
    EXPECT_EQ(Find(Rule(warLineContains, u"k", 0), lines, 0), -1);
    EXPECT_EQ(Find(Rule(warUnknown), lines, 0), -1);
}

TEST(WorkAreaRestrictionInfo, FindLineAddsTheAdjustmentUnlessAskedNotTo) {
    const auto lines = Lines({u"a", u"k", u"b"});
    const auto down = Shifted(Rule(warLineContains, u"k"), TVertDirection::vdDown, 5);
    EXPECT_EQ(Find(down, lines, 0), 6);
    EXPECT_EQ(Find(down, lines, 0, false), 1);
    const auto up = Shifted(Rule(warLineContains, u"k"), TVertDirection::vdUp, 1);
    EXPECT_EQ(Find(up, lines, 0), 0);
    // Too few passing lines: no line, whatever the adjustment.
    const auto missing = Shifted(Rule(warLineContains, u"k", 2), TVertDirection::vdDown, 3);
    // The shift must not touch the -1 of a failed search: -1 + 3 would be 2, which looks like a
    // valid line.
    EXPECT_EQ(Find(missing, lines, 0), -1);
}

TWorkAreaInfo Area(TWorkAreaRestrictionInfo ABegin, TWorkAreaRestrictionInfo AEnd,
                   TWorkAreaRepetition ARepetition = TWorkAreaRepetition::warNone,
                   std::int32_t ACount = 1) {
    TWorkAreaInfo area;
    area.BeginInfo = std::move(ABegin);
    area.EndInfo = std::move(AEnd);
    area.Repetition = ARepetition;
    area.RepetitionCount = ACount;
    return area;
}

TEST(WorkAreaInfo, NewAreaSpansTheWholeText) {
    // The default begin and end rules select the first and the last line, and there is no
    // repetition. An empty run info then gives the text back unchanged, line breaks included.
    const TWorkAreaInfo area;
    EXPECT_EQ(area.GetRepetitions(), 1);
    const auto lines = Lines({u"a", u"b", u"c"});
    EXPECT_EQ(area.GetRanges(lines), (std::vector<TRange>{{0, 2}}));
    EXPECT_EQ(RunAreaLimiter(area, u"a\r\nb\r\nc", {}), u"a\r\nb\r\nc");
}

TEST(WorkAreaInfo, GetRepetitions) {
    TWorkAreaInfo area;
    area.Repetition = TWorkAreaRepetition::warAll;
    EXPECT_EQ(area.GetRepetitions(), 2147483647);
    area.Repetition = TWorkAreaRepetition::warXTimes;
    // RepetitionCount holds the repeats after the first range, so 2 means three ranges. At
    // 2147483647 the extra one would overflow a signed 32-bit integer, hence the result stays at
    // that maximum.
    area.RepetitionCount = 2;
    EXPECT_EQ(area.GetRepetitions(), 3);
    area.RepetitionCount = 2147483647;
    EXPECT_EQ(area.GetRepetitions(), 2147483647);
}

struct TRangesCase {
    const char* Name;
    TWorkAreaInfo Area;
    std::vector<StringView> Lines;
    std::vector<TRange> Expected;
};

TEST(WorkAreaInfo, GetRanges) {
    const auto startEnd = Lines({u"a", u"START", u"x", u"END", u"y", u"START", u"z", u"END"});
    const auto seven = Lines({u"1", u"2", u"3", u"4", u"5", u"6", u"7"});
    const TRangesCase cases[] = {
        {"start and end by text, all",
         Area(Rule(warLineContains, u"START"), Rule(warLineContains, u"END"),
              TWorkAreaRepetition::warAll),
         startEnd,
         {{1, 3}, {5, 7}}},
        {"start moved down, end moved up",
         Area(Shifted(Rule(warLineContains, u"START"), TVertDirection::vdDown, 1),
              Shifted(Rule(warLineContains, u"END"), TVertDirection::vdUp, 1),
              TWorkAreaRepetition::warAll),
         startEnd,
         {{2, 2}, {6, 6}}},
        {"only the first without repetition",
         Area(Rule(warLineContains, u"START"), Rule(warLineContains, u"END")),
         startEnd,
         {{1, 3}}},
        {"x times takes the first and x more",
         Area(Rule(warLineNumberEquals, {}, 1), Rule(warLineNumberEquals, {}, 1),
              TWorkAreaRepetition::warXTimes, 2),
         seven,
         {{0, 0}, {1, 1}, {2, 2}}},
        {"end rule may find the start line",
         Area(Rule(warLineContains, u"A"), Rule(warLineContains, u"A"),
              TWorkAreaRepetition::warAll),
         Lines({u"A", u"b", u"A"}),
         {{0, 0}, {2, 2}}},
        {"number rules in blocks of three",
         Area(Rule(warLineNumberEquals, {}, 1), Rule(warLineNumberEquals, {}, 3),
              TWorkAreaRepetition::warAll),
         seven,
         {{0, 2}, {3, 5}}},
        {"third occurrence missing, also with an adjustment",
         Area(Shifted(Rule(warLineContains, u"k", 3), TVertDirection::vdUp, 1),
              Rule(warLineNumberEquals, {}, 1, TOccurrenceType::octIndexFromEnd)),
         Lines({u"k", u"x", u"k", u"y"}),
         {}},
        {"start moved before the first line",
         Area(Shifted(Rule(warLineNumberEquals, {}, 1), TVertDirection::vdUp, 1),
              Rule(warLineNumberEquals, {}, 1, TOccurrenceType::octIndexFromEnd),
              TWorkAreaRepetition::warAll),
         seven,
         {}},
        {"later ranges start at the first passing line",
         Area(Rule(warLineContains, u"S", 2), Rule(warLineContains, u"E"),
              TWorkAreaRepetition::warAll),
         Lines({u"S", u"E", u"S", u"E", u"S", u"E", u"S", u"E"}),
         {{2, 3}, {4, 5}, {6, 7}}},
        {"end not found ends the search",
         Area(Rule(warLineContains, u"S"), Rule(warLineContains, u"E"),
              TWorkAreaRepetition::warAll),
         Lines({u"S", u"E", u"S", u"x"}),
         {{0, 1}}},
        {"empty text", TWorkAreaInfo(), {}, {}},
    };
    for (const TRangesCase& c : cases) {
        EXPECT_EQ(c.Area.GetRanges(c.Lines), c.Expected) << c.Name;
        const TRange first = c.Area.GetRange(c.Lines);
        // Without an expected range the result of GetRange is not compared, because it may still
        // carry a start that was found, as the next test shows.
        if (!c.Expected.empty()) {
            EXPECT_EQ(first, c.Expected.front()) << c.Name;
        }
    }
}

// An end that is not found is -1. A missing start leaves both at -1, even though the end rule's
// "b" is in the text, because the end is searched from the start line.
TEST(WorkAreaInfo, GetRangeReportsTheMissingStartAndEnd) {
    const auto lines = Lines({u"a", u"S", u"b"});
    EXPECT_EQ(Area(Rule(warLineContains, u"q"), Rule(warLineContains, u"b")).GetRange(lines),
              (TRange{-1, -1}));
    EXPECT_EQ(Area(Rule(warLineContains, u"S"), Rule(warLineContains, u"q")).GetRange(lines),
              (TRange{1, -1}));
    EXPECT_EQ(Area(Shifted(Rule(warLineContains, u"S"), TVertDirection::vdDown, 4),
                   Rule(warLineContains, u"b"))
                  .GetRange(lines),
              (TRange{5, 2}));
}

TEST(WorkAreaInfo, RangesOfTextAndLineModelAgree) {
    const TWorkAreaInfo area = Area(Rule(warLineStartsWith, u"#"), Rule(warLineIsEmpty),
                                    TWorkAreaRepetition::warAll);
    const String text = u"x\r\n#a\r\nb\r\n\r\n#c\n\n";
    const std::vector<TRange> expected{{1, 3}, {4, 5}};
    EXPECT_EQ(area.GetRanges(StringView(text)), expected);
    EXPECT_EQ(area.GetRanges(TLines(StringView(text))), expected);
}

TEST(SplitTextLines, KeepsEveryCharacter) {
    // The length is given because the literal contains a zero character, at which a string built
    // from the pointer alone would end. CR LF, a lone CR and a lone LF each end one line, while
    // the zero character is ordinary text.
    const String text{u"a\r\nb\0c\rd\n\ne", 11};
    const auto lines = SplitTextLines(text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].Text, (StringView{u"b\0c", 3}));
    EXPECT_EQ(lines[3].Text, u"");
    String joined;
    // Begin and Length cover a line together with its break, whereas Text leaves the break out.
    // Joining the slices therefore has to rebuild the input exactly.
    for (const auto& line : lines)
        joined += text.substr(line.Begin, line.Length);
    EXPECT_EQ(joined, text);
    EXPECT_TRUE(SplitTextLines(u"").empty());
    EXPECT_EQ(SplitTextLines(u"a\n").size(), 1u);
}

struct TSplitCase {
    TRange Range;
    const char16_t* Prefix;
    const char16_t* Limited;
    const char16_t* Suffix;
};

TEST(SplitByRange, CutsIntoPrefixLimitedAndSuffixWithoutLosingLines) {
    const String text = u"0\r\n1\r\n2\r\n3\n4";
    const TSplitCase cases[] = {
        {{1, 2}, u"0\r\n", u"1\r\n2\r\n", u"3\n4"},
        {{0, 4}, u"", u"0\r\n1\r\n2\r\n3\n4", u""},
        {{3, 9}, u"0\r\n1\r\n2\r\n", u"3\n4", u""},
        {{7, 9}, u"0\r\n1\r\n2\r\n3\n4", u"", u""},
        {{2, 1}, u"0\r\n1\r\n", u"", u"2\r\n3\n4"},
        // Start more than one line after Stop: no line twice, none lost.
        {{4, 1}, u"0\r\n1\r\n2\r\n3\n", u"", u"4"},
        {{9, 0}, u"0\r\n1\r\n2\r\n3\n4", u"", u""},
    };
    for (const TSplitCase& c : cases) {
        const TAreaParts parts = SplitByRange(text, c.Range);
        EXPECT_EQ(parts.Prefix, c.Prefix) << c.Range.Start << ".." << c.Range.Stop;
        EXPECT_EQ(parts.Limited, c.Limited) << c.Range.Start << ".." << c.Range.Stop;
        EXPECT_EQ(parts.Suffix, c.Suffix) << c.Range.Start << ".." << c.Range.Stop;
        EXPECT_EQ(parts.Prefix + parts.Limited + parts.Suffix, text);
    }
}

// The brackets show in the output exactly which piece the callback was given. ASeen is captured as
// a pointer, so the vector has to outlive the run; with null, nothing is recorded.
TAreaRunInfo Bracketing(std::vector<String>* ASeen = nullptr) {
    TAreaRunInfo run;
    run.EditRange = [ASeen](String ALimited) {
        if (ASeen)
            ASeen->push_back(ALimited);
        return u"[" + ALimited + u"]";
    };
    return run;
}

TEST(RunAreaLimiter, EditsEveryRangeFromTheLastToTheFirst) {
    const TWorkAreaInfo area = Area(Rule(warLineContains, u"START"), Rule(warLineContains, u"END"),
                                    TWorkAreaRepetition::warAll);
    std::vector<String> seen;
    const String text = u"a\nSTART\nx\nEND\ny\nSTART\nz\nEND";
    // The first range owns the break after END, so its closing bracket lands on the next line. The
    // last range ends with the text and has no break to keep.
    EXPECT_EQ(RunAreaLimiter(area, text, Bracketing(&seen)),
              u"a\n[START\nx\nEND\n]y\n[START\nz\nEND]");
    EXPECT_EQ(seen, (std::vector<String>{u"START\nz\nEND", u"START\nx\nEND\n"}));
}

TEST(RunAreaLimiter, ChildrenSeeOnlyTheShiftedRanges) {
    const TWorkAreaInfo area =
        Area(Shifted(Rule(warLineContains, u"START"), TVertDirection::vdDown, 1),
             Shifted(Rule(warLineContains, u"END"), TVertDirection::vdUp, 1),
             TWorkAreaRepetition::warAll);
    std::vector<String> seen;
    // The shifts turn {1, 3} and {5, 7} into {2, 2} and {6, 6}. The marker lines stay outside the
    // callback and can neither be seen nor changed by it.
    RunAreaLimiter(area, u"a\nSTART\nx\nEND\ny\nSTART\nz\nEND\n", Bracketing(&seen));
    EXPECT_EQ(seen, (std::vector<String>{u"z\n", u"x\n"}));
}

TEST(RunAreaLimiter, NoRangeLeavesTheTextAndRunsNothing) {
    const TWorkAreaInfo area = Area(Rule(warLineContains, u"q"), Rule(warLineContains, u"a"));
    std::vector<String> seen;
    // A start that is not found means no range at all, not the whole text, so the callback is
    // never called.
    EXPECT_EQ(RunAreaLimiter(area, u"a\nb", Bracketing(&seen)), u"a\nb");
    EXPECT_TRUE(seen.empty());
}

TEST(RunAreaLimiter, GrowingAndShrinkingRangesKeepTheLinesAround) {
    const TWorkAreaInfo area = Area(Rule(warLineContains, u"S"), Rule(warLineContains, u"E"),
                                    TWorkAreaRepetition::warAll);
    TAreaRunInfo run;
    run.EditRange = [](String ALimited) {
        return ALimited.size() > 4 ? String(u"-\n") : ALimited + u"+\n+\n";
    };
    EXPECT_EQ(RunAreaLimiter(area, u"0\nS\nE\n1\nS\nx\nE\n2\n", run),
              u"0\nS\nE\n+\n+\n1\n-\n2\n");
}

TEST(RunAreaLimiter, OverlappingShiftedRangesSeeTheEditedLines) {
    // The end moved down by two makes the first range reach into the
    // second, which is edited first: the first range then cuts the current
    // text by line numbers.
    const TWorkAreaInfo area = Area(Rule(warLineContains, u"S"),
                                    Shifted(Rule(warLineContains, u"E"), TVertDirection::vdDown, 2),
                                    TWorkAreaRepetition::warAll);
    std::vector<String> seen;
    EXPECT_EQ(RunAreaLimiter(area, u"S\nE\nS\nE\n", Bracketing(&seen)), u"[S\nE\n[S\nE\n]]");
    EXPECT_EQ(seen, (std::vector<String>{u"S\nE\n", u"S\nE\n[S\nE\n"}));
}

TEST(RunAreaLimiter, StartFarBelowTheEndLosesAndRepeatsNoLine) {
    // Start moved down by three past an end on the same line: the range
    // selects no line and its children's text lands before the start line.
    const TWorkAreaInfo area =
        Area(Shifted(Rule(warLineContains, u"S"), TVertDirection::vdDown, 3),
             Rule(warLineContains, u"S"), TWorkAreaRepetition::warAll);
    std::vector<String> seen;
    EXPECT_EQ(RunAreaLimiter(area, u"S\n1\n2\n3\n4\n", Bracketing(&seen)), u"S\n1\n2\n[]3\n4\n");
    EXPECT_EQ(seen, (std::vector<String>{u""}));
    // Beyond the last line: the children's text is appended.
    EXPECT_EQ(RunAreaLimiter(area, u"S\n1\n", Bracketing()), u"S\n1\n[]");
}

TEST(RunAreaLimiter, BreakPoints) {
    const TWorkAreaInfo area = Area(Rule(warLineContains, u"S"), Rule(warLineContains, u"E"),
                                    TWorkAreaRepetition::warAll);
    const String text = u"0\nS\n1\nE\nS\n2\nE\n3";
    TAreaRunInfo self = Bracketing();
    self.IsBreakPoint = true;
    // The ranges are {1, 3} and {4, 6}. With the break point on the limiter itself, the run
    // returns the last range as it was cut: no brackets, since the callback is skipped, and none
    // of the lines around it.
    EXPECT_EQ(RunAreaLimiter(area, text, self), u"S\n2\nE\n");
    TAreaRunInfo below = Bracketing();
    below.HasChildWithBreakPoint = true;
    // With the break point further down, the callback does run on the last range, and its result
    // is returned alone, without prefix, suffix or the first range.
    EXPECT_EQ(RunAreaLimiter(area, text, below), u"[S\n2\nE\n]");
}

} // namespace
} // namespace morvane::rtl::text
