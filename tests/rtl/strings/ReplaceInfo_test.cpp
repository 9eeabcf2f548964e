/*
 * Runs ReplaceText through the operations a TReplaceInfo can be switched to, from single
 * occurrences and character types to parts, the whole text and line breaks. Each case carries a
 * function that selects the operation and fills in the settings belonging to it. Check applies
 * that function to a new TReplaceInfo and then compares both the text and the found flag, so no
 * setting carries over between cases. What Found means depends on the operation: for a search it
 * reports a hit, for the whole text a change.
 */
#include "rtl/strings/ReplaceInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TReplaceOperation;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TCharType;

using TConfigure = std::function<void(TReplaceInfo&)>;

TConfigure Occurrence(String text, TOccurenceInfo ocr, bool ignoreCase = false,
                      bool wholeWords = false) {
    // Copies the parameters, because the returned function runs after this call has ended.
    // References to them would dangle.
    return [=](TReplaceInfo& info) {
        info.SetReplaceOperation(reoReplaceOccurrences);
        info.OccurrenceInfo().SetText(text);
        info.OccurrenceInfo().SetOccurenceInfo(ocr);
        info.OccurrenceInfo().SetIgnoreCase(ignoreCase);
        info.OccurrenceInfo().SetWholeWords(wholeWords);
    };
}

TConfigure Type(TCharType type, TOccurenceInfo ocr) {
    return [=](TReplaceInfo& info) {
        info.SetReplaceOperation(reoReplaceType);
        info.CharTypeInfo().SetCharType(type);
        info.CharTypeInfo().SetOccurrenceInfo(ocr);
    };
}

TConfigure Operation(TReplaceOperation operation) {
    return [=](TReplaceInfo& info) { info.SetReplaceOperation(operation); };
}

struct TCase {
    const char* Name;
    TConfigure Configure;
    String Text;
    String NewText;
    TReplaceResult Expected;
};

void Check(const TCase& c) {
    TReplaceInfo info;
    c.Configure(info);
    EXPECT_EQ(info.ReplaceText(c.Text, c.NewText), c.Expected) << c.Name;
}

TEST(ReplaceInfo, OccurrencesAndTypes) {
    // Found reports a hit, not a change: replacing "a" by "a" counts. In "a1b22" the digit groups
    // are "1" and "22", so each becomes a single "#", while the last single digit is only the
    // final "2", which gives "a1b2#".
    const TCase cases[] = {
        {"every occurrence", Occurrence(u"x", {octAll, 1}), u"x-x", u"y", {u"y-y", true}},
        {"the k-th, whatever its case", Occurrence(u"abc", {octIndexFromStart, 1}, true),
         u"xABCx", u"-", {u"x-x", true}},
        {"the k-th from the end", Occurrence(u"a", {octIndexFromEnd, 1}), u"aaa", u"b",
         {u"aab", true}},
        {"by an identical text", Occurrence(u"a", {octIndexFromStart, 1}), u"abc", u"a",
         {u"abc", true}},
        {"missing", Occurrence(u"z", {octIndexFromStart, 1}), u"abc", u"y", {u"abc", false}},
        // Contained, though not as a whole word: found, nothing replaced.
        {"whole words", Occurrence(u"cat", {octAll, 1}, false, true), u"concat", u"dog",
         {u"concat", true}},
        {"every digit group", Type(chtDigitGroup, {octAll, 1}), u"a1b22", u"#", {u"a#b#", true}},
        {"the last digit", Type(chtDigit, {octIndexFromEnd, 1}), u"a1b22", u"#",
         {u"a1b2#", true}},
        {"no digit", Type(chtDigit, {octAll, 1}), u"abc", u"#", {u"abc", false}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(ReplaceInfo, Parts) {
    // Replaces what follows the first colon. The colon itself stays, so "k:v" becomes "k:X".
    const auto partText = [](TReplaceInfo& info) {
        info.SetReplaceOperation(reoReplacePartText);
        info.PartTextInfo().SetRelativePos(repAfter);
        info.PartTextInfo().Data().SetSearchWord(u":");
        info.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
    };
    // Replaces what stands before the first digit and keeps the digit: in "ab1c" the part is "ab".
    const auto partType = [](TReplaceInfo& info) {
        info.SetReplaceOperation(reoReplacePartType);
        info.PartTypeInfo().SetRelativePos(repBefore);
        info.PartTypeInfo().SetCharType(chtDigit);
        info.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
    };
    // Called with its settings, it returns the configuring function. That inner function holds
    // copies, since pos and relativePos are gone by the time Check runs it. Position 2 with
    // repUntil includes the second character, and position 10 lies outside the six units of the
    // text, so nothing is found.
    const auto positions = [](std::int32_t pos, TRelativePosition relativePos) {
        return [=](TReplaceInfo& info) {
            info.SetReplaceOperation(reoReplacePartPos);
            info.PositionsInfo().SetRelativePos(relativePos);
            info.PositionsInfo().StartInfo().SetPos(pos);
        };
    };
    // The new text is expanded as a template in this operation, so "<$0>" puts the matched "1" in
    // brackets.
    const auto firstMatch = [](TReplaceInfo& info) {
        info.SetReplaceOperation(reoReplacePartRegex);
        info.RegExInfo().SetRegEx(u"\\d+");
        info.RegExInfo().SetReplaceAll(true); // cleared: only the first match
    };
    const TCase cases[] = {
        {"after the delimiter", partText, u"k:v", u"X", {u"k:X", true}},
        {"delimiter missing", partText, u"k=v", u"X", {u"k=v", false}},
        {"before a digit", partType, u"ab1c", u"_", {u"_1c", true}},
        {"first two characters", positions(2, repUntil), u"abcdef", u"X", {u"Xcdef", true}},
        {"beyond the text", positions(10, repFrom), u"abcdef", u"X", {u"abcdef", false}},
        {"first match, template", firstMatch, u"a1b22", u"<$0>", {u"a<1>b22", true}},
        {"no match", firstMatch, u"abc", u"<$0>", {u"abc", false}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(ReplaceInfo, WholeTextIsFoundWhenItChanges) {
    // Nothing is searched for here, so Found tells whether the new text differs from the old one.
    // An identical text therefore gives false, unlike an occurrence replaced by itself.
    const TCase cases[] = {
        {"changed", Operation(reoReplaceWholeText), u"abc", u"xyz", {u"xyz", true}},
        {"same text", Operation(reoReplaceWholeText), u"abc", u"abc", {u"abc", false}},
        {"emptied", Operation(reoReplaceWholeText), u"abc", u"", {u"", true}},
        {"empty to empty", Operation(reoReplaceWholeText), u"", u"", {u"", false}},
        {"filled", Operation(reoReplaceWholeText), u"", u"x", {u"x", true}},
    };
    for (const auto& c : cases)
        Check(c);
}

// CR LF pairs go first; lone CR and LF follow only when the new text has no
// CR LF of its own.
TEST(ReplaceInfo, LineBreaks) {
    const TConfigure breaks = Operation(reoReplaceLinebreaks);
    // With a space, the pair in "a\r\nb\nc\rd" turns into one space before the lone LF and CR turn
    // into one each. Were the lone breaks replaced first, the pair would yield two. With "x\r\n"
    // the second step is left out, as it would hit the CR and LF just inserted. Replacing pairs by
    // "\r\n" alone changes nothing, and Found is false.
    const TCase cases[] = {
        {"space", breaks, u"a\r\nb\nc\rd", u" ", {u"a b c d", true}},
        {"CR LF keeps lone breaks", breaks, u"a\r\nb\nc\rd", u"\r\n", {u"a\r\nb\nc\rd", false}},
        {"CR LF converts pairs only", breaks, u"a\r\nb\nc", u"x\r\n", {u"ax\r\nb\nc", true}},
        {"LF", breaks, u"a\r\nb\nc\rd", u"\n", {u"a\nb\nc\nd", true}},
        {"CR", breaks, u"a\r\nb\nc\rd", u"\r", {u"a\rb\rc\rd", true}},
        {"removed", breaks, u"a\r\nb\nc\rd", u"", {u"abcd", true}},
        {"pair before lone", breaks, u"a\n\r\nb", u"|", {u"a||b", true}},
        {"LF CR is two breaks", breaks, u"a\n\rb", u"|", {u"a||b", true}},
        {"none", breaks, u"abc", u" ", {u"abc", false}},
    };
    for (const auto& c : cases)
        Check(c);
}

} // namespace
} // namespace morvane::rtl::strings
