#include "rtl/strings/InsertInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

using enum TInsertOperation;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TCharType;

/// An insert info whose three locators all find something in "a1-a1", each
/// with the given side: the text 'a' (2nd occurrence), the digit (1st), and
/// position 2 counted from the start.
TInsertInfo MakeInfo(TInsertOperation operation, TRelativePosition side) {
    TInsertInfo info;
    info.SetInsertOperation(operation);
    info.TextPartInfo().SetRelativePos(side);
    info.TextPartInfo().Data().SetSearchWord(u"a");
    info.TextPartInfo().Data().SetOccurrenceInfo({octIndexFromStart, 2});
    info.TypePartInfo().SetRelativePos(side);
    info.TypePartInfo().SetCharType(chtDigit);
    info.TypePartInfo().SetOccurrenceInfo({octIndexFromStart, 1});
    info.PosInfo().SetRelativePos(side);
    info.PosInfo().StartInfo().SetPos(2);
    return info;
}

// The operation chooses the locator; the side comes from the locator's
// RelativePos, so a "Before" operation with repAfter inserts behind.
TEST(InsertInfo, OperationChoosesTheLocatorAndRelativePosTheSide) {
    struct Case {
        TInsertOperation Operation;
        TRelativePosition Side;
        TReplaceResult Expected;
    };
    const Case cases[] = {
        {inoInsertBeforeText, repBefore, {u"a1-#a1", true}},
        {inoInsertBeforeText, repAfter, {u"a1-a#1", true}},
        {inoInsertAfterText, repBefore, {u"a1-#a1", true}},
        {inoInsertBeforeAllTextOcs, repBefore, {u"#a1-#a1", true}},
        {inoInsertAfterAllTextOcs, repAfter, {u"a#1-a#1", true}},
        {inoInsertBeforeType, repBefore, {u"a#1-a1", true}},
        {inoInsertAfterType, repAfter, {u"a1#-a1", true}},
        {inoInsertBeforeAllTypeOcs, repBefore, {u"a#1-a#1", true}},
        {inoInsertAfterAllTypeOcs, repAfter, {u"a1#-a1#", true}},
        {inoInsertBeforePos, repBefore, {u"a#1-a1", true}},
        {inoInsertAfterPos, repAfter, {u"a1#-a1", true}},
        {inoInsertAfterPos, repBefore, {u"a#1-a1", true}},
    };
    for (const auto& c : cases) {
        const TInsertInfo info = MakeInfo(c.Operation, c.Side);
        EXPECT_EQ(info.InsertText(u"a1-a1", u"#"), c.Expected)
            << EnumToName(c.Operation) << " " << EnumToName(c.Side);
    }
}

// Every code unit of the first delimiter's text is a character of the set.
TEST(InsertInfo, CharacterInsertions) {
    struct Case {
        TInsertOperation Operation;
        String Set;
        String Text;
        String NewText;
        TReplaceResult Expected;
    };
    const Case cases[] = {
        {inoInsertSurroundChar, u",;", u"a,b;c", u"|", {u"a|,|b|;|c", true}},
        {inoInsertBeforeChar, u",;", u"a,b;c", u"|", {u"a|,b|;c", true}},
        {inoInsertAfterChar, u",;", u"a,b;c", u"|", {u"a,|b;|c", true}},
        {inoInsertAfterChar, u"zyxa", u"banana", u"_", {u"ba_na_na_", true}},
        {inoInsertBeforeChar, u",", u",,", u"<>", {u"<>,<>,", true}},
        {inoInsertBeforeChar, u"a", u"ABC", u"|", {u"ABC", false}}, // compared exactly
        {inoInsertBeforeChar, u",", u"abc", u"|", {u"abc", false}},
        {inoInsertBeforeChar, u",", u"a,b", u"", {u"a,b", true}},
        {inoInsertBeforeChar, u",", u"ab", u"", {u"ab", false}},
        {inoInsertBeforeChar, u"", u"a,b", u"|", {u"a,b", false}},
    };
    for (const auto& c : cases) {
        TInsertInfo info;
        info.SetInsertOperation(c.Operation);
        info.TextPartInfo().Data().SetSearchWord(c.Set);
        // The side of the locator plays no part here.
        info.TextPartInfo().SetRelativePos(repBetween);
        EXPECT_EQ(info.InsertText(c.Text, c.NewText), c.Expected)
            << EnumToName(c.Operation) << " " << ToUtf8(c.Set) << " " << ToUtf8(c.Text);
    }
}

} // namespace
} // namespace morvane::rtl::strings
