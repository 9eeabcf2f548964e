/*
 * Checks the model that holds a text as lines, each with its own text and kind of break, and that
 * joins back to exactly the same text. A filter takes the lines its predicate rejects out of the
 * visible list and hangs them, as a new innermost level, on the visible line before them, or on
 * the lead line if there is none. Removing a filter puts the lines of the innermost level back
 * behind their holder, so filters come off in the reverse order of being added. This works as long
 * as visible lines carry as many levels as the lead line, which is why many tests look at levels
 * as well as at text. Helpers at the top read the model independently of its own joining, and
 * random texts back up the tables of cases.
 */
#include "rtl/text/Lines.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace morvane::rtl::text {
namespace {

using enum TLineBreak;
using Shape = std::vector<std::pair<String, TLineBreak>>;

// Sees the visible lines only: neither hidden lines nor the lead line show up in a shape.
Shape ShapeOf(const TLines& ALines) {
    Shape shape;
    for (const auto& line : ALines.List())
        shape.emplace_back(String(line->Text()), line->LineBreak());
    return shape;
}

// Declared ahead because the two functions call each other: a line hidden by an inner filter still
// carries the lines that an outer filter hid behind it.
void AppendFull(const TLine& ALine, String& AText);

// The levels are read from the outermost to the innermost. Lines of an outer level stood directly
// behind their holder when the inner filter was added, so they come before the lines which that
// filter hid.
void AppendHidden(const TLine& ALine, String& AText) {
    for (const TLineList& level : ALine.FilteredLines())
        for (const auto& hidden : level)
            AppendFull(*hidden, AText);
}

void AppendFull(const TLine& ALine, String& AText) {
    ALine.AppendTo(AText);
    AppendHidden(ALine, AText);
}

/// The whole text, hidden lines included, read the way the model defines it.
String FullText(const TLines& ALines) {
    // Starts with what the lead line hides, as those lines stood before the first visible one. The
    // lead line's own text is left out.
    String text;
    AppendHidden(ALines.LeadLine(), text);
    for (const auto& line : ALines.List())
        AppendFull(*line, text);
    return text;
}

// A filter keeps the lines for which its predicate is true, so Contains(u'b') hides the lines
// without a b. The character is captured by value because the predicate outlives this call.
TLinePredicate Contains(Char c) {
    return [c](StringView text) { return text.find(c) != StringView::npos; };
}

// --- splitting and joining ---------------------------------------------------

struct SplitCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and without spaces or
    // punctuation.
    const char* name;
    String text;
    Shape lines;
    String joined;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsIntoLinesAndJoinsBack) {
    const SplitCase& c = GetParam();
    const TLines lines(c.text);
    EXPECT_EQ(ShapeOf(lines), c.lines);
    EXPECT_EQ(lines.ToString(), c.joined);
    EXPECT_EQ(lines.Count(), static_cast<std::int32_t>(c.lines.size()));

    // The same text handed over as a temporary must split in the same way as the named one above.
    const TLines adopted{String(c.text)};
    EXPECT_EQ(ShapeOf(adopted), c.lines);
}

// A break ends its line and opens no new one, so "x\r\n" is one line and "\n\n" is two empty ones.
// Texts with U+0000 state their length, since a string built from the bare literal would end at
// the first U+0000.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTest,
    testing::Values(SplitCase{"empty", u"", {}, u""},
                    SplitCase{"noBreak", u"x", {{u"x", lbrNone}}, u"x"},
                    SplitCase{"crLfAtEnd", u"x\r\n", {{u"x", lbr1310}}, u"x\r\n"},
                    SplitCase{"onlyBreak", u"\r\n", {{u"", lbr1310}}, u"\r\n"},
                    SplitCase{"mixedKinds",
                              u"a\rb\r\nc\nd",
                              {{u"a", lbr13}, {u"b", lbr1310}, {u"c", lbr10}, {u"d", lbrNone}},
                              u"a\rb\r\nc\nd"},
                    SplitCase{"emptyLineBetweenCrLf",
                              u"a\r\n\r\nb",
                              {{u"a", lbr1310}, {u"", lbr1310}, {u"b", lbrNone}},
                              u"a\r\n\r\nb"},
                    SplitCase{"lfThenCrIsTwoBreaks",
                              u"a\n\rb",
                              {{u"a", lbr10}, {u"", lbr13}, {u"b", lbrNone}},
                              u"a\n\rb"},
                    SplitCase{
                        "crThenCrLf", u"a\r\r\n", {{u"a", lbr13}, {u"", lbr1310}}, u"a\r\r\n"},
                    SplitCase{"emptyLines", u"\n\n", {{u"", lbr10}, {u"", lbr10}}, u"\n\n"},
                    SplitCase{"crAtEnd", u"a\r", {{u"a", lbr13}}, u"a\r"},
                    SplitCase{"nulStaysInItsLine",
                              String(u"a\0b", 3),
                              {{String(u"a\0b", 3), lbrNone}},
                              String(u"a\0b", 3)},
                    SplitCase{"nulAlone", String(1, u'\0'), {{String(1, u'\0'), lbrNone}},
                              String(1, u'\0')},
                    SplitCase{"nulAroundBreaks",
                              String(u"\0a\0\r\n\0\nb\0", 9),
                              {{String(u"\0a\0", 3), lbr1310},
                               {String(1, u'\0'), lbr10},
                               {String(u"b\0", 2), lbrNone}},
                              String(u"\0a\0\r\n\0\nb\0", 9)},
                    SplitCase{"otherControlCharactersStay",
                              u"a\tb\x01\x0b\x0c",
                              {{u"a\tb\x01\x0b\x0c", lbrNone}},
                              u"a\tb\x01\x0b\x0c"},
                    SplitCase{"surrogatePairs",
                              u"\U0001F600\n\U0001F600",
                              {{u"\U0001F600", lbr10}, {u"\U0001F600", lbrNone}},
                              u"\U0001F600\n\U0001F600"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

/// Random texts over an alphabet that has every break kind, other control
/// characters (U+0000 among them) and surrogate pairs.
String RandomText(std::mt19937& ARandom, std::size_t AMaxLength) {
    // CR and LF are also pieces of their own, so a CR LF can arise from two neighbours as well as
    // from the joined piece.
    static const std::vector<String> pieces = {
        u"a",       u"b",           u" ",    u"\t",           u"\r",  u"\n",
        u"\r\n",    u"\u00e4",      u"\x0b", String(1, u'\0'), u"\U0001F600"};
    // The length counts pieces, not units. CR LF and the emoji take two units each, so a text can
    // have up to twice AMaxLength units.
    std::uniform_int_distribution<std::size_t> length(0, AMaxLength);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    String text;
    for (std::size_t n = length(ARandom); n > 0; --n)
        text += pieces[pick(ARandom)];
    return text;
}

TEST(Lines, JoinGivesBackEveryText) {
    // The fixed seed makes the case number in a failure message enough to find the text again with
    // the same standard library.
    std::mt19937 random(20240611);
    for (int i = 0; i < 3000; ++i) {
        const String text = RandomText(random, 60);
        const TLines lines(text);
        ASSERT_EQ(lines.ToString(), text) << "case " << i;
        // Counting without the model agrees with the model whenever the text
        // has a break; without one it counts 0.
        const bool hasBreak = text.find_first_of(u"\r\n") != String::npos;
        ASSERT_EQ(TLines::CountLines(text), hasBreak ? lines.Count() : 0) << "case " << i;
        for (const auto& line : lines.List())
            ASSERT_EQ(line->Text().find_first_of(u"\r\n"), StringView::npos);
    }
}

TEST(Lines, CountsLinesWithoutBuildingTheModel) {
    // A text without any break counts 0, even if it is not empty. Once there is a break, a last
    // line without one counts too: "a\nb" and "a\nb\n" both give 2.
    const std::vector<std::pair<String, std::int32_t>> cases = {
        {u"", 0},         {u"abc", 0},   {u"a\nb", 2},       {u"a\nb\n", 2},
        {u"\r\n", 1},     {u"\r\r", 2},  {u"a\r\nb\rc", 3},  {u"\n\n\n", 3},
        {String(u"a\0b", 3), 0},
        {u"a\r\nb", 2},   {u"a\rb\r\n", 2}, {u"\n", 1},   {u"a\n\n", 2},
        {u"a\r\n\r\nb", 3}, {u"\n\r", 2},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(TLines::CountLines(text, true), count) << testing::PrintToString(text);
    EXPECT_EQ(TLines(u"a\nb\nc").CountLines(), 3);
}

TEST(Lines, CountsMoreLinesThanABlockCounterHolds) {
    // Blocks of eight units are summed in 16-bit counters: a text of only LFs
    // longer than 65,535 blocks (and one with CRs among them) must carry over.
    String onlyLf(70'000 * 8 + 3, u'\n');
    // 70,000 * 8 + 3 units are all LF, so each of them ends a line, the three behind the last full
    // block included.
    EXPECT_EQ(TLines::CountLines(onlyLf), 560'003);
    onlyLf[300'000] = u'\r';
    // The x keeps the CR from pairing with the next LF, so the CR is still a break of its own. The
    // x itself ends no line, which leaves one line less than before: 560,002.
    onlyLf[300'001] = u'x';
    EXPECT_EQ(TLines::CountLines(onlyLf), 560'002);
}

TEST(Lines, LimitsATextToItsFirstLines) {
    struct Case {
        String text;
        std::int32_t max;
        String expected;
    };
    // The last line kept keeps its break: two lines of "a\nb\nc" are "a\nb\n", not "a\nb". A
    // maximum at or above the number of lines gives the text back whole.
    const std::vector<Case> cases = {
        {u"a\nb\nc", 5, u"a\nb\nc"},
        {u"a\nb\nc", 3, u"a\nb\nc"},
        {u"a\nb\nc", 2, u"a\nb\n"},
        {u"a\r\nb", 1, u"a\r\n"},
        {u"a\rb\r\nc\nd", 3, u"a\rb\r\nc\n"},
        {String(u"a\0b\nc\0\nd", 9), 2, String(u"a\0b\nc\0\n", 7)},
        {String(u"a\0b", 3), 1, String(u"a\0b", 3)},
        {u"", 0, u""},
        {u"x", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLines::GetLimitedLineRange(c.text, c.max), c.expected)
            << testing::PrintToString(c.text) << " max " << c.max;
}

TEST(Lines, LinesOutliveTheTextTheyWereSplitFrom) {
    // Declared outside the block so that the taken lines are read after the model they came from
    // is gone.
    TLineList taken;
    {
        TLines lines(u"first\nsecond\nthird");
        // The range is given backwards, and DeleteRange still takes the lines with index 1 and 2
        // in text order.
        taken = lines.DeleteRange({2, 1});
        // Changing a line that stayed behind must not reach the text of the lines already taken.
        lines.List().front()->SetText(u"changed");
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken.ToString(), u"second\nthird");
    TLines other;
    for (auto& line : taken)
        other.AddLine(std::move(line));
    EXPECT_EQ(other.ToString(), u"second\nthird");
}

// --- TLine -------------------------------------------------------------------

TEST(Line, BreakStringsAndMarkers) {
    struct Case {
        TLineBreak kind;
        String string;
        String marked;
    };
    // lbrAuto is written as CR LF and marked as lbr1310, so neither form tells it from a real
    // lbr1310. StringLength counts the break's units: 3 for "x" with CR LF, 2 with a single CR or
    // LF.
    const std::vector<Case> cases = {
        {lbrNone, u"x", u"x"},
        {lbrAuto, u"x\r\n", u"x\u00a7\u00a7lbr1310\u00a7\u00a7"},
        {lbr1310, u"x\r\n", u"x\u00a7\u00a7lbr1310\u00a7\u00a7"},
        {lbr13, u"x\r", u"x\u00a7\u00a7lbr13\u00a7\u00a7"},
        {lbr10, u"x\n", u"x\u00a7\u00a7lbr10\u00a7\u00a7"},
    };
    for (const auto& c : cases) {
        const TLinePtr line = TLine::Create(u"x", c.kind);
        EXPECT_EQ(line->ToString(), c.string) << EnumToName(c.kind);
        EXPECT_EQ(line->StringLength(), c.string.size()) << EnumToName(c.kind);
        EXPECT_EQ(line->GetTextIncludingLbType(), c.marked) << EnumToName(c.kind);
    }
}

TEST(Line, SetTextAcceptsAViewOfItsOwnText) {
    TLines lines(u"  indented\n");
    TLine& line = lines[0];
    // The view points into the very text that SetText replaces, so the new text must be secured
    // before the old one is overwritten or freed.
    line.SetText(line.Text().substr(2));
    EXPECT_EQ(line.Text(), u"indented");
    line.SetText(line.Text().substr(1, 3));
    EXPECT_EQ(line.Text(), u"nde");
    EXPECT_EQ(lines.ToString(), u"nde\n");
}

TEST(Line, ClearEmptiesTextAndLevels) {
    TLinePtr line = TLine::Create(u"x", lbr10);
    line->FilteredLines().emplace_back().push_back(TLine::Create(u"hidden", lbr10));
    line->Clear();
    EXPECT_EQ(line->Text(), u"");
    // A cleared line falls back to lbrAuto and would be written with a CR LF, whereas the lead
    // line of a cleared TLines has lbrNone.
    EXPECT_EQ(line->LineBreak(), lbrAuto);
    EXPECT_TRUE(line->FilteredLines().empty());
}

TEST(Line, AssignCopiesTextBreakAndLevelsIndependently) {
    TLinePtr source = TLine::Create(u"src", lbr13);
    source->FilteredLines().emplace_back().push_back(TLine::Create(u"h1", lbr10));
    // An empty level counts as well. A copy that dropped it would have fewer levels than its
    // source and no longer fit among lines under the same filters.
    source->FilteredLines().emplace_back();

    TLinePtr copy = TLine::Create(u"old", lbr10);
    // Assign must replace this level, not add the source's levels to it.
    copy->FilteredLines().emplace_back().push_back(TLine::Create(u"dropped", lbr10));
    copy->Assign(*source);
    EXPECT_EQ(copy->Text(), u"src");
    EXPECT_EQ(copy->LineBreak(), lbr13);
    ASSERT_EQ(copy->FilteredLines().size(), 2u);
    ASSERT_EQ(copy->FilteredLines()[0].size(), 1u);
    // The hidden line is a new object, not a shared one; the edit below shows that the source does
    // not follow the copy.
    EXPECT_NE(copy->FilteredLines()[0][0].get(), source->FilteredLines()[0][0].get());

    copy->FilteredLines()[0][0]->SetText(u"changed");
    EXPECT_EQ(source->FilteredLines()[0][0]->Text(), u"h1");

    const TLinePtr clone = source->Clone();
    EXPECT_EQ(clone->ToString(), u"src\r");
    EXPECT_EQ(clone->FilteredLines()[0].ToString(), u"h1\n");
}

TEST(Line, AssignFilteredListOnlyGivesEmptyLevels) {
    TLinePtr model = TLine::Create();
    model->FilteredLines().emplace_back().push_back(TLine::Create(u"h", lbr10));
    model->FilteredLines().emplace_back();
    TLinePtr line = TLine::Create(u"x", lbr10);
    line->FilteredLines().emplace_back().push_back(TLine::Create(u"gone", lbr10));
    // Only the number of levels is taken over: "h" is not copied and "gone" is dropped, while the
    // line's own text is not part of the call.
    line->AssignFilteredListOnly(*model);
    ASSERT_EQ(line->FilteredLines().size(), 2u);
    EXPECT_FALSE(line->FilteredLines().HasHiddenLines());
}

TEST(Line, AddFilteredLinesMovesAllLevelsIntoTheInnermost) {
    TLinePtr src = TLine::Create(u"src", lbr10);
    src->FilteredLines().emplace_back().push_back(TLine::Create(u"outer", lbr10));
    src->FilteredLines().emplace_back().push_back(TLine::Create(u"inner", lbr10));

    TLinePtr dest = TLine::Create(u"dest", lbr10);
    dest->FilteredLines().emplace_back().push_back(TLine::Create(u"mine0", lbr10));
    dest->FilteredLines().emplace_back().push_back(TLine::Create(u"mine1", lbr10));

    // All hidden lines of the source, outer before inner, go behind what the innermost level of
    // the destination already holds; its outer level stays as it is. The source keeps its two
    // levels, now empty, so its number of levels does not change.
    TLine::AddFilteredLines(*dest, *src);
    EXPECT_EQ(dest->FilteredLines()[0].ToString(), u"mine0\n");
    EXPECT_EQ(dest->FilteredLines()[1].ToString(), u"mine1\nouter\ninner\n");
    EXPECT_EQ(src->FilteredLines().size(), 2u);
    EXPECT_FALSE(src->FilteredLines().HasHiddenLines());
}

TEST(Line, AddFilteredLinesNeverLosesHiddenLines) {
    TLinePtr src = TLine::Create(u"src", lbr10);
    src->FilteredLines().emplace_back().push_back(TLine::Create(u"h", lbr10));
    TLinePtr dest = TLine::Create(u"dest", lbr10);

    // The destination has no level to take the line, so one is made for it rather than the hidden
    // line being lost.
    TLine::AddFilteredLines(*dest, *src);
    ASSERT_EQ(dest->FilteredLines().size(), 1u);
    EXPECT_EQ(dest->FilteredLines()[0].ToString(), u"h\n");

    // Nothing to move: a line without level stays without level.
    TLinePtr bare = TLine::Create(u"bare", lbr10);
    // The call above has emptied the source's level, so this one finds nothing to move and must
    // not make a level.
    TLine::AddFilteredLines(*bare, *src);
    EXPECT_TRUE(bare->FilteredLines().empty());
}

// --- lists -------------------------------------------------------------------

TEST(LineList, AssignCopiesAndAddFromListMoves) {
    TLines lines(u"a\nb\r\nc");
    TLineList copy;
    copy.push_back(TLine::Create(u"old", lbr10));
    // Assign drops "old" and fills the list with copies, so the model keeps its own lines.
    copy.Assign(lines.List());
    EXPECT_EQ(copy.ToString(), u"a\nb\r\nc");
    EXPECT_NE(copy[0].get(), lines.List()[0].get());

    // The array refers to the model's own lines and copies nothing, so its entries are good only
    // while those lines live.
    TLineArray refs = lines.List().ToArray();
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[1], &lines[1]);

    TLineList target;
    target.push_back(TLine::Create(u"x", lbr10));
    target.AddFromList(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(target.ToString(), u"x\na\nb\r\nc");
}

TEST(FilteredLinesList, AssignEmptyAndAddFromList) {
    TFilteredLinesList source;
    source.emplace_back().push_back(TLine::Create(u"o", lbr10));
    source.emplace_back().push_back(TLine::Create(u"i", lbr10));

    TFilteredLinesList copy;
    copy.Assign(source);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].ToString(), u"i\n");
    EXPECT_NE(copy[1][0].get(), source[1][0].get());

    TFilteredLinesList empty;
    // Takes the number of levels without their lines, the counterpart for a whole list of what
    // AssignFilteredListOnly does for a line.
    empty.AssignEmpty(source);
    EXPECT_EQ(empty.size(), 2u);
    EXPECT_FALSE(empty.HasHiddenLines());

    TFilteredLinesList target;
    // The target starts without levels, so a single one is made and receives both source levels,
    // outer before inner. In contrast to AddFromList of a TLineList, the source is not left empty
    // but with two empty levels.
    target.AddFromList(source);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].ToString(), u"o\ni\n");
    EXPECT_EQ(source.size(), 2u);
    EXPECT_FALSE(source.HasHiddenLines());
}

TEST(FilteredLinesList, GrowsShrinksAndMovesLikeAVector) {
    TFilteredLinesList levels;
    for (int i = 0; i < 5; ++i)
        levels.emplace_back().push_back(
            TLine::Create(String(1, static_cast<Char>(u'0' + i)), lbr10));
    ASSERT_EQ(levels.size(), 5u);
    String seen;
    for (const TLineList& level : levels)
        seen += level.ToString();
    EXPECT_EQ(seen, u"0\n1\n2\n3\n4\n");

    // Shrinking drops levels from the inner end, so "0" and "1" stay.
    levels.resize(2);
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.back().ToString(), u"1\n");
    // A level pushed again after a pop starts empty.
    EXPECT_TRUE(levels.emplace_back().empty());

    TFilteredLinesList moved = std::move(levels);
    // The two levels left by resize and the empty one pushed after them.
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(moved.front().ToString(), u"0\n");

    // A list can take the levels of a line that it owns itself.
    TLinePtr holder = TLine::Create(u"h", lbr10);
    holder->FilteredLines().emplace_back().push_back(TLine::Create(u"inner", lbr10));
    moved.emplace_back().push_back(std::move(holder));
    TFilteredLinesList& innerLevels = moved.back().front()->FilteredLines();
    // The source lives inside a line that the target is about to give up. The levels have to be
    // taken out before the old content is destroyed, or the assignment would read freed memory.
    moved = std::move(innerLevels);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].ToString(), u"inner\n");

    moved.clear();
    EXPECT_TRUE(moved.empty());
}

TEST(LineNumberList, RangesAndPositions) {
    TLineNumberList numbers;
    numbers.AssignRange({3, 6});
    EXPECT_EQ(numbers, (TLineNumberList{3, 4, 5, 6}));
    // A backwards range gives an empty list here; it is not turned round as DeleteRange does it.
    numbers.AssignRange({6, 3});
    EXPECT_TRUE(numbers.empty());
    // Negative numbers are not cut off, so a range from -1 to -1 is a list of one entry.
    numbers.AssignRange({-1, -1});
    EXPECT_EQ(numbers, (TLineNumberList{-1}));

    TLineNumberList copy;
    copy.AssignList(TLineNumberList{7, 8});
    EXPECT_EQ(copy, (TLineNumberList{7, 8}));

    const TLineNumberList lengths{3, 0, 2};
    const std::vector<std::pair<std::int64_t, std::int32_t>> cases = {{0, 0}, {2, 0},  {3, 2},
                                                                      {4, 2}, {5, -1}, {-1, -1}};
    for (const auto& [pos, line] : cases)
        EXPECT_EQ(lengths.GetLineFromPos(pos), line) << pos;
    EXPECT_EQ(TLineNumberList{}.GetLineFromPos(0), -1);
}

// --- ranges --------------------------------------------------------------------

TEST(Lines, DeleteRangeTakesLinesOutInOrder) {
    TLines lines(u"0\n1\n2\n3\n");
    EXPECT_TRUE(lines.DeleteRange({-1, 2}).empty());
    EXPECT_TRUE(lines.DeleteRange({1, 4}).empty());
    EXPECT_EQ(lines.Count(), 4);

    const TLineList removed = lines.DeleteRange({2, 1});
    EXPECT_EQ(removed.ToString(), u"1\n2\n");
    EXPECT_EQ(lines.ToString(), u"0\n3\n");
}

TEST(Lines, RangesAsArraysCopiesAndText) {
    TLines lines(u"0\n1\r\n2\r3");
    lines[1].FilteredLines().emplace_back().push_back(TLine::Create(u"h", lbr10));

    const TLineArray refs = lines.GetLineRangeAsArray({1, 2});
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], &lines[1]);
    EXPECT_EQ(refs[1], &lines[2]);
    // Negative start, end past the last line, backwards: each gives an empty array, with no
    // clipping and no swapping of the ends.
    for (TRange bad : {TRange{-1, 1}, TRange{1, 4}, TRange{2, 1}})
        EXPECT_TRUE(lines.GetLineRangeAsArray(bad).empty());
    EXPECT_TRUE(TLines().GetLineRangeAsArray({0, 0}).empty());

    const TLineList copies = lines.GetLineRangeCopyAsArray({1, 3});
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies.ToString(), u"1\r\n2\r3");
    EXPECT_NE(copies[0].get(), &lines[1]);
    EXPECT_TRUE(copies[0]->FilteredLines().empty());
    EXPECT_TRUE(lines.GetLineRangeCopyAsArray({2, 9}).empty());

    EXPECT_EQ(lines.GetLineRangeAsStr({1, 2}), u"1\r\n2\r");
    EXPECT_EQ(lines.GetLineRangeAsStr({-5, 0}), u"0\n");
    EXPECT_EQ(lines.GetLineRangeAsStr({3, 99}), u"3");
    EXPECT_EQ(lines.GetLineRangeAsStr({2, 1}), u"");

    const TLineArray some = {&lines[3], nullptr, &lines[0]};
    EXPECT_EQ(TLines::GetLineArrayCopy(some).ToString(), u"30\n");
}

TEST(Lines, SimpleCopyFromListCopiesVisibleLinesOnly) {
    TLines target(u"old\n");
    {
        TLines source(u"a\nb\nc\n");
        // Only b stays visible, with "a" hidden on the lead line and "c" on b, so both places have
        // something that must not be copied.
        source.AddFilter(Contains(u'b'));
        source.LeadLine().SetText(u"lead");
        target.SimpleCopyFromList(source);
        source[0].SetText(u"changed");
    }
    EXPECT_EQ(ShapeOf(target), (Shape{{u"b", lbr10}}));
    EXPECT_EQ(target.LeadLine().Text(), u"lead");
    EXPECT_TRUE(target[0].FilteredLines().empty());
    EXPECT_TRUE(target.LeadLine().FilteredLines().empty());
    // ToString starts with the lead line's own text. That line has no break, so "lead" and the
    // first visible line join up.
    EXPECT_EQ(target.ToString(), u"leadb\n");
}

TEST(Lines, ClearFreesEverything) {
    TLines lines(u"a\nb\nc");
    // Puts "a" on the lead line and "c" on b, so that Clear has hidden lines to remove as well as
    // visible ones.
    lines.AddFilter(Contains(u'b'));
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.ToString(), u"");
    EXPECT_EQ(lines.LeadLine().LineBreak(), lbrNone);
    EXPECT_TRUE(lines.LeadLine().FilteredLines().empty());
}

// --- filter levels -------------------------------------------------------------

TEST(Lines, FilterThatHidesEveryLineRestoresTheText) {
    TLines lines(u"a\nb\r\nc");
    // With no visible line left, the lead line is the only holder, and it must keep all three
    // lines in order with their breaks.
    lines.AddFilter([](StringView) { return false; });
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.ToString(), u"");
    EXPECT_EQ(lines.LeadLine().FilteredLines().back().ToString(), u"a\nb\r\nc");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\r\nc");
    EXPECT_TRUE(lines.LeadLine().FilteredLines().empty());
}

TEST(Lines, LinesHiddenBeforeTheFirstVisibleLineComeBackFirst) {
    TLines lines(u"x1\nx2\na\nx3\nb");
    // x1 and x2 have no visible line before them and go to the lead line; x3 goes to a.
    lines.AddFilter([](StringView t) { return t.find(u'x') == StringView::npos; });
    EXPECT_EQ(ShapeOf(lines), (Shape{{u"a", lbr10}, {u"b", lbrNone}}));
    EXPECT_EQ(lines.LeadLine().FilteredLines().back().ToString(), u"x1\nx2\n");
    EXPECT_EQ(lines[0].FilteredLines().back().ToString(), u"x3\n");
    EXPECT_EQ(lines.ToString(), u"a\nb");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"x1\nx2\na\nx3\nb");
}

TEST(Lines, EveryLevelHoldsThePassedLinesInvariant) {
    TLines lines(u"a\nb\nab\nc\n");
    lines.AddFilter(Contains(u'a'));
    // The first filter leaves a holding "b" and ab holding "c". The second hides a on the lead
    // line's new level, with "b" still on it, so the hidden lines are nested two deep.
    lines.AddFilter(Contains(u'b'));
    const std::size_t levels = lines.LeadLine().FilteredLines().size();
    EXPECT_EQ(levels, 2u);
    // The number must agree even where a level is empty, as the inner level of ab is here.
    for (const auto& line : lines.List())
        EXPECT_EQ(line->FilteredLines().size(), levels);
    EXPECT_EQ(ShapeOf(lines), (Shape{{u"ab", lbr10}}));
    EXPECT_EQ(FullText(lines), u"a\nb\nab\nc\n");
}

/// Nested filters with nothing edited: after every removal the text is the
/// one before the matching filter was added, whatever the break kinds.
TEST(Lines, NestedFiltersWithoutEditsRestoreEachStage) {
    const std::vector<TLinePredicate> filters = {Contains(u'a'), Contains(u'b'),
                                                 [](StringView t) { return t.size() % 2 == 0; }};
    std::mt19937 random(7);
    for (int i = 0; i < 800; ++i) {
        const String text = RandomText(random, 40);
        TLines lines(text);
        // The depth runs from 1 to 3, and the start in the list of filters moves with i, so the
        // filters nest in different orders. Case 4, for example, has depth 2 and uses the second
        // filter and then the third.
        const std::size_t depth = 1 + static_cast<std::size_t>(i) % filters.size();
        std::vector<String> stages;
        for (std::size_t level = 0; level < depth; ++level) {
            stages.push_back(lines.ToString());
            lines.AddFilter(filters[(level + static_cast<std::size_t>(i)) % filters.size()]);
            // Hiding must neither lose nor reorder a line, whatever the depth, so the full text is
            // compared after each filter.
            ASSERT_EQ(FullText(lines), text) << "case " << i;
        }
        while (!stages.empty()) {
            lines.RemoveFilter();
            ASSERT_EQ(lines.ToString(), stages.back()) << "case " << i;
            stages.pop_back();
        }
        ASSERT_EQ(lines.ToString(), text);
        ASSERT_TRUE(lines.LeadLine().FilteredLines().empty());
        for (const auto& line : lines.List())
            ASSERT_TRUE(line->FilteredLines().empty());
    }
}

TEST(Lines, RemovingTheInnerFilterRestoresOnlyItsLines) {
    TLines lines(u"a1\nb\na2\nab\nc");
    lines.AddFilter(Contains(u'a'));
    // Hides a1 on the lead line, with its "b", and ab on a2, with its "c". The first removal
    // therefore brings back a1 and ab but neither "b" nor "c", which belong to the outer level.
    lines.AddFilter(Contains(u'2'));
    EXPECT_EQ(lines.ToString(), u"a2\n");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a1\na2\nab\n");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a1\nb\na2\nab\nc");
}

TEST(Lines, EditedVisibleLinesGetTheirHiddenLinesBackBetweenThem) {
    TLines lines(u"a1\r\nb\r\na2\r\nc");
    lines.AddFilter(Contains(u'a'));
    // Hidden lines hang on the line object and not on its text, so they find their place again
    // after the edit.
    for (auto& line : lines.List())
        line->SetText(String(u"<") + String(line->Text()) + u">");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"<a1>\r\nb\r\n<a2>\r\nc");
}

TEST(Lines, RemoveFilterGivesABreakToALastVisibleLineThatLostIt) {
    // A line operation under the filter leaves the last visible line without
    // a break (the whole text ends without one), but a hidden line follows it.
    TLines lines(u"a\nb\nc\nd");
    lines.AddFilter([](StringView t) { return t != u"c"; });
    ASSERT_EQ(ShapeOf(lines), (Shape{{u"a", lbr10}, {u"b", lbr10}, {u"d", lbrNone}}));
    TLineList last = lines.DeleteRange({2, 2});
    // An operation that drops a visible line must first pass its hidden lines on to a line that
    // stays, or they would go with it. Here d holds none and "c" is already on b.
    TLine::AddFilteredLines(lines[1], *last[0]);
    lines[1].SetLineBreak(lbrNone);
    // "c" comes back behind b, which has no break any more. Without a new one the two would run
    // together as "bc".
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\nc\n");
}

TEST(Lines, RemoveFilterRepairsWithTheFirstVisibleLinesKind) {
    TLines lines(u"h\na\r\nb\r\nx\r\ny");
    lines.AddFilter([](StringView t) { return t == u"a" || t == u"b"; });
    // Swap a and b as an operation would, the first visible line now being b.
    std::swap(lines.List()[0], lines.List()[1]);
    // Swapping the levels back keeps the hidden lines at their place in the text: "x" and "y"
    // still follow the last visible line, which is now a.
    std::swap(lines[0].FilteredLines(), lines[1].FilteredLines());
    lines[0].SetLineBreak(lbr13);
    lines[1].SetLineBreak(lbrNone);
    // a needs a break before "x" and gets the CR of b, the first visible line, not the LF of the
    // hidden "h" or the CR LF it had before.
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"h\nb\ra\rx\r\ny");
}

TEST(Lines, NewLinesTakeTheirLevelsFromTheLeadLine) {
    TLines lines(u"a\nx\nb\n");
    lines.AddFilter([](StringView t) { return t != u"x"; });
    TLinePtr added = TLine::Create(u"new", lbr10);
    // Gives the new line one empty level, as the lead line has one, so that it fits the invariant
    // without bringing hidden lines along.
    added->AssignFilteredListOnly(lines.LeadLine());
    lines.List().insert(lines.List().begin() + 1, std::move(added));
    // "x" hangs on a, so it returns directly behind a and before the new line.
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nx\nnew\nb\n");
}

TEST(Lines, ALineWithoutLevelsContributesNothing) {
    TLines lines(u"a\nb\nc\n");
    lines.AddFilter(Contains(u'a'));
    // This line breaks the rule of equal levels: it has none while a filter is on. RemoveFilter
    // has to pass over it and still give back what a holds.
    lines.AddLine(TLine::Create(u"plain", lbr10));
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\nc\nplain\n");
}

TEST(Lines, DeleteFilteredLinesKeepsOnlyThePassedLines) {
    struct Case {
        String text;
        String kept;
    };
    const std::vector<Case> cases = {
        {u"a\nb\nc", u"a\nc\n"},          // the final break is not removed
        {u"b\na\nb\nc\r\n", u"a\nc\r\n"}, // hidden lines before the first one go too
        {u"b\na", u"a"},                  // no break to give
        {u"a\r\nb\nc", u"a\r\nc\r\n"},
        {u"b\nb", u""},
    };
    for (const auto& c : cases) {
        TLines lines(c.text);
        lines.AddFilter([](StringView t) { return t != u"b"; });
        // A last line without a break gets the kind of the first visible line: in "a\r\nb\nc" c
        // takes the CR LF of a, not the LF of the hidden b. In "b\na" the only visible line has no
        // break itself, so none is added.
        lines.DeleteFilteredLines();
        EXPECT_EQ(lines.ToString(), c.kept) << testing::PrintToString(c.text);
        EXPECT_TRUE(lines.LeadLine().FilteredLines().empty());
    }
}

TEST(Lines, DeleteFilteredLinesInsideAnOuterFilter) {
    TLines lines(u"a1\nb\na2\nab\nc\n");
    lines.AddFilter(Contains(u'a'));
    lines.AddFilter(Contains(u'2'));
    // a1 goes together with its "b", and ab together with its "c", although those two were hidden
    // by the outer filter.
    lines.DeleteFilteredLines();
    EXPECT_EQ(lines.ToString(), u"a2\n");
    // The lines hidden by the inner filter go with what they carried.
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a2\n");
}

} // namespace
} // namespace morvane::rtl::text
