/*
 * Checks the store of 20 text slots on its own, without any action around it: filling, naming,
 * copying and reading slots and replacing references to them in a text. Calls count the slots from
 * 0, references from 1, so slot 0 is {Variable1}. ExpandText works for one line and one editing
 * target, ignores case and reports through inRange whether every slot it needed had a value.
 * ExpandLines inserts whole contents, respects case and reports nothing. Numbers outside the slots
 * are tolerated everywhere and lead to empty results.
 */
#include "app/actions/Variables.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

namespace morvane::app::actions {
namespace {

using rtl::strings::TLineBreak;
using rtl::text::TLine;
using enum rtl::text::TEditingType;

// Sets the break of each line explicitly, so a test can mix kinds of breaks or leave the last line
// open, which splitting a text would not let it choose.
TLines LinesOf(std::initializer_list<std::pair<StringView, TLineBreak>> ALines) {
    TLines lines;
    for (const auto& [text, lineBreak] : ALines)
        lines.AddLine(TLine::Create(text, lineBreak));
    return lines;
}

TEST(Variables, ResetEmptiesAndUnnamesEverySlot) {
    TVariables variables;
    variables.SetVariableContent(0, u"x");
    variables.SetName(0, u"Kunde");
    variables.Reset();
    EXPECT_EQ(variables.GetLines(0).Count(), 0);
    EXPECT_TRUE(variables.GetName(0).empty());
    // Starts as true so that the false expected below has to come from the call.
    bool inRange = true;
    // An emptied slot has no lines at all and therefore no value, so the reference is left
    // standing instead of being replaced by nothing.
    EXPECT_EQ(variables.ExpandText(u"a{Variable1}b", 0, editText, inRange), u"a{Variable1}b");
    EXPECT_FALSE(inRange);
}

TEST(Variables, GetTextByTarget) {
    TVariables variables;
    // Slot 0 has two lines and slot 1 has one, because the line number is treated differently for
    // the two.
    variables.SetVariableContent(
        0, LinesOf({{u"x", TLineBreak::lbr1310}, {u"y", TLineBreak::lbrNone}}));
    variables.SetVariableContent(1, u"one");
    struct TCase {
        std::int32_t Slot;
        std::int32_t Line;
        TEditingType Target;
        const char16_t* Value;
        bool InRange;
    };
    const TCase cases[] = {
        {0, 0, editTextOfLines, u"x", true},
        {0, 1, editTextOfLines, u"y", true},
        {0, 2, editTextOfLines, u"", false},
        {0, -1, editTextOfLines, u"", false},
        {1, 7, editTextOfLines, u"one", true}, // one line serves every line
        {0, 5, editText, u"x\r\ny", true},
        {0, 0, editLines, u"x\r\ny", true},
        {0, 0, editUnknown, u"x\r\ny", true},
        {0, 0, editFile, u"", false},
        {0, 0, editVariable, u"", false},
        {2, 0, editText, u"", false},  // empty slot
        {20, 0, editText, u"", false}, // no such slot
        {-1, 0, editText, u"", false},
    };
    for (const TCase& c : cases) {
        // Starts as the opposite of the expected value, so a call that forgets to set it fails the
        // case.
        bool inRange = !c.InRange;
        EXPECT_EQ(variables.GetText(c.Slot, c.Line, c.Target, inRange), c.Value)
            << c.Slot << "/" << c.Line << "/" << rtl::EnumToName(c.Target);
        EXPECT_EQ(inRange, c.InRange) << c.Slot << "/" << c.Line << "/" << rtl::EnumToName(c.Target);
    }
}

TEST(Variables, ExpandText) {
    TVariables variables;
    variables.SetVariableContent(
        0, LinesOf({{u"x", TLineBreak::lbr1310}, {u"y", TLineBreak::lbrNone}}));
    variables.SetVariableContent(1, u"Meier");
    variables.SetName(1, u"Kunde");
    // Slot 3 points forward to slot 4 and slot 5 back to slot 1. Slot 2 stays empty on purpose, as
    // the reference without a value.
    variables.SetVariableContent(3, u"{Variable5}");
    variables.SetVariableContent(4, u"z");
    variables.SetVariableContent(6, u"q");
    variables.SetVariableContent(5, u"{Variable2}");
    variables.SetName(8, u" \t");
    struct TCase {
        const char16_t* Text;
        std::int32_t Line;
        TEditingType Target;
        const char16_t* Expected;
        bool InRange;
    };
    // The slots take their turn in ascending order. For {Variable4}, slot 3 puts in {Variable5},
    // and slot 4, coming next, turns that into "z". For {Variable6} the result is {Variable2},
    // whose turn is already over. {Variable0} and {Variable21} name no slot and count as plain
    // text, so inRange stays true. The same goes for "{}", which must not match the empty name of
    // an unnamed slot.
    const TCase cases[] = {
        {u"{variable1}!", 1, editTextOfLines, u"y!", true},
        {u"{variable1}!", 2, editTextOfLines, u"{variable1}!", false},
        {u"{Variable1}!", 0, editText, u"x\r\ny!", true},
        {u"Herr {KUNDE}", 0, editText, u"Herr Meier", true},
        {u"{Variable2} {Kunde}", 0, editTextOfLines, u"Meier Meier", true},
        {u"{}", 0, editText, u"{}", true},
        {u"a{}b", 0, editText, u"a{}b", true},
        // A value referring to a later slot is expanded by that slot...
        {u"{Variable4}", 0, editText, u"z", true},
        // ...one referring to an earlier slot stays.
        {u"{Variable6}", 0, editText, u"{Variable2}", true},
        // Stops at the first referenced slot without value, keeping earlier
        // expansions and every later reference.
        {u"{Variable2}{Variable3}{Variable5}", 0, editText, u"Meier{Variable3}{Variable5}", false},
        {u"{Variable21} {Variable0} {Fremd}", 0, editText, u"{Variable21} {Variable0} {Fremd}",
         true},
        // A name of blanks is no name.
        {u"{ \t}", 0, editText, u"{ \t}", true},
        {u"{Variable1}", 0, editFile, u"{Variable1}", false},
        // Names and numbers without braces are plain text, whatever the line.
        {u"Variable1 Kunde", 0, editText, u"Variable1 Kunde", true},
        {u"Variable1 Kunde", 5, editTextOfLines, u"Variable1 Kunde", true},
        {u"", 0, editText, u"", true},
    };
    for (const TCase& c : cases) {
        bool inRange = !c.InRange;
        EXPECT_EQ(variables.ExpandText(c.Text, c.Line, c.Target, inRange), c.Expected)
            << rtl::strings::ToUtf8(c.Text);
        EXPECT_EQ(inRange, c.InRange) << rtl::strings::ToUtf8(c.Text);
    }
}

TEST(Variables, ExpandLinesUsesWholeContentsAndRespectsCase) {
    TVariables variables;
    // Both lines end in a break, so the whole content is "x\ny\n" and the closing bracket lands on
    // a line of its own.
    variables.SetVariableContent(
        0, LinesOf({{u"x", TLineBreak::lbr10}, {u"y", TLineBreak::lbr10}}));
    variables.SetVariableContent(1, u"Meier");
    variables.SetName(1, u"Kunde");
    EXPECT_EQ(variables.ExpandLines(u"[{Variable1}]"), u"[x\ny\n]");
    EXPECT_EQ(variables.ExpandLines(u"Herr {Kunde}"), u"Herr Meier");
    // ExpandText would replace both of these references, since it ignores case.
    EXPECT_EQ(variables.ExpandLines(u"Herr {KUNDE} {variable2}"), u"Herr {KUNDE} {variable2}");
    // An empty slot is replaced by nothing here, whereas ExpandText would keep the reference and
    // set inRange to false.
    EXPECT_EQ(variables.ExpandLines(u"<{Variable3}>"), u"<>");
}

TEST(Variables, ContentIsAlwaysACopy) {
    TVariables variables;
    TLines source = LinesOf({{u"a", TLineBreak::lbr10}, {u"b", TLineBreak::lbrNone}});
    variables.SetVariableContent(0, source);
    // The slot was filled before this edit and must not follow it.
    source[0].SetText(u"changed");
    EXPECT_EQ(variables.GetContentText(0), u"a\nb");

    variables.CopyVariable(0, 1);
    // GetLines returns the stored lines, so this does change slot 0, while the copy in slot 1 has
    // to stay as it was.
    variables.GetLines(0)[0].SetText(u"edited in place");
    EXPECT_EQ(variables.GetContentText(1), u"a\nb");
    EXPECT_EQ(variables.GetContentText(0), u"edited in place\nb");

    // Copying a slot onto itself must keep its content. Clearing the target before reading the
    // source would lose it.
    variables.CopyVariable(1, 1);
    EXPECT_EQ(variables.GetContentText(1), u"a\nb");
}

TEST(Variables, TextWithBreaksStaysOneLine) {
    TVariables variables;
    // Plain text is stored unsplit as a single line; only a TLines value brings several lines.
    variables.SetVariableContent(0, u"a\r\nb");
    ASSERT_EQ(variables.GetLines(0).Count(), 1);
    EXPECT_EQ(variables.GetLines(0)[0].LineBreak(), TLineBreak::lbrNone);
    bool inRange = false;
    EXPECT_EQ(variables.GetText(0, 3, editTextOfLines, inRange), u"a\r\nb");
    EXPECT_TRUE(inRange);
}

TEST(Variables, InvalidIndexesChangeNothing) {
    TVariables variables;
    variables.SetVariableContent(20, u"x");
    variables.SetVariableContent(-1, u"x");
    // The source does not exist, so the target has to stay as it is and not receive anything.
    variables.CopyVariable(25, 0);
    variables.SetName(20, u"n");
    EXPECT_TRUE(variables.GetName(20).empty());
    EXPECT_EQ(variables.GetLines(0).Count(), 0);
    // Even an invalid number yields lines that can be written to, so a caller need not check
    // first. What is added there is gone at the next call.
    variables.GetLines(30).AddLine(TLine::Create(u"scratch"));
    EXPECT_EQ(variables.GetLines(30).Count(), 0);
    // Goes through the real slots to show that none of the calls above ended up in one of them.
    for (std::int32_t i = 0; i < TVariables::kCount; ++i)
        EXPECT_EQ(variables.GetLines(i).Count(), 0) << i;
}

TEST(Variables, References) {
    TVariables variables;
    EXPECT_EQ(TVariables::NumberReference(0), u"{Variable1}");
    // The number is the slot plus one, so slot 19 is {Variable20}, the last reference there is.
    EXPECT_EQ(TVariables::NumberReference(19), u"{Variable20}");
    variables.SetName(2, u" Kunde ");
    // Blanks around a name are kept, since the reference has to match the name exactly as stored.
    EXPECT_EQ(variables.NameReference(2), u"{ Kunde }");
    // An unnamed slot gives an empty text and not "{}", which would look like a reference but
    // never be expanded.
    EXPECT_TRUE(variables.NameReference(3).empty());
}

} // namespace
} // namespace morvane::app::actions
