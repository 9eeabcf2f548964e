/*
 * Checks which part of a text TStringExtractor returns for its different operations. Rows pair an
 * operation with a callback that fills in the locator it reads, and the loop applies both to a new
 * extractor before calling Extract. Where the locator finds nothing, the expected result is an
 * empty string and not the input text.
 */
#include "rtl/strings/StringExtractor.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TExtractOperation;
using enum TOccurrenceType;
using enum TRelativePosition;

TEST(StringExtractor, Extract) {
    struct Case {
        const char* Name;
        TExtractOperation Operation;
        std::function<void(TStringExtractor&)> Setup;
        String Text;
        String Expected;
    };
    // Shared by the delimiter rows, which capture it by reference, so it has to be declared before
    // the table and outlive it. With repeat the parts are joined without a separator: "f(a) g(b)"
    // gives "ab", and without it "a".
    const auto between = [](TStringExtractor& e, bool repeat) {
        e.PartTextInfo().SetRelativePos(repBetween);
        e.PartTextInfo().SetRepeatExecution(repeat);
        e.PartTextInfo().Data().SetSearchWord(u"(");
        e.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
        e.PartTextInfo().Data2().SetSearchWord(u")");
        e.PartTextInfo().Data2().SetOccurrenceInfo({octIndexFromStart, 1});
    };
    const Case cases[] = {
        {"2nd digit group", extExtractType,
         [](auto& e) {
             e.CharTypeInfo().SetCharType(TCharType::chtDigitGroup);
             // Digit groups are runs of digits: "12" is the 1st and "345" the 2nd, where single
             // digits would give "2".
             e.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 2});
         },
         u"a12b345", u"345"},
        {"missing class occurrence", extExtractType,
         [](auto& e) {
             e.CharTypeInfo().SetCharType(TCharType::chtDigit);
             // "a1b2" has two digits, so a 3rd one cannot be found and the result is empty.
             e.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 3});
         },
         u"a1b2", u""},
        {"between with all repetitions", extExtractPartText, [&](auto& e) { between(e, true); },
         u"f(a) g(b)", u"ab"},
        {"between once", extExtractPartText, [&](auto& e) { between(e, false); }, u"f(a) g(b)",
         u"a"},
        {"missing delimiter", extExtractPartText, [&](auto& e) { between(e, true); }, u"f a", u""},
        {"after the last upper-case letter", extExtractPartType,
         [](auto& e) {
             e.PartTypeInfo().SetRelativePos(repAfter);
             e.PartTypeInfo().SetCharType(TCharType::chtUpper);
             // Counted from the end, the 1st upper-case letter is "D"; the part starts behind it
             // and gives "ef".
             e.PartTypeInfo().SetOccurrenceInfo({octIndexFromEnd, 1});
         },
         u"aBcDef", u"ef"},
        {"the last three characters", extExtractPartPos,
         [](auto& e) {
             e.PositionsInfo().SetRelativePos(repFrom);
             e.PositionsInfo().StartInfo().SetPosType(octIndexFromEnd);
             // repFrom includes the start position itself, so the 3rd character from the end, "d",
             // belongs to the result.
             e.PositionsInfo().StartInfo().SetPos(3);
         },
         u"abcdef", u"def"},
        {"first regex match", extExtractPartRegex,
         [](auto& e) { e.RegExInfo().SetRegEx(u"[0-9]+"); }, u"ab12cd345", u"12"},
        {"no regex match", extExtractPartRegex, [](auto& e) { e.RegExInfo().SetRegEx(u"[0-9]+"); },
         u"abc", u""},
        {"whole text", extExtractWholeText, [](auto&) {}, u"a\r\nb", u"a\r\nb"},
    };
    for (const Case& c : cases) {
        TStringExtractor extractor;
        // The operation sits on the extractor itself, and the callback fills in only the locator.
        extractor.SetExtractOperation(c.Operation);
        c.Setup(extractor);
        EXPECT_EQ(ToUtf8(extractor.Extract(c.Text)), ToUtf8(c.Expected)) << c.Name;
    }
}

} // namespace
} // namespace morvane::rtl::strings
