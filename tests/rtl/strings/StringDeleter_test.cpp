/*
 * Runs a table of deletions through TStringDeleterV2 and compares the text that comes back. A row
 * names the operation, fills in the matching settings through a callback on the deleter's
 * TDeleteInfo, and gives the input and the expected result. The loop at the end builds the
 * deleter, sets the operation, applies the callback and then calls Delete, so settings must be
 * complete before that call. Between is the shared setup for the rows that delete the text
 * enclosed by two delimiters.
 */
#include "rtl/strings/StringDeleter.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TDeleteOperation;
using enum TOccurrenceType;
using enum TRelativePosition;

// Selects the text between `open` and `close`, leaving both delimiters in place: "(" and ")" on
// "f(a) g(b)" without repeat give "f() g(b)". With repeat the search goes on behind the first
// part, giving "f() g()". An empty part ends the repetition, so "[][a]" with "[" and "]" comes
// back unchanged although "a" could still be found.
void Between(TPartTextInfo& info, String open, String close, bool repeat) {
    info.SetRelativePos(repBetween);
    info.SetRepeatExecution(repeat);
    info.Data().SetSearchWord(std::move(open));
    info.Data().SetOccurrenceInfo({octIndexFromStart, 1});
    info.Data2().SetSearchWord(std::move(close));
    info.Data2().SetOccurrenceInfo({octIndexFromStart, 1});
}

// The trailing-break rows fix what counts as one break: CR LF goes as a pair, but of LF CR only
// the final CR goes, and of two LF only the last.
TEST(StringDeleter, Delete) {
    struct Case {
        const char* Name;
        TDeleteOperation Operation;
        std::function<void(TDeleteInfo&)> Setup;
        String Text;
        String Expected;
    };
    // For operations that need no locator, such as line breaks or the whole text; the callback
    // must still be callable because the loop invokes it for each row.
    const auto none = [](TDeleteInfo&) {};
    const Case cases[] = {
        {"2nd occurrence", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"a");
             // The index counts matches from 1: the 2nd "a" of "banana" is its 4th character, so
             // "ban" and "na" remain.
             d.OccurrenceInfo().SetOccurenceInfo({octIndexFromStart, 2});
         },
         u"banana", u"banna"},
        {"last occurrence", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"a");
             d.OccurrenceInfo().SetOccurenceInfo({octIndexFromEnd, 1});
         },
         u"banana", u"banan"},
        {"every occurrence ignoring case", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"a");
             d.OccurrenceInfo().SetIgnoreCase(true);
             d.OccurrenceInfo().SetOccurenceInfo({octAll, 0});
         },
         u"bAnana", u"bnn"},
        {"every whole word", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"cat");
             d.OccurrenceInfo().SetWholeWords(true);
             // The "cat" inside "concat" is no whole word and stays; the spaces around the deleted
             // words stay too.
             d.OccurrenceInfo().SetOccurenceInfo({octAll, 0});
         },
         u"cat concat cat", u" concat "},
        {"every regex match", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"[0-9]+");
             d.OccurrenceInfo().SetRegex(true);
             d.OccurrenceInfo().SetOccurenceInfo({octAll, 0});
         },
         u"a1b22c", u"abc"},
        {"occurrence missing", deoDeleteOccurrences,
         [](auto& d) {
             d.OccurrenceInfo().SetText(u"x");
             d.OccurrenceInfo().SetOccurenceInfo({octIndexFromStart, 1});
         },
         u"banana", u"banana"},
        {"1st digit", deoDeleteType,
         [](auto& d) {
             d.CharTypeInfo().SetCharType(TCharType::chtDigit);
             d.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"a1b2", u"ab2"},
        {"every digit group", deoDeleteType,
         [](auto& d) {
             d.CharTypeInfo().SetCharType(TCharType::chtDigitGroup);
             d.CharTypeInfo().SetOccurrenceInfo({octAll, 0});
         },
         u"a12b3", u"ab"},
        {"between delimiters with repetitions", deoDeletePartText,
         [](auto& d) { Between(d.PartTextInfo(), u"(", u")", true); }, u"f(a) g(b)", u"f() g()"},
        {"between delimiters once", deoDeletePartText,
         [](auto& d) { Between(d.PartTextInfo(), u"(", u")", false); }, u"f(a) g(b)", u"f() g(b)"},
        {"stops at the first empty part", deoDeletePartText,
         [](auto& d) { Between(d.PartTextInfo(), u"[", u"]", true); }, u"[][a]", u"[][a]"},
        {"before the 1st digit", deoDeletePartType,
         [](auto& d) {
             // The part ends in front of the located digit, so "ab" goes and the "1" itself is
             // kept.
             d.PartTypeInfo().SetRelativePos(repBefore);
             d.PartTypeInfo().SetCharType(TCharType::chtDigit);
             d.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"ab1c", u"1c"},
        {"positions 2 to 4", deoDeletePartPos,
         [](auto& d) {
             auto& p = d.PositionsInfo();
             p.SetRelativePos(repBetween);
             p.StartInfo().SetPos(2);
             // The end value is a length, not a position: starting at 2 with 3 characters covers
             // positions 2 to 4, "bcd".
             p.EndInfo().SetPos(3);
         },
         u"abcdef", u"aef"},
        {"first regex match", deoDeletePartRegex, [](auto& d) { d.RegExInfo().SetRegEx(u"[0-9]"); },
         u"a1b2", u"ab2"},
        {"every regex match", deoDeletePartRegex,
         [](auto& d) {
             d.RegExInfo().SetRegEx(u"[0-9]");
             // Without this flag only the first match is deleted, as the row before shows with
             // "ab2".
             d.RegExInfo().SetReplaceAll(true);
         },
         u"a1b2", u"ab"},
        {"spaces and tabs at the ends", deoDeleteSpaces,
         [](auto& d) {
             // Trimming works at both ends and leaves the space between "a" and "b".
             d.TrimInfo().SetTrimOptions({TTrimOption::trmSpaces, TTrimOption::trmTabs});
         },
         u" \ta b\t ", u"a b"},
        {"line breaks", deoDeleteLineBreaks, none, u"a\r\nb\rc\nd\n\re", u"abcde"},
        {"trailing CR LF", deoDeleteTrailingLineBreak, none, u"a\r\n", u"a"},
        {"one of two trailing LF", deoDeleteTrailingLineBreak, none, u"a\n\n", u"a\n"},
        {"trailing LF CR: only the CR", deoDeleteTrailingLineBreak, none, u"a\n\r", u"a\n"},
        {"trailing CR", deoDeleteTrailingLineBreak, none, u"a\r", u"a"},
        {"no trailing break", deoDeleteTrailingLineBreak, none, u"a\r\nb", u"a\r\nb"},
        {"nothing to remove from nothing", deoDeleteTrailingLineBreak, none, u"", u""},
        {"whole text", deoDeleteWholeText, none, u"abc\r\n", u""},
    };
    for (const Case& c : cases) {
        // A new deleter per row keeps the settings of one row from reaching the next.
        TStringDeleterV2 deleter;
        deleter.DeleteInfo().SetDeleteOperation(c.Operation);
        c.Setup(deleter.DeleteInfo());
        EXPECT_EQ(ToUtf8(deleter.Delete(c.Text)), ToUtf8(c.Expected)) << c.Name;
    }
}

} // namespace
} // namespace morvane::rtl::strings
