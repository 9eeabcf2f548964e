/*
 * Drives a text finder against a fake editor whose text is a plain string, so each expected range
 * can be counted by hand. The fixture joins finder, messenger, fake editor and message log; a test
 * calls the finder and then compares its ranges, index and label with what the editor and the log
 * recorded. A search alone highlights its matches, while stepping and activating also select the
 * current one and send a message. The recordings pile up across calls, so tests clear them just
 * before the step they want to judge.
 */
#include "app/preview/TextFinder.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace morvane::app::preview {
namespace {

using rtl::strings::String;

/// An editor over a plain ASCII text: searches as an editor's own search
/// does (match case, whole words, ECMAScript expressions; an expression the
/// library refuses is invalid) and records what the finder did to it.
class TFakeEdit final : public ISearchableEdit {
public:
    explicit TFakeEdit(std::string AText) : Text(std::move(AText)) {}

    std::int64_t TextLength() const override { return static_cast<std::int64_t>(Text.size()); }

    // Tries each position from AFrom on and returns the first match that lies wholly before ATo,
    // which is exclusive. An empty AText matches at AFrom with an empty range, so the empty-text
    // case below passes only if the finder itself lets no such match through.
    TSearchResult Search(StringView AText, std::int64_t AFrom, std::int64_t ATo,
                         TSearchFlags AFlags) override {
        // Counted before the branch, so expression searches and refused expressions count too;
        // tests read it to prove that no search ran.
        ++Searches;
        LastFlags = AFlags;
        const std::string what = rtl::strings::ToUtf8(AText);
        if (AFlags.RegularExpression)
            return SearchExpression(what, AFrom, ATo, AFlags);
        // With a text of 5 characters, a search text of 2 and ATo 5, the last position tried is 3,
        // so substr below yields the full length.
        for (std::int64_t at = AFrom; at + static_cast<std::int64_t>(what.size()) <= ATo; ++at) {
            const TTextRange range{at, at + static_cast<std::int64_t>(what.size())};
            if (Equal(Text.substr(static_cast<std::size_t>(at), what.size()), what,
                      AFlags.MatchCase) &&
                (!AFlags.WholeWord || IsWholeWord(range)))
                return {TSearchOutcome::soFound, range};
        }
        return {};
    }
    void ClearHighlights() override { Highlights.clear(); }
    void Highlight(TTextRange ARange) override { Highlights.push_back(ARange); }
    void Select(TTextRange ARange) override { Selections.push_back(ARange); }
    void Focus() override { ++Focused; }

    std::string Text;
    std::vector<TTextRange> Highlights;
    std::vector<TTextRange> Selections;
    int Focused = 0;
    int Searches = 0;
    TSearchFlags LastFlags;

private:
    // Of the flags only MatchCase has an effect here; WholeWord is not applied to expressions.
    TSearchResult SearchExpression(const std::string& AWhat, std::int64_t AFrom, std::int64_t ATo,
                                   TSearchFlags AFlags) const {
        std::regex expression;
        try {
            // The constructor throws std::regex_error for a malformed pattern such as an unclosed
            // group, which becomes an outcome instead of ending the test.
            expression =
                std::regex(AWhat, AFlags.MatchCase ? std::regex::ECMAScript
                                                   : std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
            return {TSearchOutcome::soInvalidExpression, {}};
        }
        std::smatch match;
        const auto begin = Text.cbegin() + AFrom;
        // Past the start, match_prev_avail lets anchors and word boundaries look at the character
        // before AFrom; without it each later search would treat AFrom as the start of the text.
        // At 0 there is no such character, so the flag must not be set.
        if (!std::regex_search(begin, Text.cbegin() + ATo, match, expression,
                               AFrom > 0 ? std::regex_constants::match_prev_avail
                                         : std::regex_constants::match_default))
            return {};
        // The position counts from AFrom, not from the start of the text: in "Word word words" a
        // search from 4 finds the second word at position 1, which gives start 5 and end 9.
        const std::int64_t start = AFrom + match.position(0);
        return {TSearchOutcome::soFound, {start, start + match.length(0)}};
    }
    static bool Equal(const std::string& A, const std::string& B, bool AMatchCase) {
        if (AMatchCase)
            return A == B;
        // The four-iterator form also compares lengths. The casts are needed because std::tolower
        // is undefined for negative values, which a plain char may hold.
        return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    }
    // Positions outside the text count as no word character, so a match at either end of the text
    // can still be a whole word.
    bool IsWordAt(std::int64_t AAt) const {
        return AAt >= 0 && AAt < TextLength() &&
               std::isalnum(static_cast<unsigned char>(Text[static_cast<std::size_t>(AAt)]));
    }
    // In "Word word words" the range 10 to 14 is refused because the character at 14 is the final
    // s.
    bool IsWholeWord(TTextRange ARange) const {
        return !IsWordAt(ARange.Start - 1) && !IsWordAt(ARange.End);
    }
};

/// Records the messages the finder sends.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

class TextFinderTest : public ::testing::Test {
protected:
    TextFinderTest() {
        FMessenger.AddReceiver(FMessages);
        FFinder.SetEdit(&FEdit, TEditCtrlType::ectOriginal);
        FFinder.OnChange = [this] { ++FChanges; };
    }
    // Runs before the members are destroyed, so the log is taken off while the messenger still
    // exists.
    ~TextFinderTest() override { FMessenger.RemoveReceiver(FMessages); }

    std::string Label() const { return rtl::strings::ToUtf8(FFinder.GetOccurenceString()); }
    /// Finds AText and forgets what happened on the way.
    void FindAndForget(StringView AText) {
        FFinder.Find(AText);
        // Ranges, highlights and the editor's search count stay; only what the next step is judged
        // by is reset.
        FEdit.Selections.clear();
        FMessages.Numbers.clear();
        FChanges = 0;
    }

    // Members are built in this order and destroyed in reverse: the messenger is built from the
    // loop and the flag, and the finder from the messenger, so the finder goes before the editor
    // and messenger it works with.
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TMessageLog FMessages;
    // Holds "abc" at 0, 5 and 9; the second one sits inside a longer word.
    TFakeEdit FEdit{"abc xabc abc"};
    TTextFinder FFinder{FMessenger};
    int FChanges = 0;
};

TEST_F(TextFinderTest, FindListsAndHighlightsEveryMatchWithoutSelecting) {
    FFinder.Find(u"abc");
    const std::vector<TTextRange> expected{{0, 3}, {5, 8}, {9, 12}};
    EXPECT_EQ(FFinder.Ranges(), expected);
    EXPECT_EQ(FEdit.Highlights, expected);
    // The index counts from 0, the label from 1, so index 0 of three matches reads "1 von 3".
    EXPECT_EQ(FFinder.CurIndex(), 0);
    EXPECT_EQ(Label(), "1 von 3");
    EXPECT_TRUE(FEdit.Selections.empty());
    EXPECT_TRUE(FMessages.Numbers.empty()) << "no match was selected";
    EXPECT_EQ(FChanges, 1);
}

TEST_F(TextFinderTest, WhatFindsNothingLeavesNoMatchAndNoHighlight) {
    struct TCase {
        const char* Name;
        std::u16string Text;
        bool Regex;
    };
    const TCase cases[] = {
        {"no match", u"xyz", false},
        {"empty text", u"", false},
        {"invalid expression", u"(abc", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one finder, so the expression switch left by the case before is put back
        // first.
        FFinder.SetRegex(false);
        FindAndForget(u"abc"); // highlights of an earlier search
        ASSERT_EQ(FEdit.Highlights.size(), 3U);
        FFinder.SetRegex(c.Regex);
        FFinder.Find(c.Text);
        EXPECT_TRUE(FFinder.Ranges().empty());
        EXPECT_TRUE(FEdit.Highlights.empty());
        EXPECT_EQ(Label(), "0 von 0");
        // The count was reset after the earlier search, so the one change comes from Find;
        // switching the expression option on an inactive finder adds none.
        EXPECT_EQ(FChanges, 1);
        FFinder.Next();
        FFinder.Restart();
        EXPECT_TRUE(FEdit.Selections.empty()) << "nothing to select";
        EXPECT_TRUE(FMessages.Numbers.empty());
        EXPECT_EQ(Label(), "0 von 0");
    }
}

TEST_F(TextFinderTest, EachSearchGoesOnByTheLengthOfTheSearchTextNotOfTheMatch) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::u16string Find;
        bool Regex;
        std::vector<TTextRange> Expected;
    };
    // Each search starts at the last match's start plus the length of the search text. For "aa" in
    // "aaaaa" that is 0, 2 and 4, where one character is too few. The 7 characters of the third
    // expression lead from 0 to 7 and then past the end at 14.
    const TCase cases[] = {
        {"overlapping text is found once per length", "aaaaa", u"aa", false, {{0, 2}, {2, 4}}},
        {"a longer match is found again inside", "aaaa", u"a+", true, {{0, 4}, {2, 4}}},
        {"a shorter match skips what the text's length covers",
         "bbbbbbbbbb",
         u"b|xxxxx",
         true,
         {{0, 1}, {7, 8}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FEdit.Text = c.Text;
        FFinder.SetRegex(c.Regex);
        FFinder.Find(c.Find);
        EXPECT_EQ(FFinder.Ranges(), c.Expected);
        EXPECT_EQ(FEdit.Highlights, c.Expected);
    }
}

TEST_F(TextFinderTest, SearchesWithTheFinderOptions) {
    FEdit.Text = "Word word words";
    // Only an active finder searches again when an option changes, which the checks after each
    // setter rely on.
    FFinder.SetActive(true);
    FFinder.Find(u"word");
    EXPECT_EQ(FFinder.Ranges().size(), 3U);
    EXPECT_FALSE(FEdit.LastFlags.MatchCase || FEdit.LastFlags.WholeWord ||
                 FEdit.LastFlags.RegularExpression);

    FFinder.SetCaseSensitive(true);
    EXPECT_TRUE(FEdit.LastFlags.MatchCase);
    EXPECT_EQ(FFinder.Ranges(), (std::vector<TTextRange>{{5, 9}, {10, 14}}));
    FFinder.SetWholeWords(true);
    EXPECT_TRUE(FEdit.LastFlags.WholeWord);
    EXPECT_EQ(FFinder.Ranges(), (std::vector<TTextRange>{{5, 9}}));
    FFinder.SetCaseSensitive(false);
    FFinder.SetWholeWords(false);
    // The text is still "word" here, now searched as an expression, so the flag is seen before the
    // next Find.
    FFinder.SetRegex(true);
    EXPECT_TRUE(FEdit.LastFlags.RegularExpression);
    FFinder.Find(u"w\\w+");
    EXPECT_EQ(FFinder.Ranges(), (std::vector<TTextRange>{{0, 4}, {5, 9}, {10, 15}}));
}

TEST_F(TextFinderTest, StepsThroughTheMatchesWithinTheirBounds) {
    FindAndForget(u"abc");
    struct TStep {
        void (TTextFinder::*Call)();
        const char* Name;
        std::int32_t Index;
        const char* Label;
    };
    // The rows build on each other, so their order matters. Stepping stops at both ends instead of
    // wrapping, yet a step that cannot move still selects the current match, sends the message and
    // reports a change.
    const TStep steps[] = {
        {&TTextFinder::Prev, "Prev at the first", 0, "1 von 3"},
        {&TTextFinder::Next, "Next", 1, "2 von 3"},
        {&TTextFinder::Next, "Next to the last", 2, "3 von 3"},
        {&TTextFinder::Next, "Next at the last", 2, "3 von 3"},
        {&TTextFinder::Prev, "Prev", 1, "2 von 3"},
        {&TTextFinder::Restart, "Restart", 0, "1 von 3"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        FEdit.Selections.clear();
        FMessages.Numbers.clear();
        FChanges = 0;
        (FFinder.*step.Call)();
        EXPECT_EQ(FFinder.CurIndex(), step.Index);
        EXPECT_EQ(Label(), step.Label);
        ASSERT_EQ(FEdit.Selections.size(), 1U) << "the current match is selected";
        EXPECT_EQ(FEdit.Selections[0], FFinder.Ranges()[static_cast<std::size_t>(step.Index)]);
        EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgOriginalMatchSelected});
        EXPECT_EQ(FChanges, 1);
    }
}

TEST_F(TextFinderTest, TheResultEditorsFinderSendsItsOwnMessage) {
    // The editor stays the same; only the control type differs, and it decides which message
    // number is sent.
    FFinder.SetEdit(&FEdit, TEditCtrlType::ectPreview);
    FindAndForget(u"abc");
    FFinder.Next();
    EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgPreviewMatchSelected});
}

TEST_F(TextFinderTest, ActivatingSearchesAgainAndSelectsTheFirstMatch) {
    FindAndForget(u"abc");
    // Moves to the second match, so that index 0 afterwards can only come from the activation.
    FFinder.Next();
    FEdit.Selections.clear();
    FMessages.Numbers.clear();

    FFinder.SetActive(true);
    EXPECT_EQ(FFinder.CurIndex(), 0);
    EXPECT_EQ(FFinder.Ranges().size(), 3U);
    EXPECT_EQ(FEdit.Selections, (std::vector<TTextRange>{{0, 3}}));
    EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgOriginalMatchSelected});
    EXPECT_EQ(Label(), "1 von 3");

    FChanges = 0;
    FFinder.SetActive(false);
    EXPECT_TRUE(FFinder.Ranges().empty());
    EXPECT_TRUE(FEdit.Highlights.empty()) << "a hidden bar leaves no highlights";
    EXPECT_EQ(Label(), "0 von 0");
    EXPECT_EQ(FFinder.Text(), u"abc") << "kept for the next activation";
    EXPECT_GE(FChanges, 1);
}

TEST_F(TextFinderTest, AnInactiveFinderDoesNotSearchWhenAnOptionChanges) {
    FFinder.SetCaseSensitive(true);
    FFinder.SetWholeWords(true);
    FFinder.SetRegex(true);
    EXPECT_EQ(FEdit.Searches, 0);
    EXPECT_TRUE(FEdit.Highlights.empty());
    EXPECT_TRUE(FEdit.Selections.empty());
    EXPECT_TRUE(FFinder.CaseSensitive() && FFinder.WholeWords() && FFinder.Regex());
}

TEST_F(TextFinderTest, NewTextsAreSearchedAgainWithoutSelecting) {
    FFinder.SetActive(true);
    FFinder.Find(u"abc");
    FFinder.Next();
    FFinder.Next();
    // Starting from the last match makes the later return to index 0 visible.
    ASSERT_EQ(FFinder.CurIndex(), 2);
    FEdit.Text = "abc abc abc abc";
    FEdit.Selections.clear();
    FMessages.Numbers.clear();
    FChanges = 0;

    // The checks follow without running the loop, so the finder must have handled the message when
    // this call returns.
    FMessenger.InformReceivers(jobs::msgPreviewTextChanged); // the window showed new texts
    EXPECT_EQ(FFinder.Ranges().size(), 4U);
    EXPECT_EQ(FEdit.Highlights.size(), 4U);
    EXPECT_EQ(FFinder.CurIndex(), 0);
    EXPECT_EQ(Label(), "1 von 4");
    EXPECT_TRUE(FEdit.Selections.empty());
    // The log also receives the message the test sent itself; a selected match would add a second
    // entry.
    EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgPreviewTextChanged})
        << "no match selected";
    EXPECT_GE(FChanges, 1);
}

TEST_F(TextFinderTest, AnInactiveFinderIgnoresNewTexts) {
    FFinder.Find(u"abc");
    // One Find takes several searches, so the count is compared with this value and not with a
    // fixed number.
    const int searches = FEdit.Searches;
    FEdit.Text = "abc abc abc abc";
    FMessenger.InformReceivers(jobs::msgPreviewTextChanged);
    EXPECT_EQ(FEdit.Searches, searches);
    EXPECT_EQ(FFinder.Ranges().size(), 3U);
}

TEST_F(TextFinderTest, FocusesItsEditorOnlyWhenActive) {
    FFinder.FocusEdit();
    EXPECT_EQ(FEdit.Focused, 0);
    FFinder.SetActive(true);
    FFinder.FocusEdit();
    EXPECT_EQ(FEdit.Focused, 1);
}

TEST_F(TextFinderTest, WithoutAnEditorNothingIsFound) {
    // Replaces the editor set by the fixture; the search count of 0 shows that the former editor
    // is no longer asked.
    FFinder.SetEdit(nullptr, TEditCtrlType::ectOriginal);
    FFinder.SetActive(true);
    FFinder.Find(u"abc");
    FFinder.Next();
    EXPECT_TRUE(FFinder.Ranges().empty());
    EXPECT_EQ(Label(), "0 von 0");
    EXPECT_EQ(FEdit.Searches, 0);
}

} // namespace
} // namespace morvane::app::preview
