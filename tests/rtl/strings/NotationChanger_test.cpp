/*
 * Checks changes of letter case, first on a whole text and then on a chosen area of it.
 * ChangeNotation applies the case type and operation to its argument. ChangeNotationOfArea first
 * locates the area through the settings in NotationAreaInfo, changes that part as if it were a
 * text of its own, and puts it back. The small functions between the tests build those area
 * settings so that each table row stays short.
 */
#include "rtl/strings/NotationChanger.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TCaseType;
using enum TNotationOperation;
using enum TNotationArea;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TCharType;

TEST(StringNotationChanger, ChangeNotation) {
    struct Case {
        TCaseType CaseType;
        TNotationOperation Operation;
        String Text;
        String Expected;
    };
    // An apostrophe between letters does not start a new word, so "don't" becomes "Don't", but one
    // at the start does not shield its letter: "'tis" becomes "'Tis". The after-spaces mode looks
    // at spaces alone, so the "c" behind a tab stays small. The first-letter mode skips blanks and
    // dashes yet leaves "1abc" alone, and the first-character mode looks at the very first
    // character, so " abc" stays.
    const Case cases[] = {
        {catUpperCase, nooUpAfterSpaces, u"hello wORLD", u"Hello WORLD"},
        {catUpperCase, nooUpAfterSpaces, u"a  b\tc-d", u"A  B\tc-d"},
        {catUpperCase, nooUpAfterSpaces, u"a \U00010428", u"A \U00010400"},
        {catUpperCase, nooUpAfterNonLit, u"don't stop-me", u"Don't Stop-Me"},
        {catUpperCase, nooUpAfterNonLit, u"x-y", u"X-Y"},
        {catUpperCase, nooUpAfterNonLit, u"'tis rock'n'roll", u"'Tis Rock'n'roll"},
        {catUpperCase, nooUpAfterNonLit, u"o'", u"O'"},
        {catUpperCase, nooUpAfterNonLit, u"x''y", u"X''Y"},
        {catUpperCase, nooUpAfterNonLit, u"l'été a_b", u"L'été A_B"},
        {catUpperCase, nooUpAfterNonLit, u"it's 2nd", u"It's 2nd"},
        {catUpperCase, nooUpAfterNonLit, u"\U00010428'\U00010428", u"\U00010400'\U00010428"},
        {catUpperCase, nooUpAll, u"straße mix", u"STRAßE MIX"},
        {catUpperCase, nooUpFirstLetter, u"  hello", u"  Hello"},
        {catUpperCase, nooUpFirstLetter, u"1abc", u"1abc"},
        {catUpperCase, nooUpFirstLetter, u"-- été", u"-- Été"},
        {catUpperCase, nooUpFirstChar, u" abc", u" abc"},
        {catUpperCase, nooUpFirstChar, u"abc def", u"Abc def"},
        {catUpperCase, nooUpFirstChar, u"\U00010428x", u"\U00010400x"},
        // Upper-case modes never lower a character.
        {catUpperCase, nooUpAfterSpaces, u"aBC dEF", u"ABC DEF"},
        {catUpperCase, nooUpFirstLetter, u"aBC", u"ABC"},
        {catUpperCase, nooUpAll, u"", u""},
    };
    for (const auto& c : cases) {
        TStringNotationChanger changer;
        changer.SetCaseType(c.CaseType);
        changer.SetOperation(c.Operation);
        EXPECT_EQ(changer.ChangeNotation(c.Text), c.Expected)
            << EnumToName(c.Operation) << " " << ToUtf8(c.Text);
    }
}

TEST(StringNotationChanger, LowerCaseIgnoresTheOperation) {
    // Looping over the enumeration instead of a written list brings in a new operation as soon as
    // EnumMembers reports it.
    for (const TNotationOperation operation : EnumMembers<TNotationOperation>()) {
        TStringNotationChanger changer;
        changer.SetCaseType(catLowerCase);
        changer.SetOperation(operation);
        // The last character lies outside the basic plane and takes two code units, so lowering
        // must treat the surrogate pair as one character.
        EXPECT_EQ(changer.ChangeNotation(u"HeLLo WoRLD ÄÖ \U00010400"), u"hello world äö \U00010428")
            << EnumToName(operation);
    }
}

using TConfigure = std::function<void(TNotationAreaInfo&)>;

// This and the next two functions return a closure with copied arguments, because the rows are
// built first and the closures run later in the loop.
TConfigure Area(TNotationArea area) {
    return [=](TNotationAreaInfo& info) { info.SetNotationArea(area); };
}

// Serves both plain and regex areas: the same text field holds the search text for noaText and the
// pattern for noaRegexOccurrences.
TConfigure Text(TNotationArea area, String text, TOccurenceInfo ocr, bool ignoreCase = false,
                bool wholeWords = false) {
    return [=](TNotationAreaInfo& info) {
        info.SetNotationArea(area);
        info.OccurrenceInfo().SetText(text);
        info.OccurrenceInfo().SetOccurenceInfo(ocr);
        info.OccurrenceInfo().SetIgnoreCase(ignoreCase);
        info.OccurrenceInfo().SetWholeWords(wholeWords);
    };
}

// The position counts from 1, from the start or from the end depending on the type. From the
// second-last character on, "abcdef" gives "ef"; until position 10, "abc" gives the whole text,
// and after position 10 it gives nothing.
TConfigure Positions(TRelativePosition relativePos, TOccurrenceType type, std::int32_t pos) {
    return [=](TNotationAreaInfo& info) {
        info.SetNotationArea(noaPartPos);
        info.PositionsInfo().SetRelativePos(relativePos);
        info.PositionsInfo().StartInfo().SetPosType(type);
        info.PositionsInfo().StartInfo().SetPos(pos);
    };
}

TConfigure AfterColon() {
    return [](TNotationAreaInfo& info) {
        info.SetNotationArea(noaPartText);
        info.PartTextInfo().SetRelativePos(repAfter);
        // The colon itself lies outside the area, and a text without one has no area, so it comes
        // back unchanged.
        info.PartTextInfo().Data().SetSearchWord(u":");
        info.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
    };
}

TEST(StringNotationChanger, ChangeNotationOfArea) {
    struct Case {
        const char* Name;
        TConfigure Configure;
        TCaseType CaseType;
        TNotationOperation Operation;
        String Text;
        String Expected;
    };
    // With octAll the index still matters: 1 changes all occurrences and 0 changes none. Matches
    // are changed one by one, so "ab 12 cd" becomes "Ab 12 Cd", and "$1" in a match is put back as
    // plain text, not read as a group reference. A pattern that does not compile, such as "(",
    // leaves the text as it was. In "k:ab cd" the area begins behind the colon, and its first
    // letter is raised although no space precedes it.
    const Case cases[] = {
        {"entire text", Area(noaEntireText), catUpperCase, nooUpAll, u"abc", u"ABC"},
        {"empty text", Area(noaEntireText), catUpperCase, nooUpAll, u"", u""},
        {"2nd occurrence", Text(noaText, u"ab", {octIndexFromStart, 2}), catUpperCase, nooUpAll,
         u"ab ab ab", u"ab AB ab"},
        {"last occurrence", Text(noaText, u"ab", {octIndexFromEnd, 1}), catUpperCase, nooUpAll,
         u"ab ab ab", u"ab ab AB"},
        {"missing occurrence", Text(noaText, u"zz", {octIndexFromStart, 1}), catUpperCase,
         nooUpAll, u"ab", u"ab"},
        {"all, ignoring case", Text(noaText, u"abc", {octAll, 1}, true), catLowerCase, nooUpAll,
         u"ABC x Abc", u"abc x abc"},
        {"all, index 0", Text(noaText, u"abc", {octAll, 0}, true), catLowerCase, nooUpAll,
         u"ABC x Abc", u"ABC x Abc"},
        {"all, case matters", Text(noaText, u"ab", {octAll, 1}), catUpperCase, nooUpAll,
         u"ab Ab ab", u"AB Ab AB"},
        {"all, whole words", Text(noaText, u"cat", {octAll, 1}, false, true), catUpperCase,
         nooUpAll, u"cat concat cat", u"CAT concat CAT"},
        // Every occurrence becomes the changed text of the first one.
        {"all become the first", Text(noaText, u"abc", {octAll, 1}, true), catUpperCase,
         nooUpFirstChar, u"aBC x abc", u"ABC x ABC"},
        {"every match", Text(noaRegexOccurrences, u"[a-z]+", {octAll, 1}), catUpperCase,
         nooUpAll, u"ab 12 cd", u"AB 12 CD"},
        {"every match on its own", Text(noaRegexOccurrences, u"[a-z]+", {octAll, 1}),
         catUpperCase, nooUpFirstChar, u"ab 12 cd", u"Ab 12 Cd"},
        {"match text inserted literally", Text(noaRegexOccurrences, u"[a-z$\\\\]+", {octAll, 1}),
         catUpperCase, nooUpAll, u"a$b \\c $1", u"A$B \\C $1"},
        {"2nd match", Text(noaRegexOccurrences, u"[a-z]+", {octIndexFromStart, 2}), catUpperCase,
         nooUpAll, u"ab 12 cd", u"ab 12 CD"},
        {"2nd match from the end", Text(noaRegexOccurrences, u"[a-z]+", {octIndexFromEnd, 2}),
         catUpperCase, nooUpAll, u"ab 12 cd", u"AB 12 cd"},
        {"every match, index 0", Text(noaRegexOccurrences, u"[a-z]+", {octAll, 0}), catUpperCase,
         nooUpAll, u"ab 12 cd", u"ab 12 cd"},
        {"matches ignoring case", Text(noaRegexOccurrences, u"ab", {octAll, 1}, true),
         catUpperCase, nooUpAll, u"ab Ab", u"AB AB"},
        {"matches with case", Text(noaRegexOccurrences, u"ab", {octAll, 1}), catUpperCase,
         nooUpAll, u"ab Ab", u"AB Ab"},
        {"invalid pattern", Text(noaRegexOccurrences, u"(", {octAll, 1}), catUpperCase, nooUpAll,
         u"a(b", u"a(b"},
        {"2nd letter group",
         [](TNotationAreaInfo& info) {
             info.SetNotationArea(noaCharType);
             info.CharTypeInfo().SetCharType(chtAlphaGroup);
             // Only letter runs are counted, so "12" is skipped and "cd" is the second group.
             info.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 2});
         },
         catUpperCase, nooUpAll, u"ab 12 cd", u"ab 12 CD"},
        {"after the colon", AfterColon(), catUpperCase, nooUpAll, u"key:value", u"key:VALUE"},
        {"the area starts a string", AfterColon(), catUpperCase, nooUpAfterSpaces, u"k:ab cd",
         u"k:Ab Cd"},
        {"no colon", AfterColon(), catUpperCase, nooUpAll, u"key=value", u"key=value"},
        {"before the first digit",
         [](TNotationAreaInfo& info) {
             info.SetNotationArea(noaPartType);
             // The area ends in front of the digit: in "abc1def" it is "abc", and the letters
             // behind the digit keep their case.
             info.PartTypeInfo().SetRelativePos(repBefore);
             info.PartTypeInfo().SetCharType(chtDigit);
             info.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         catUpperCase, nooUpAll, u"abc1def", u"ABC1def"},
        {"first characters beyond the end", Positions(repUntil, octIndexFromStart, 10),
         catUpperCase, nooUpAll, u"abc", u"ABC"},
        {"last two characters", Positions(repFrom, octIndexFromEnd, 2), catUpperCase, nooUpAll,
         u"abcdef", u"abcdEF"},
        {"after the end", Positions(repAfter, octIndexFromStart, 10), catUpperCase, nooUpAll,
         u"abc", u"abc"},
        {"first match",
         [](TNotationAreaInfo& info) {
             info.SetNotationArea(noaPartRegex);
             // This area covers the first match alone, so "1a" is changed and the equally fitting
             // "2b" is not.
             info.RegExInfo().SetRegEx(u"\\d[a-z]");
         },
         catUpperCase, nooUpAll, u"x1a 2b", u"x1A 2b"},
    };
    for (const auto& c : cases) {
        // A new changer for each row keeps area settings from leaking into the next row, since a
        // callback sets just the fields its area needs.
        TStringNotationChanger changer;
        changer.SetCaseType(c.CaseType);
        changer.SetOperation(c.Operation);
        // The callback edits the changer's own area settings in place, so it has to run before the
        // call below.
        c.Configure(changer.NotationAreaInfo());
        EXPECT_EQ(changer.ChangeNotationOfArea(c.Text), c.Expected) << c.Name;
    }
}

// The engine keeps no state between calls: the same settings give the same
// result on every line.
TEST(StringNotationChanger, RepeatedCallsGiveTheSameResult) {
    TStringNotationChanger changer;
    // The case type is left at its default, which the expected results require to be upper case.
    changer.SetOperation(nooUpAll);
    Text(noaRegexOccurrences, u"[a-z]+", {octAll, 1})(changer.NotationAreaInfo());
    EXPECT_EQ(changer.ChangeNotationOfArea(u"ab 1"), u"AB 1");
    // The match sits at the same place as in the first text, so a search position or match list
    // left over from that call would show up here as a wrong or missing change.
    EXPECT_EQ(changer.ChangeNotationOfArea(u"cd 2"), u"CD 2");
}

} // namespace
} // namespace morvane::rtl::strings
