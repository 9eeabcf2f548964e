/*
 * Checks which characters count as trimmable under a set of options, and what trimming then leaves
 * of a text. The first test settles the character classes one at a time. The second runs a table
 * through TrimText, where the type picks the side and the options pick the classes.
 */
#include "rtl/strings/Trim.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

using enum TTrimOption;
using enum TTrimType;

TEST(Trim, TrimmableCharacters) {
    const TTrimOptions all{trmSpaces, trmTabs, trmControlChars};
    EXPECT_TRUE(IsTrimmable(u' ', {trmSpaces}));
    EXPECT_FALSE(IsTrimmable(u' ', {trmTabs, trmControlChars}));
    EXPECT_TRUE(IsTrimmable(u'\t', {trmTabs}));
    EXPECT_FALSE(IsTrimmable(u'\t', {trmControlChars})); // the tab is not a control character here
    for (const Char c : {u'\0', u'\x08', u'\n', u'\r', u'\x1F'})
        EXPECT_TRUE(IsTrimmable(c, {trmControlChars})) << int(c);
    // The control characters end at 0x1F here: DEL, U+0085 and the no-break space stay even with
    // all options set.
    for (const Char c : {u'\x7F', u'\xA0', u'a', u'\x85'})
        EXPECT_FALSE(IsTrimmable(c, all)) << int(c);
}

TEST(Trim, TrimText) {
    struct Case {
        TTrimType Type;
        TTrimOptions Options;
        String Text;
        String Expected;
    };
    const TTrimOptions spacesTabs{trmSpaces, trmTabs};
    // trtLinesWoText leaves " a " alone, because it holds text. " \t " counts as a line without
    // text even if tabs are not among the options, but then only its spaces go.
    const Case cases[] = {
        {trtBoth, spacesTabs, u" \ta b\t ", u"a b"},
        {trtBoth, {trmSpaces}, u" \ta b\t ", u"\ta b\t"},
        {trtBegin, spacesTabs, u" \ta b\t ", u"a b\t "},
        {trtEnd, spacesTabs, u" \ta b\t ", u" \ta b"},
        {trtBoth, {}, u"  a  ", u"  a  "},
        {trtBoth, {trmControlChars}, u"\r\na\r\n", u"a"},
        {trtBoth, {trmControlChars}, u" \na", u" \na"}, // stops at the first untrimmable one
        {trtBoth, spacesTabs, u" \t ", u""},
        {trtLinesWoText, spacesTabs, u" \t ", u""},
        {trtLinesWoText, spacesTabs, u" a ", u" a "},
        {trtLinesWoText, {trmSpaces}, u" \t ", u"\t"}, // as far as the options allow
        {trtLinesWoText, {trmSpaces, trmControlChars}, u" \r\n", u""},
        {trtEnd, spacesTabs, u"", u""},
    };
    for (const Case& c : cases) {
        TTrimInfo info;
        info.SetTrimType(c.Type);
        info.SetTrimOptions(c.Options);
        EXPECT_EQ(ToUtf8(TrimText(c.Text, info)), ToUtf8(c.Expected))
            << EnumToName(c.Type) << " " << c.Options.ToText(true) << " \"" << ToUtf8(c.Text)
            << "\"";
    }
}

} // namespace
} // namespace morvane::rtl::strings
