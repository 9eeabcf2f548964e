/*
 * Checks moving a piece of text to another place, computing the target of such a move, and
 * swapping two pieces. A move has two halves: MoveInfo locates the piece and MoveToInfo describes
 * the destination, while a swap has a locator for each of its pieces. The Piece helpers take the
 * shared TPieceLocators, so they serve moves and both sides of a swap. Rows fill in both halves
 * through callbacks before Move or Swap runs. When a piece or a destination cannot be found, the
 * text is expected back unchanged.
 */
#include "rtl/strings/StringMover.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TMoveOperation;
using enum TMoveToOperation;
using enum TOccurrenceType;
using enum TRelativePosition;

// Locating the piece -------------------------------------------------------

void PieceText(TPieceLocators& info, String text, std::int32_t index = 1) {
    // Leaves the operation alone, because a text occurrence is what a new move or swap locates
    // unless told otherwise.
    info.TextInfo().SetText(std::move(text));
    info.TextInfo().SetOccurenceInfo({octIndexFromStart, index});
}

void PieceCharType(TPieceLocators& info, TCharType type, std::int32_t index = 1) {
    // Sets only the locator. Callers must also select the matching operation on their own info
    // type, as firstDigit does with mooMoveCharType; otherwise the class is not what gets located.
    info.CharTypeInfo().SetCharType(type);
    info.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, index});
}

/// Positions `from` to `from + count - 1`, counted from the start.
void PiecePositions(TPieceLocators& info, std::int32_t from, std::int32_t count) {
    info.PositionsInfo().SetRelativePos(repBetween);
    info.PositionsInfo().StartInfo().SetPosType(octIndexFromStart);
    info.PositionsInfo().StartInfo().SetPos(from);
    info.PositionsInfo().EndInfo().SetPosType(octIndexFromStart);
    // With repBetween the end value is the number of characters and not the last position: from 2
    // with count 2 covers positions 2 and 3.
    info.PositionsInfo().EndInfo().SetPos(count);
}

// Destinations -------------------------------------------------------------

void ToText(TMoveToInfo& info, TRelativePosition side, String delimiter) {
    // The side is stored twice, in the operation and in the locator, and both must agree. Anything
    // other than repBefore selects the operation for "after".
    info.SetMoveToOperation(side == repBefore ? mtoMoveToBeforeText : mtoMoveToAfterText);
    info.PartTextInfo().SetRelativePos(side);
    info.PartTextInfo().Data().SetSearchWord(std::move(delimiter));
    info.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
}

void ToType(TMoveToInfo& info, TRelativePosition side, TCharType type, std::int32_t index) {
    // Follows the same rule as ToText: operation and side are derived from one argument so that
    // they cannot disagree.
    info.SetMoveToOperation(side == repBefore ? mtoMoveToBeforeType : mtoMoveToAfterType);
    info.PartTypeInfo().SetRelativePos(side);
    info.PartTypeInfo().SetCharType(type);
    info.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, index});
}

// The position is where the piece stands in the finished text. Moving "b" of "abcdef" to 4 gives
// "acdbef", with "b" as the 4th character; inserting it in front of the old 4th character would
// give "acbdef". Counted from the end, 1 makes the piece the last thing in the text.
void ToPos(TMoveToInfo& info, TOccurrenceType type, std::int32_t pos) {
    info.SetMoveToOperation(mtoMoveToPos);
    info.PosInfo().SetPosType(type);
    info.PosInfo().SetPos(pos);
}

// Shifts are relative to the piece: moving "b" of "abcdef" right by 2 passes "c" and "d" and gives
// "acdbef". The piece stops at either end of the text, and a negative number of places reverses
// the direction.
void Shift(TMoveToInfo& info, TMoveToOperation direction, std::int32_t places) {
    info.SetMoveToOperation(direction);
    info.SetShiftValue(places);
}

// One row of the move table. Both callbacks work on the same mover, Piece on its MoveInfo and
// Destination on its MoveToInfo.
struct MoveCase {
    const char* Name;
    String Text;
    std::function<void(TMoveInfo&)> Piece;
    std::function<void(TMoveToInfo&)> Destination;
    String Expected;
};

// The rows go by kind of destination first and by other ways to locate the piece after that. A
// destination that lies inside the piece, or that the piece already occupies, leaves the text as
// it was: "bcd" cannot go before its own "c", and "b" after "a" is already in place.
TEST(StringMover, Move) {
    const auto textB = [](TMoveInfo& m) { PieceText(m, u"b"); };
    const auto firstDigit = [](TMoveInfo& m) {
        // Needed because the default is a text occurrence, and these rows set no search text.
        m.SetMoveOperation(mooMoveCharType);
        PieceCharType(m, TCharType::chtDigit);
    };
    const MoveCase cases[] = {
        // to a position
        {"b to 4 from start", u"abcdef", textB, [](auto& d) { ToPos(d, octIndexFromStart, 4); },
         u"acdbef"},
        {"b to 1 from end", u"abcdef", textB, [](auto& d) { ToPos(d, octIndexFromEnd, 1); },
         u"acdefb"},
        {"b to 3 from end", u"abcdef", textB, [](auto& d) { ToPos(d, octIndexFromEnd, 3); },
         u"acdbef"},
        {"ef to 1 from start", u"abcdef", [](auto& m) { PieceText(m, u"ef"); },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"efabcd"},
        {"position beyond the end appends", u"abcdef", textB,
         [](auto& d) { ToPos(d, octIndexFromStart, 99); }, u"acdefb"},
        {"position 0 means the start", u"abcdef", [](auto& m) { PieceText(m, u"e"); },
         [](auto& d) { ToPos(d, octIndexFromStart, 0); }, u"eabcdf"},
        {"far from the end means the start", u"abcdef", [](auto& m) { PieceText(m, u"e"); },
         [](auto& d) { ToPos(d, octIndexFromEnd, 99); }, u"eabcdf"},
        {"position type octAll changes nothing", u"abcdef", textB,
         [](auto& d) { ToPos(d, octAll, 1); }, u"abcdef"},
        // before or after a delimiter text
        {"a before c", u"abc", [](auto& m) { PieceText(m, u"a"); },
         [](auto& d) { ToText(d, repBefore, u"c"); }, u"bac"},
        {"a after c", u"abc", [](auto& m) { PieceText(m, u"a"); },
         [](auto& d) { ToText(d, repAfter, u"c"); }, u"bca"},
        {"backward before a delimiter", u"abcde", [](auto& m) { PieceText(m, u"e"); },
         [](auto& d) { ToText(d, repBefore, u"b"); }, u"aebcd"},
        {"backward after a delimiter", u"abcde", [](auto& m) { PieceText(m, u"de"); },
         [](auto& d) { ToText(d, repAfter, u"a"); }, u"adebc"},
        {"before the first character", u"abc", [](auto& m) { PieceText(m, u"c"); },
         [](auto& d) { ToText(d, repBefore, u"a"); }, u"cab"},
        {"delimiter inside the piece", u"abcdef", [](auto& m) { PieceText(m, u"bcd"); },
         [](auto& d) { ToText(d, repBefore, u"c"); }, u"abcdef"},
        {"right behind a longer piece", u"abcd", [](auto& m) { PieceText(m, u"bc"); },
         [](auto& d) { ToText(d, repBefore, u"d"); }, u"abcd"},
        {"after the character behind the piece", u"abcd", [](auto& m) { PieceText(m, u"bc"); },
         [](auto& d) { ToText(d, repAfter, u"d"); }, u"adbc"},
        {"onto its own place", u"abc", [](auto& m) { PieceText(m, u"b"); },
         [](auto& d) { ToText(d, repAfter, u"a"); }, u"abc"},
        {"destination missing", u"abc", [](auto& m) { PieceText(m, u"a"); },
         [](auto& d) { ToText(d, repBefore, u"x"); }, u"abc"},
        {"piece missing", u"abc", [](auto& m) { PieceText(m, u"x"); },
         [](auto& d) { ToText(d, repBefore, u"c"); }, u"abc"},
        {"piece with octAll locates nothing", u"abc",
         [](auto& m) {
             PieceText(m, u"a");
             // Must follow PieceText, which has just stored index 1 from the start. A move needs a
             // single piece and octAll names none in particular, so nothing moves.
             m.TextInfo().SetOccurenceInfo({octAll, 1});
         },
         [](auto& d) { ToText(d, repBefore, u"c"); }, u"abc"},
        // before or after a character class
        {"digit after the 2nd letter", u"a1bc", firstDigit,
         [](auto& d) { ToType(d, repAfter, TCharType::chtAlpha, 2); }, u"ab1c"},
        {"digit before the 1st letter", u"ab1", firstDigit,
         [](auto& d) { ToType(d, repBefore, TCharType::chtAlpha, 1); }, u"1ab"},
        {"digit before the 3rd letter", u"1abc", firstDigit,
         [](auto& d) { ToType(d, repBefore, TCharType::chtAlpha, 3); }, u"ab1c"},
        {"class missing", u"1abc", firstDigit,
         [](auto& d) { ToType(d, repBefore, TCharType::chtPunct, 1); }, u"1abc"},
        // shifts
        {"b right by 2", u"abcdef", textB, [](auto& d) { Shift(d, mtoMoveToRight, 2); }, u"acdbef"},
        {"b left by 5", u"abcdef", textB, [](auto& d) { Shift(d, mtoMoveToLeft, 5); }, u"bacdef"},
        {"c left by 4", u"abcdef", [](auto& m) { PieceText(m, u"c"); },
         [](auto& d) { Shift(d, mtoMoveToLeft, 4); }, u"cabdef"},
        {"c left by 3", u"abcdef", [](auto& m) { PieceText(m, u"c"); },
         [](auto& d) { Shift(d, mtoMoveToLeft, 3); }, u"cabdef"},
        {"c left by 1", u"abcdef", [](auto& m) { PieceText(m, u"c"); },
         [](auto& d) { Shift(d, mtoMoveToLeft, 1); }, u"acbdef"},
        {"digit right by 10", u"x1yz", firstDigit, [](auto& d) { Shift(d, mtoMoveToRight, 10); },
         u"xyz1"},
        {"digit left by 10", u"x1yz", firstDigit, [](auto& d) { Shift(d, mtoMoveToLeft, 10); },
         u"1xyz"},
        {"negative shift goes the other way", u"abcdef", textB,
         [](auto& d) { Shift(d, mtoMoveToLeft, -2); }, u"acdbef"},
        {"extreme shift does not overflow", u"abcdef", textB,
         [](auto& d) { Shift(d, mtoMoveToRight, 2147483647); }, u"acdefb"},
        // other locators
        {"first regex match to the start", u"ab12cd",
         [](auto& m) {
             // Here the first regex match as a whole is the piece: "12" leaves "ab" and "cd"
             // behind and goes to the front.
             m.SetMoveOperation(mooMovePartRegex);
             m.RegExInfo().SetRegEx(u"[0-9]+");
         },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"12abcd"},
        {"text located by a regex occurrence", u"a1b2c3",
         [](auto& m) {
             m.TextInfo().SetText(u"[0-9]");
             m.TextInfo().SetRegex(true);
             // A regex in TextInfo can be combined with an index, unlike the row above, which
             // takes the first match. The 2nd digit of "a1b2c3" is "2", and moving it to the front
             // gives "2a1bc3".
             m.TextInfo().SetOccurenceInfo({octIndexFromStart, 2});
         },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"2a1bc3"},
        {"part after a delimiter to the start", u"k:v",
         [](auto& m) {
             m.SetMoveOperation(mooMovePartText);
             m.PartTextInfo().SetRelativePos(repAfter);
             m.PartTextInfo().Data().SetSearchWord(u":");
             // The delimiter is not part of the piece: only "v" moves, and the ":" stays behind
             // "k".
             m.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"vk:"},
        {"part between digits to the end", u"1ab2c",
         [](auto& m) {
             m.SetMoveOperation(mooMovePartType);
             m.PartTypeInfo().SetRelativePos(repBetween);
             m.PartTypeInfo().SetCharType(TCharType::chtDigit);
             m.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
             m.PartTypeInfo().SetCharType2(TCharType::chtDigit);
             // The second class is searched for behind the first match. Both indexes are 1, yet
             // the start is "1" and the end is "2", so the piece is "ab" and both digits stay.
             m.PartTypeInfo().SetOccurrenceInfo2({octIndexFromStart, 1});
         },
         [](auto& d) { ToPos(d, octIndexFromEnd, 1); }, u"12cab"},
        {"positions 2 to 3 to the end", u"abcdef",
         [](auto& m) {
             m.SetMoveOperation(mooMovePartPos);
             PiecePositions(m, 2, 2);
         },
         [](auto& d) { ToPos(d, octIndexFromEnd, 1); }, u"adefbc"},
        {"positions running past the end keep what exists", u"abcdef",
         [](auto& m) {
             m.SetMoveOperation(mooMovePartPos);
             // The text has 6 characters, so a length of 10 from position 5 is cut down to "ef".
             PiecePositions(m, 5, 10);
         },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"efabcd"},
        {"positions starting past the end", u"abcdef",
         [](auto& m) {
             m.SetMoveOperation(mooMovePartPos);
             // Position 9 lies behind the last character. There is no piece to cut short here, so
             // the text stays unchanged.
             PiecePositions(m, 9, 2);
         },
         [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u"abcdef"},
        {"empty text", u"", textB, [](auto& d) { ToPos(d, octIndexFromStart, 1); }, u""},
    };
    for (const MoveCase& c : cases) {
        // A new mover per row, because neither half is cleared between rows and a leftover
        // operation would change what the next row locates.
        TStringMover mover;
        c.Piece(mover.MoveInfo());
        c.Destination(mover.MoveToInfo());
        // Both sides are converted to UTF-8 so that a failing row prints readable text next to its
        // name.
        EXPECT_EQ(ToUtf8(mover.Move(c.Text)), ToUtf8(c.Expected)) << c.Name;
    }
}

TEST(StringMover, KeepsEveryCharacter) {
    // Whatever the destination, a move only reorders: the result is a
    // permutation of the text.
    const String text = u"one two, three four.";
    // The text has 20 characters, so the positions run from -3 to 23. That covers negative values,
    // zero, each valid position and a few behind the end, counted from both sides.
    for (std::int32_t pos = -3; pos <= Len(text) + 3; ++pos) {
        for (const TOccurrenceType type : {octIndexFromStart, octIndexFromEnd}) {
            TStringMover mover;
            PieceText(mover.MoveInfo(), u"two,");
            ToPos(mover.MoveToInfo(), type, pos);
            String moved = mover.Move(text);
            // Sorting works on copies because `moved` is still needed in its real order for the
            // search and the messages below.
            String sortedMoved = moved;
            String sortedText = text;
            std::sort(sortedMoved.begin(), sortedMoved.end());
            std::sort(sortedText.begin(), sortedText.end());
            EXPECT_EQ(sortedMoved, sortedText) << ToUtf8(moved);
            // The permutation check would accept a result with the piece torn apart, so the piece
            // must also be found in one run.
            EXPECT_NE(moved.find(u"two,"), String::npos) << ToUtf8(moved);
        }
    }
}

// Positions count from 1. A target before a delimiter is the delimiter's own position, 3 for "c"
// in "abc", but 0 when it is the first character. After a delimiter it is position plus length:
// "bc" at 2 gives 4. From the end, 1 in a text of 6 gives 7, just behind the last character. A
// missing delimiter and a shift give -1. Type octAll gives 0 as well, so 0 alone does not tell it
// from a target before the first character.
TEST(MoveToInfo, TargetPositions) {
    struct Case {
        const char* Name;
        String Text;
        std::function<void(TMoveToInfo&)> Setup;
        std::int32_t Expected;
    };
    const Case cases[] = {
        {"before: the delimiter's position", u"abc", [](auto& d) { ToText(d, repBefore, u"c"); },
         3},
        {"before the first character", u"abc", [](auto& d) { ToText(d, repBefore, u"a"); }, 0},
        {"after: right behind it", u"abc", [](auto& d) { ToText(d, repAfter, u"bc"); }, 4},
        {"missing delimiter", u"abc", [](auto& d) { ToText(d, repBefore, u"x"); }, -1},
        {"before a class occurrence", u"ab1",
         [](auto& d) { ToType(d, repBefore, TCharType::chtDigit, 1); }, 3},
        {"after a class occurrence", u"ab1",
         [](auto& d) { ToType(d, repAfter, TCharType::chtAlpha, 1); }, 2},
        {"missing class occurrence", u"ab",
         [](auto& d) { ToType(d, repAfter, TCharType::chtDigit, 1); }, -1},
        {"position from the start", u"abcdef", [](auto& d) { ToPos(d, octIndexFromStart, 4); }, 4},
        {"position from the end", u"abcdef", [](auto& d) { ToPos(d, octIndexFromEnd, 1); }, 7},
        {"position of type octAll", u"abcdef", [](auto& d) { ToPos(d, octAll, 4); }, 0},
        {"shifts have no target", u"abcdef", [](auto& d) { Shift(d, mtoMoveToLeft, 1); }, -1},
    };
    for (const Case& c : cases) {
        // The target depends on the text and the destination settings alone, so no mover or piece
        // is needed.
        TMoveToInfo info;
        c.Setup(info);
        EXPECT_EQ(info.GetTargetPos(c.Text), c.Expected) << c.Name;
    }
}

// Swapping -----------------------------------------------------------------

struct SwapCase {
    const char* Name;
    String Text;
    std::function<void(TSwapInfo&)> First;
    std::function<void(TSwapWithInfo&)> Second;
    String Expected;
};

// Either piece may come first in the text, and their lengths may differ: swapping "ef" with "a" in
// "abcdef" gives "efbcda", with "bcd" kept between them. Adjacent pieces are fine, but pieces that
// overlap, start at the same place or lie one inside the other leave the text alone. In the last
// row a character takes two UTF-16 units, which must travel together.
TEST(StringSwapper, Swap) {
    const SwapCase cases[] = {
        {"a with c", u"abc", [](auto& s) { PieceText(s, u"a"); },
         [](auto& s) { PieceText(s, u"c"); }, u"cba"},
        {"ab with ef", u"abcdef", [](auto& s) { PieceText(s, u"ab"); },
         [](auto& s) { PieceText(s, u"ef"); }, u"efcdab"},
        {"second piece first in the text", u"abcdef", [](auto& s) { PieceText(s, u"ef"); },
         [](auto& s) { PieceText(s, u"a"); }, u"efbcda"},
        {"adjacent pieces", u"abcd", [](auto& s) { PieceText(s, u"ab"); },
         [](auto& s) { PieceText(s, u"cd"); }, u"cdab"},
        {"same start", u"abc", [](auto& s) { PieceText(s, u"a"); },
         [](auto& s) { PieceText(s, u"ab"); }, u"abc"},
        {"second piece missing", u"abc", [](auto& s) { PieceText(s, u"a"); },
         [](auto& s) { PieceText(s, u"x"); }, u"abc"},
        {"first piece missing", u"abc", [](auto& s) { PieceText(s, u"x"); },
         [](auto& s) { PieceText(s, u"a"); }, u"abc"},
        {"overlapping pieces", u"abcde", [](auto& s) { PieceText(s, u"abc"); },
         [](auto& s) { PieceText(s, u"cde"); }, u"abcde"},
        {"one piece inside the other", u"abcde", [](auto& s) { PieceText(s, u"abcd"); },
         [](auto& s) { PieceText(s, u"c"); }, u"abcde"},
        {"2nd occurrence with a digit", u"x-x-1", [](auto& s) { PieceText(s, u"x", 2); },
         [](auto& s) {
             // The second side has its own setter and enum; the first side keeps locating by text,
             // here the 2nd "x".
             s.SetSwapWithOperation(TSwapWithOperation::swwSwapWithCharType);
             PieceCharType(s, TCharType::chtDigit);
         },
         u"x-1-x"},
        {"class with regex", u"A-b9",
         [](auto& s) {
             s.SetSwapOperation(TSwapOperation::swoSwapCharType);
             PieceCharType(s, TCharType::chtUpper);
         },
         [](auto& s) {
             s.SetSwapWithOperation(TSwapWithOperation::swwSwapWithPartRegex);
             // The match "b9" is longer than the "A" it trades places with, and the "-" between
             // them stays.
             s.RegExInfo().SetRegEx(u"[a-z][0-9]");
         },
         u"b9-A"},
        {"positions with a part by text", u"key=value",
         [](auto& s) {
             s.SetSwapOperation(TSwapOperation::swoSwapPartPos);
             // From position 1 with count 3 the first piece is "key"; the second is the part
             // behind "=", so the "=" itself does not move.
             PiecePositions(s, 1, 3);
         },
         [](auto& s) {
             s.SetSwapWithOperation(TSwapWithOperation::swwSwapWithPartText);
             s.PartTextInfo().SetRelativePos(repAfter);
             s.PartTextInfo().Data().SetSearchWord(u"=");
             s.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"value=key"},
        {"part by class with a text", u"ab12cd",
         [](auto& s) {
             s.SetSwapOperation(TSwapOperation::swoSwapPartType);
             // The part before the first digit is "ab", which changes places with "cd" around the
             // untouched "12".
             s.PartTypeInfo().SetRelativePos(repBefore);
             s.PartTypeInfo().SetCharType(TCharType::chtDigit);
             s.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         [](auto& s) { PieceText(s, u"cd"); }, u"cd12ab"},
        {"surrogate pairs stay whole", u"\U0001F600x\U0001F601",
         [](auto& s) { PieceText(s, u"\U0001F600"); }, [](auto& s) { PieceText(s, u"\U0001F601"); },
         u"\U0001F601x\U0001F600"},
    };
    for (const SwapCase& c : cases) {
        // The swapper starts with text locators on both sides, so rows that only call PieceText
        // need no operation, and a new one per row keeps it that way.
        TStringSwapper swapper;
        c.First(swapper.SwapInfo());
        c.Second(swapper.SwapWithInfo());
        EXPECT_EQ(ToUtf8(swapper.Swap(c.Text)), ToUtf8(c.Expected)) << c.Name;
    }
}

} // namespace
} // namespace morvane::rtl::strings
