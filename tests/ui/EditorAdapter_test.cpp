// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/UiTests.h"
#include "ui/shell/EditorAdapter.h"
#endif

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace morvane::ui::shell {

using app::preview::TSearchOutcome;

namespace {

// Non-ASCII in both lines and a character outside the BMP (two UTF-16 units,
// four UTF-8 bytes) before most matches, so that a byte offset taken for a
// UTF-16 one lands visibly wrong.
const String kText = u"Grüße \U0001F600 abc\nÄbc abcd \U0001F600abc ABC";

// Position of the needle in kText, in UTF-16 units, at or after AFrom. The needle must occur
// there; the assertion stops a test whose expectation is mistyped. For example, "abc" is first
// found at 9, since the emoji at 6 takes two units, whereas its UTF-8 byte offset is 13.
std::int64_t At(StringView ANeedle, std::int64_t AFrom = 0) {
    const auto found = kText.find(ANeedle, static_cast<std::size_t>(AFrom));
    Q_ASSERT(found != String::npos);
    return static_cast<std::int64_t>(found);
}

// Half-open range of the needle's first occurrence from AFrom on. The end is the start plus the
// needle's length in UTF-16 units, so "abc" gives {9, 12} and the emoji followed by "abc" gives
// {22, 27}.
TTextRange RangeOf(StringView ANeedle, std::int64_t AFrom = 0) {
    const std::int64_t start = At(ANeedle, AFrom);
    return {start, start + static_cast<std::int64_t>(ANeedle.size())};
}

// Renders a result for a failure message: the outcome as its enum number, then the range in
// half-open notation, such as "[9, 12)".
QByteArray Describe(const TSearchResult& AResult) {
    return QByteArray::number(static_cast<int>(AResult.Outcome)) + " [" +
           QByteArray::number(qlonglong(AResult.Range.Start)) + ", " +
           QByteArray::number(qlonglong(AResult.Range.End)) + ")";
}

} // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own adapter, so text,
// markers and callbacks don't carry over from one test to the next; the system clipboard is the
// one thing shared beyond them.
class EditorAdapterTest : public QObject {
    Q_OBJECT
private slots:
    void textRoundTripsAndCountsUtf16Units() {
        TEditorAdapter edit;
        edit.SetText(kText);
        QVERIFY(edit.Text() == kText);
        // kText has 31 UTF-16 units but 38 UTF-8 bytes, so a length counted in bytes fails here.
        QCOMPARE(edit.TextLength(), static_cast<std::int64_t>(kText.size()));
    }

    // Table-driven check of Search. The three flags are, in order, case-sensitive, whole word and
    // regular expression; an empty initializer leaves all three off, and the search then ignores
    // case.
    void searchReportsUtf16Ranges() {
        struct TCase {
            const char* Name;
            String Pattern;
            std::int64_t From;
            // Exclusive limit for where a match may start, not for where it may end. "abcd" starts
            // at 17 and ends at 21: with a limit of 18 it is found although it runs past the
            // limit, with a limit of 17 it is not.
            std::int64_t To;
            TSearchFlags Flags;
            // No value means that nothing may be found.
            std::optional<TTextRange> Expected;
        };
        const auto end = static_cast<std::int64_t>(kText.size());
        // This is 17, the start of "abcd". Searches from here meet the "abc" inside "abcd" first,
        // so a whole-word search has to pass over it and reach the one at 24. The expected ranges
        // look from second + 4, which is just behind "abcd", to name that later match.
        const std::int64_t second = At(u"abcd");
        const std::vector<TCase> cases{
            {"plain after a surrogate pair", u"abc", 0, end, {}, RangeOf(u"abc")},
            {"from the middle", u"abc", At(u"abc") + 1, end, {}, RangeOf(u"abc", At(u"abcd"))},
            {"case-insensitive", u"aBC", 0, end, {}, RangeOf(u"abc")},
            {"case-insensitive with non-ASCII", u"ÄBC", 0, end, {}, RangeOf(u"Äbc")},
            {"case-insensitive folds non-ASCII letters", u"äBC", 0, end, {}, RangeOf(u"Äbc")},
            {"case-sensitive keeps non-ASCII letters apart", u"äbc", 0, end, {true, false, false},
             std::nullopt},
            {"case-sensitive", u"ABC", 0, end, {true, false, false}, RangeOf(u"ABC")},
            {"the pair itself", u"\U0001F600a", 0, end, {}, RangeOf(u"\U0001F600a")},
            {"whole word skips abcd", u"abc", second, end, {false, true, false},
             RangeOf(u"abc", second + 4)},
            {"expression over the pair", u"\U0001F600[a-c]+", second, end, {false, false, true},
             RangeOf(u"\U0001F600abc")},
            {"expression with whole words", u"ab.", second, end, {false, true, true},
             RangeOf(u"abc", second + 4)},
            {"expression, case-sensitive", u"A.C", 0, end, {true, false, true}, RangeOf(u"ABC")},
            {"start before the limit, end beyond", u"abcd", 0, second + 1, {}, RangeOf(u"abcd")},
            {"start at the limit", u"abcd", 0, second, {}, std::nullopt},
            {"absent", u"xyz", 0, end, {}, std::nullopt},
            {"empty pattern", u"", 0, end, {}, std::nullopt},
        };
        TEditorAdapter edit;
        edit.SetText(kText);
        for (const TCase& c : cases) {
            const TSearchResult result = edit.Search(c.Pattern, c.From, c.To, c.Flags);
            // A default-constructed result stands for a search without a match, so only its
            // outcome matters.
            const TSearchResult expected =
                c.Expected ? TSearchResult{TSearchOutcome::soFound, *c.Expected} : TSearchResult{};
            // The range is compared only where a match is expected. All cases share this one
            // check, so the message carries the case's name to tell which row failed.
            QVERIFY2(result.Outcome == expected.Outcome &&
                         (!c.Expected || result.Range == expected.Range),
                     QByteArray(c.Name) + ": got " + Describe(result) + ", expected " + Describe(expected));
        }
    }

    void aSearchAfterAnEditSeesTheNewText() {
        // The plain search keeps its folded text between calls: an edit,
        // typed or set, must reach it.
        TEditorAdapter edit;
        edit.Widget()->show();
        edit.SetText(u"one two");
        QVERIFY(edit.Search(u"two", 0, 7, {}).Range == (TTextRange{4, 7}));
        // Starting at 1 skips the "two" at 0, so the match must be the one at 8. Text left over
        // from the previous search would hold its only "two" at 4.
        edit.SetText(u"two one two");
        QVERIFY(edit.Search(u"two", 1, 11, {}).Range == (TTextRange{8, 11}));
        edit.Focus();
        // An empty selection at 0 puts the caret before the first character, so the typed letters
        // shift the first "two" from 0 to 2.
        edit.Select({0, 0});
        QTest::keyClicks(edit.Widget(), "xx");
        QVERIFY(edit.Text() == u"xxtwo one two");
        QVERIFY(edit.Search(u"two", 0, 13, {}).Range == (TTextRange{2, 5}));
    }

    // A pattern that can't be compiled must give its own outcome, distinct from finding nothing.
    // The three patterns are an unclosed group, an unclosed set and a repeat count whose minimum
    // exceeds its maximum.
    void invalidExpressionIsReportedAsSuch() {
        TEditorAdapter edit;
        edit.SetText(u"a(b");
        for (const StringView pattern : {StringView(u"("), StringView(u"[a-"), StringView(u"a{2,1}")})
            QVERIFY(edit.Search(pattern, 0, edit.TextLength(), {false, false, true}).Outcome ==
                    TSearchOutcome::soInvalidExpression);
        // The same text as plain text is an ordinary search.
        const TSearchResult plain = edit.Search(u"(", 0, edit.TextLength(), {});
        QVERIFY(plain.Outcome == TSearchOutcome::soFound);
        QVERIFY((plain.Range == TTextRange{1, 2}));
    }

    void lineBackgroundsLandOnTheirLines() {
        TEditorAdapter edit;
        edit.SetText(u"one\ntwo\nthree\nfour");
        const QColor red(255, 0, 0), green(0, 200, 0);
        edit.SetLineBackground(0, red);
        edit.SetLineBackground(2, green);
        edit.SetLineBackground(3, red);
        QCOMPARE(edit.LineBackground(0), std::optional<QColor>(red));
        QCOMPARE(edit.LineBackground(1), std::optional<QColor>());
        QCOMPARE(edit.LineBackground(2), std::optional<QColor>(green));
        QCOMPARE(edit.LineBackground(3), std::optional<QColor>(red));

        edit.SetLineBackground(0, green); // replaces, never two colours on a line
        QCOMPARE(edit.LineBackground(0), std::optional<QColor>(green));
        edit.ClearLineBackground(2);
        QCOMPARE(edit.LineBackground(2), std::optional<QColor>());
        QCOMPARE(edit.LineBackground(3), std::optional<QColor>(red));
        edit.ClearLineBackgrounds();
        for (int line = 0; line < 4; ++line)
            QCOMPARE(edit.LineBackground(line), std::optional<QColor>());
    }

    void manyColoursOverTimeReuseFreedMarkers() {
        TEditorAdapter edit;
        edit.SetText(u"a\nb");
        // Far more colours than markers, but only two in use at any time.
        for (int i = 0; i < 100; ++i) {
            // The red part differs in every round, so no colour comes back and each round asks for
            // a new one. The two lines take turns, and each new colour replaces the one its line
            // got two rounds earlier.
            const QColor colour(i, 255 - i, 7);
            edit.SetLineBackground(i % 2, colour);
            QCOMPARE(edit.LineBackground(i % 2), std::optional<QColor>(colour));
        }
        QCOMPARE(edit.LineBackground(0), std::optional<QColor>(QColor(98, 157, 7)));
    }

    void indicatorsCoverTheirUtf16Ranges() {
        TEditorAdapter edit;
        edit.SetText(kText);
        // The range is {22, 27}: two units for the emoji and three for the letters. The word below
        // is {13, 16}, so the gap between them keeps the two marked ranges apart.
        const TTextRange pair = RangeOf(u"\U0001F600abc");
        const TTextRange word = RangeOf(u"Äbc");
        edit.SetIndicatorRange(TRangeIndicator::riMarked, word);
        edit.SetIndicatorRange(TRangeIndicator::riMarked, pair);
        QVERIFY((edit.IndicatorRanges(TRangeIndicator::riMarked) == std::vector<TTextRange>{word, pair}));
        QVERIFY(edit.IndicatorRanges(TRangeIndicator::riFindMatch).empty());

        // Clearing the pair's two units unmarks that character only.
        edit.ClearIndicatorRange(TRangeIndicator::riMarked, {pair.Start, pair.Start + 2});
        // What remains of the second range is {24, 27}, the plain letters behind the emoji.
        QVERIFY((edit.IndicatorRanges(TRangeIndicator::riMarked) ==
                 std::vector<TTextRange>{word, {pair.Start + 2, pair.End}}));
        edit.ClearIndicator(TRangeIndicator::riMarked);
        QVERIFY(edit.IndicatorRanges(TRangeIndicator::riMarked).empty());
    }

    void findHighlightsAreTheirOwnIndicator() {
        TEditorAdapter edit;
        edit.SetText(kText);
        const TTextRange marked = RangeOf(u"Grüße");
        const TTextRange found = RangeOf(u"ABC");
        edit.SetIndicatorRange(TRangeIndicator::riMarked, marked);
        edit.Highlight(found);
        // Highlight shows up under the find-match indicator, and clearing the highlights must
        // leave the marked range {0, 5} alone.
        QVERIFY((edit.IndicatorRanges(TRangeIndicator::riFindMatch) == std::vector<TTextRange>{found}));
        edit.ClearHighlights();
        QVERIFY(edit.IndicatorRanges(TRangeIndicator::riFindMatch).empty());
        QVERIFY((edit.IndicatorRanges(TRangeIndicator::riMarked) == std::vector<TTextRange>{marked}));
    }

    void selectionRoundTripsInUtf16() {
        TEditorAdapter edit;
        edit.SetText(kText);
        const TTextRange range = RangeOf(u"\U0001F600abc");
        edit.Select(range);
        QVERIFY(edit.Selection() == range);
        // An offset inside the pair goes to the character's start.
        edit.Select({range.Start + 1, range.End});
        // The selection asked for was {23, 27}, whose start lies between the two surrogates; it is
        // widened to {22, 27}.
        QVERIFY(edit.Selection() == range);
    }

    // Read-only blocks typing and deleting by key, while SetText still replaces the text and
    // leaves the mode switched on.
    void readOnlyRefusesEditsButNotSetText() {
        TEditorAdapter edit;
        edit.Widget()->show();
        edit.SetText(u"fixed");
        edit.SetReadOnly(true);
        edit.Focus();
        QTest::keyClicks(edit.Widget(), "xy");
        QTest::keyClick(edit.Widget(), Qt::Key_Backspace);
        QVERIFY(edit.Text() == u"fixed");
        edit.SetText(u"new text");
        QVERIFY(edit.Text() == u"new text");
        QVERIFY(edit.ReadOnly());
        edit.SetReadOnly(false);
        QTest::keyClick(edit.Widget(), Qt::Key_Z);
        // The eight units of "new text" plus the one typed letter show that keys work again once
        // the mode is off.
        QCOMPARE(edit.TextLength(), 9);
    }

    void editNoticeFiresOncePerUserEdit() {
        TEditorAdapter edit;
        edit.Widget()->show();
        int notices = 0;
        edit.SetOnEdited([&] { ++notices; });
        edit.SetText(u"hello world");
        // Lets any notice still waiting in the event loop arrive, so that the zero below is not
        // just a matter of checking too early.
        QCoreApplication::processEvents();
        QCOMPARE(notices, 0); // loading a text is no edit

        edit.Focus();
        QTest::keyClick(edit.Widget(), Qt::Key_A);
        QTRY_COMPARE(notices, 1);
        // Typing over a selection deletes and inserts: still one edit.
        edit.Select({0, 5});
        QTest::keyClick(edit.Widget(), Qt::Key_B);
        QTRY_COMPARE(notices, 2);
        // The wait above ends as soon as the count reaches 2. This gives a surplus third notice
        // the chance to arrive before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(notices, 2);
        // The first key made "ahello world"; the second replaced the selected "ahell" with "b".
        QVERIFY(edit.Text() == u"bo world");
    }

    void firstVisibleLineRoundTripsAndNotifies() {
        TEditorAdapter edit;
        edit.Widget()->resize(300, 120);
        edit.Widget()->show();
        String text;
        for (int line = 0; line < 200; ++line)
            text += u"line\n";
        edit.SetText(text);
        std::vector<int> scrolled;
        edit.SetOnScrolled([&](int ALine) { scrolled.push_back(ALine); });
        edit.SetFirstVisibleLine(57);
        QCOMPARE(edit.FirstVisibleLine(), 57);
        QVERIFY(!scrolled.empty());
        // The notice is checked without waiting, so SetFirstVisibleLine must have delivered it by
        // the time it returns.
        QCOMPARE(scrolled.back(), 57);
        edit.SetFirstVisibleLine(3);
        QCOMPARE(edit.FirstVisibleLine(), 3);
        QCOMPARE(scrolled.back(), 3);
        const std::size_t notices = scrolled.size();
        edit.SetFirstVisibleLine(3); // no change, no notice
        QCOMPARE(scrolled.size(), notices);

        // The user scrolls: the caret pages down past the bottom.
        edit.Focus();
        for (int page = 0; page < 5; ++page)
            QTest::keyClick(edit.Widget(), Qt::Key_PageDown);
        QTRY_VERIFY(edit.FirstVisibleLine() > 3);
        // The last notice must name the line where the scrolling came to rest; earlier ones may
        // report stops on the way.
        QTRY_COMPARE(scrolled.back(), edit.FirstVisibleLine());
    }

    void lineNumberMarginGrowsWithTheLineCount() {
        TEditorAdapter edit;
        edit.SetText(u"one\ntwo");
        QVERIFY(!edit.LineNumbersShown());
        QCOMPARE(edit.LineNumberMarginWidth(), 0);
        edit.SetLineNumbersShown(true);
        QVERIFY(edit.LineNumbersShown());
        // Width for a text of two lines, the base for the comparison with a much longer one.
        const int narrow = edit.LineNumberMarginWidth();
        QVERIFY(narrow > 0);
        String many;
        for (int line = 0; line < 12000; ++line)
            many += u"x\n";
        edit.SetText(many);
        // The new text has 12001 lines, so its numbers need five digits. The margin must widen
        // through SetText alone, without being switched off and on.
        QVERIFY(edit.LineNumberMarginWidth() > narrow);
        edit.SetLineNumbersShown(false);
        QVERIFY(!edit.LineNumbersShown());
        QCOMPARE(edit.LineNumberMarginWidth(), 0);
    }

    void lineCountIncludesTheLineBehindAFinalBreak() {
        TEditorAdapter edit;
        QCOMPARE(edit.LineCount(), 1);
        edit.SetText(u"a\r\nb\rc\n");
        // The text mixes three kinds of line break. A carriage return with line feed counts as one
        // break, so there are three breaks and four lines, the last one empty. An empty text, as
        // above, has one line.
        QCOMPARE(edit.LineCount(), 4);
    }

    // Follows one clipboard value through copy, paste and cut; the order of the steps matters,
    // since each builds on the text and clipboard left by the one before.
    void clipboardCommandsCutAndPasteOnlyWhenWritable() {
        TEditorAdapter edit;
        edit.SetText(u"one two");
        edit.Select({0, 3});
        edit.Copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("one"));
        edit.SetReadOnly(true);
        edit.Cut();
        edit.Paste();
        QVERIFY(edit.Text() == u"one two");
        edit.SetReadOnly(false);
        edit.Select({4, 7});
        // Pasting replaces the selected "two" with the "one" copied at the start.
        edit.Paste();
        QVERIFY(edit.Text() == u"one one");
        edit.SelectAll();
        QCOMPARE(edit.Selection().End, std::int64_t(7));
        edit.Cut();
        QVERIFY(edit.Text().empty());
        // Cutting everything empties the editor and puts the full text on the clipboard in place
        // of "one".
        QCOMPARE(QApplication::clipboard()->text(), QString("one one"));
    }
};

MORVANE_UI_TEST(EditorAdapterTest);

} // namespace morvane::ui::shell

#include "EditorAdapter_test.moc"
