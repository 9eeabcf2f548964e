// Running action trees on texts and line lists, with a provider that reads
// each node's behaviour from the node itself.

#include "rtl/lines/LineEditing.h"
#include "rtl/strings/Unicode.h"
#include "rtl/text/Actions.h"
#include "rtl/text/AreaFilter.h"
#include "rtl/text/Filter.h"
#include "rtl/text/LineFilter.h"
#include "rtl/text/Lines.h"
#include "rtl/text/Operations.h"
#include "rtl/text/Repeater.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvane::rtl::text {
namespace {

using strings::String;
using strings::StringView;
using strings::TLineBreak;
using enum TTextActionType;
using enum TEditingType;

/// A node whose behaviour the test sets directly.
class TNode final : public TTextAction {
public:
    // The kind goes to the base class; the editing type and the name stay here for the provider to
    // read back.
    TNode(TTextActionType AKind, TEditingType AEditing, std::string AName)
        : TTextAction(AKind), Editing(AEditing), Name(std::move(AName)) {}

    // Takes ownership of the child and returns that child, not this node. Chained calls therefore
    // go one level down: filter->Add(a).Add(b) puts b below a. The downcast holds because this
    // method accepts nothing but TNode.
    TNode& Add(std::unique_ptr<TNode> AChild) {
        return static_cast<TNode&>(InsertChild(Count(), std::move(AChild)));
    }

    // Must fit the callback that is set: a node marked editText needs EditText, one marked
    // editTextOfLines needs EditLine.
    TEditingType Editing;
    // Written to the provider's log whenever an operation of this node runs.
    std::string Name;
    std::function<String(const String&)> EditText;        ///< editText
    std::function<String(StringView)> EditLine;            ///< editTextOfLines, per line
    std::function<void(TLines&)> EditLines;                ///< editLines
    std::function<void()> Perform;                         ///< editVariable
    std::unique_ptr<TFilterItemList> Filter;               ///< line filter
    std::unique_ptr<TWorkAreaInfo> Area;                   ///< area limiter
    TRepetitionInfo Repetition;                            ///< repeater
    TTextFilter TextFilter;                                ///< content filter
    // A negative index means no variable. A content filter then tests the text it is given.
    std::int32_t Variable = -1;                            ///< variable limiter / filter
};

std::unique_ptr<TNode> TextAction(std::string AName, std::function<String(const String&)> AEdit) {
    auto node = std::make_unique<TNode>(tatAction, editText, std::move(AName));
    node->EditText = std::move(AEdit);
    return node;
}

std::unique_ptr<TNode> Append(StringView ASuffix) {
    // The suffix is copied because the lambda outlives this call, and a captured view could be
    // left pointing at characters that are gone.
    const String suffix(ASuffix);
    return TextAction("append " + strings::ToUtf8(suffix),
                      [suffix](const String& AText) { return AText + suffix; });
}

std::unique_ptr<TNode> LineTextAction(std::string AName, std::function<String(StringView)> AEdit) {
    auto node = std::make_unique<TNode>(tatAction, editTextOfLines, std::move(AName));
    node->EditLine = std::move(AEdit);
    return node;
}

// Works line by line, so the breaks stay outside: "a\r\nb\n" becomes "<a>\r\n<b>\n".
std::unique_ptr<TNode> Bracket() {
    return LineTextAction("bracket", [](StringView ALine) { return u"<" + String(ALine) + u">"; });
}

std::unique_ptr<TNode> LinesAction(std::string AName, std::function<void(TLines&)> AEdit) {
    auto node = std::make_unique<TNode>(tatAction, editLines, std::move(AName));
    node->EditLines = std::move(AEdit);
    return node;
}

/// Deletes the first visible line; lines hidden after it stay in place.
std::unique_ptr<TNode> DeleteFirstLine() {
    return LinesAction("delete first", [](TLines& ALines) {
        // Without lines, marks would be empty and marks[0] out of range. A repeater gets here once
        // the last line is gone.
        if (ALines.Count() == 0)
            return;
        lines::TLineMarks marks(static_cast<std::size_t>(ALines.Count()), false);
        marks[0] = true;
        lines::RemoveMarkedLines(ALines, marks);
    });
}

// A group has no editing operation of its own, hence editUnknown. Its effect comes from its kind
// and from the settings the callers add.
std::unique_ptr<TNode> Group(TTextActionType AKind, std::string AName = "group") {
    return std::make_unique<TNode>(AKind, editUnknown, std::move(AName));
}

std::unique_ptr<TNode> LineFilter(StringView AContains) {
    auto node = Group(tatLineFilter, "line filter");
    TFilterItem item;
    item.Value = String(AContains);
    // With whole words only, "x" would not match "x1", since a digit belongs to the word.
    item.SetWholeWordsOnly(false);
    node->Filter = std::make_unique<TFilterItemList>(TFilterItemList{item});
    return node;
}

// The lines holding the two marks belong to the range, together with their breaks. For marks S and
// E, "a\nS\nE\nb" has the range "S\nE\n".
std::unique_ptr<TNode> AreaBetween(StringView AStart, StringView AEnd, bool AAll = true) {
    auto node = Group(tatAreaLimiter, "area");
    node->Area = std::make_unique<TWorkAreaInfo>();
    node->Area->BeginInfo.Restriction = TWorkAreaRestriction::warLineContains;
    node->Area->BeginInfo.Value = String(AStart);
    node->Area->EndInfo.Restriction = TWorkAreaRestriction::warLineContains;
    node->Area->EndInfo.Value = String(AEnd);
    node->Area->EndInfo.OcrType = strings::TOccurrenceType::octIndexFromStart;
    node->Area->EndInfo.AdjustmentInfo.Value = 0;
    if (AAll)
        node->Area->Repetition = TWorkAreaRepetition::warAll;
    return node;
}

std::unique_ptr<TNode> RepeatFor(std::int32_t ACount) {
    auto node = Group(tatRepeater, "repeat");
    node->Repetition.RepetitionCount = ACount;
    return node;
}

// AAllowed is the number of unchanged passes that are tolerated. With 0 the loop ends after the
// first unchanged pass, with 2 after the third.
std::unique_ptr<TNode> RepeatWhile(std::int32_t AAllowed) {
    auto node = Group(tatRepeater, "repeat while");
    node->Repetition.RepetitionType = TActionRepetitionType::artRepeatWhile;
    node->Repetition.AllowedNumberOfNoChanges = AAllowed;
    return node;
}

std::unique_ptr<TNode> ContentFilter(files::TCompareType AType, StringView AValue,
                                     std::int32_t AVariable = -1) {
    auto node = Group(tatContentFilter, "content filter");
    node->TextFilter.CompareType = AType;
    node->TextFilter.Value = String(AValue);
    node->TextFilter.SetWholeWordsOnly(false);
    node->Variable = AVariable;
    return node;
}

std::unique_ptr<TNode> VariableLimiter(std::int32_t AVariable) {
    auto node = Group(tatVariableLimiter, "variable limiter");
    node->Variable = AVariable;
    return node;
}

/// Reads every node's behaviour from the node; keeps twenty variables as
/// texts and logs the operations in the order they ran.
class TFakeOperations final : public IGetOperation {
public:
    // The indexes come from the nodes and must lie between 0 and 19, as operator[] does not check
    // them.
    std::array<String, 20> Variables;
    // A node that was skipped or offered no operation leaves no entry, so the tests can tell
    // running from skipping and count passes.
    std::vector<std::string> Log;
    /// Cancel states handed to EditTextOfLines.
    std::vector<bool> LineCancelStates;

    // Valid because the trees in these tests consist of TNode objects; static_cast itself checks
    // nothing.
    static const TNode& Node(const TTextAction& AAction) {
        return static_cast<const TNode&>(AAction);
    }

    TEditingType GetEditingType(const TTextAction& AAction) override {
        return Node(AAction).Editing;
    }

    std::shared_ptr<IAmTextOperation> GetTextOperation(const TTextAction& AAction,
                                                       TLineBreak) override {
        const TNode& node = Node(AAction);
        // Null stands for "nothing to do", and the run then leaves the text as it is. Asking alone
        // is not logged; the entry is made when the operation runs.
        if (!node.EditText && !node.EditLine)
            return nullptr;
        return std::make_shared<TTextOp>(node, *this);
    }

    std::shared_ptr<IAmLineOperation> GetLineOperation(const TTextAction& AAction) override {
        const TNode& node = Node(AAction);
        if (!node.EditLines)
            return nullptr;
        return std::make_shared<TLineOp>(node, *this);
    }

    std::shared_ptr<IAmVariableOperation> GetVariableOperation(const TTextAction& AAction) override {
        const TNode& node = Node(AAction);
        // Unlike the other two kinds, a variable action is logged and carried out while its
        // operation is being fetched. The object returned holds nothing of the node.
        Log.push_back(node.Name);
        if (node.Perform)
            node.Perform();
        return std::make_shared<IAmVariableOperation>();
    }

    const TFilterItemList* GetLineFilter(const TTextAction& AAction) override {
        // The node keeps ownership. A group created without conditions gives null, and its
        // children are then not run.
        return Node(AAction).Filter.get();
    }

    void AssignAreaFilter(const TTextAction& AAction, TWorkAreaInfo& AAreaFilter) override {
        // Without an area in the node, the caller's settings stay as they came in.
        if (Node(AAction).Area)
            AAreaFilter.Assign(*Node(AAction).Area);
    }

    void AssignRepeater(const TTextAction& AAction, TRepetitionInfo& ARepetitionInfo) override {
        ARepetitionInfo.Assign(Node(AAction).Repetition);
    }

    void AssignTextFilter(const TTextAction& AAction, TTextFilter& ATextFilter,
                          String& ATextToValidate) override {
        ATextFilter.Assign(Node(AAction).TextFilter);
        // Replaces the text to be tested only if the node names a variable. Otherwise the filter
        // tests what the caller passed in.
        if (Node(AAction).Variable >= 0)
            ATextToValidate = Variables[static_cast<std::size_t>(Node(AAction).Variable)];
    }

    std::int32_t GetVariableData(const TTextAction& AAction, String& AVarText) override {
        // The returned index tells the caller whether there is a variable at all. An empty text
        // alone would not, since a variable may be empty too.
        const std::int32_t index = Node(AAction).Variable;
        AVarText = index >= 0 ? Variables[static_cast<std::size_t>(index)] : String();
        return index;
    }

    std::int32_t GetVariableData(const TTextAction& AAction, TLines& AVarLines) override {
        const std::int32_t index = Node(AAction).Variable;
        AVarLines = TLines(index >= 0 ? StringView(Variables[static_cast<std::size_t>(index)])
                                      : StringView());
        return index;
    }

    void SetVariableData(std::int32_t AVarIndex, const String& AVarText) override {
        Variables[static_cast<std::size_t>(AVarIndex)] = AVarText;
    }

    void SetVariableData(std::int32_t AVarIndex, const TLines& AVarLines) override {
        // The lines are joined with the breaks they carry, so a variable keeps its kind of line
        // break.
        Variables[static_cast<std::size_t>(AVarIndex)] = AVarLines.ToString();
    }

private:
    class TTextOp final : public IAmTextOperation {
    public:
        TTextOp(const TNode& ANode, TFakeOperations& AOwner) : FNode(ANode), FOwner(AOwner) {}
        String EditText(const String& AText) override {
            FOwner.Log.push_back(FNode.Name);
            // Calling an unset std::function throws, so a node with only EditLine must not be
            // marked editText.
            return FNode.EditText(AText);
        }
        void EditTextOfLines(TLines& ALines, bool ACancel) override {
            FOwner.Log.push_back(FNode.Name);
            // Recorded before the early return, so that a cancelled call is visible too.
            FOwner.LineCancelStates.push_back(ACancel);
            if (ACancel)
                return;
            // Changes the text of each line in place, so the number of lines stays the same.
            for (std::int32_t i = 0; i < ALines.Count(); ++i)
                ALines[i].SetText(FNode.EditLine(ALines[i].Text()));
        }

    private:
        // Both references are borrowed. The operation is handed out in a shared_ptr, but the node
        // and the provider have to outlive it.
        const TNode& FNode;
        TFakeOperations& FOwner;
    };

    class TLineOp final : public IAmLineOperation {
    public:
        TLineOp(const TNode& ANode, TFakeOperations& AOwner) : FNode(ANode), FOwner(AOwner) {}
        void EditLines(TLines& ALines) override {
            FOwner.Log.push_back(FNode.Name);
            FNode.EditLines(ALines);
        }

    private:
        const TNode& FNode;
        TFakeOperations& FOwner;
    };
};

// CR LF is passed as the break kind, but it is not forced on the text: inputs with LF come back
// with LF. ACancel is empty by default, which a run has to accept as "not cancelled".
String RunNode(const TTextAction& ANode, TFakeOperations& AOps, StringView AText,
           const TFuncIsCanceled& ACancel = {}) {
    return ANode.ProcessText(AOps, String(AText), TLineBreak::lbr1310, ACancel);
}

// ---------------------------------------------------------------------------
// Plain actions
// ---------------------------------------------------------------------------

TEST(ActionRun, PlainActionsOnTextByEditingType) {
    TFakeOperations ops;
    EXPECT_EQ(RunNode(*Append(u"!"), ops, u"a\r\nb"), u"a\r\nb!");
    // One text with both CR LF and LF shows that splitting and joining keep each line's own break.
    EXPECT_EQ(RunNode(*Bracket(), ops, u"a\r\nb\n"), u"<a>\r\n<b>\n");
    EXPECT_EQ(RunNode(*DeleteFirstLine(), ops, u"a\r\nb\r\n"), u"b\r\n");
    EXPECT_EQ(ops.Log, (std::vector<std::string>{"append !", "bracket", "delete first"}));
}

TEST(ActionRun, ActionsWithoutOperationLeaveTheText) {
    TFakeOperations ops;
    // None of these nodes has a callback. editVariable is not in the list, since fetching that
    // operation writes a log entry and the log must stay empty.
    for (TEditingType editing : {editText, editTextOfLines, editLines, editUnknown, editFile}) {
        const TNode node(tatAction, editing, "empty");
        EXPECT_EQ(RunNode(node, ops, u"a\r\nb"), u"a\r\nb") << EnumToName(editing);
    }
    EXPECT_EQ(RunNode(TNode(tatFileAction, editFile, "file"), ops, u"x"), u"x");
    EXPECT_TRUE(ops.Log.empty());
}

TEST(ActionRun, VariableActionIsPerformedAndKeepsTheText) {
    TFakeOperations ops;
    TNode save(tatAction, editVariable, "save");
    save.Perform = [&ops] { ops.Variables[0] = u"stored"; };
    EXPECT_EQ(RunNode(save, ops, u"text"), u"text");
    EXPECT_EQ(ops.Variables[0], u"stored");
    TLines lines(u"a\r\nb");
    // Cleared so that the last check can pass only if ProcessLines carries out the action again.
    ops.Variables[0].clear();
    save.ProcessLines(ops, lines, TLineBreak::lbr1310, {});
    EXPECT_EQ(lines.ToString(), u"a\r\nb");
    EXPECT_EQ(ops.Variables[0], u"stored");
}

// ---------------------------------------------------------------------------
// Line filters
// ---------------------------------------------------------------------------

TEST(ActionRun, LineFilterChildrenSeeOnlyPassingLines) {
    TFakeOperations ops;
    auto filter = LineFilter(u"x");
    filter->Add(Bracket());
    filter->Add(Append(u"never"));      // whole-text action: skipped below a line filter
    filter->Add(Group(tatRepeater));    // not run below a line filter
    filter->Add(DeleteFirstLine());
    // x1 and x2 pass and get brackets, then the first passing line, "<x1>", is deleted. The hidden
    // lines a and b keep their places around "<x2>".
    EXPECT_EQ(RunNode(*filter, ops, u"x1\r\na\r\nx2\r\nb"), u"a\r\n<x2>\r\nb");
    EXPECT_EQ(ops.Log, (std::vector<std::string>{"bracket", "delete first"}));
}

// Once the inner filter is done, the line "x" it had hidden is visible to the outer children
// again. It gets the star but no brackets, while "y" stays hidden from both.
TEST(ActionRun, NestedLineFiltersNarrowFurther) {
    TFakeOperations ops;
    auto outer = LineFilter(u"x");
    outer->Add(LineFilter(u"y")).Add(Bracket());
    outer->Add(LineTextAction("star", [](StringView AText) { return String(AText) + u"*"; }));
    EXPECT_EQ(RunNode(*outer, ops, u"xy\nx\ny\n"), u"<xy>*\nx*\ny\n");
}

// Missing conditions do not mean that every line passes: the children are not run at all, as the
// empty log shows.
TEST(ActionRun, LineFilterWithoutConditionsLeavesTheLines) {
    TFakeOperations ops;
    auto filter = Group(tatLineFilter);
    filter->Add(Bracket());
    EXPECT_EQ(RunNode(*filter, ops, u"a\nb"), u"a\nb");
    EXPECT_TRUE(ops.Log.empty());
}

// Other than a whole-text action, which is skipped below a line filter, a variable action still
// runs there. It leaves the lines as they are.
TEST(ActionRun, VariableActionInsideALineFilterRunsAsAtTopLevel) {
    TFakeOperations ops;
    auto filter = LineFilter(u"x");
    auto& save = filter->Add(std::make_unique<TNode>(tatAction, editVariable, "save"));
    save.Perform = [&ops] { ops.Variables[3] = u"v"; };
    EXPECT_EQ(RunNode(*filter, ops, u"x\ny"), u"x\ny");
    EXPECT_EQ(ops.Variables[3], u"v");
}

// ---------------------------------------------------------------------------
// Area limiters, content filters, variable limiters, repeaters
// ---------------------------------------------------------------------------

TEST(ActionRun, AreaLimiterHandsEachRangeThroughItsChildren) {
    TFakeOperations ops;
    auto area = AreaBetween(u"S", u"E");
    area->Add(Append(u"+"));
    area->Add(Bracket());
    // Each range is "S\nE\n" and ends with a break, so the appended "+" forms a third line.
    // Bracket turns it into "<+>", and as it has no break of its own, "b" or "c" follows directly.
    EXPECT_EQ(RunNode(*area, ops, u"a\nS\nE\nb\nS\nE\nc"), u"a\n<S>\n<E>\n<+>b\n<S>\n<E>\n<+>c");
}

// The end mark E is in the text, but no line opens a range. The children must not fall back to the
// whole text.
TEST(ActionRun, AreaLimiterWithoutRangeRunsNoChild) {
    TFakeOperations ops;
    auto area = AreaBetween(u"q", u"E");
    area->Add(Append(u"+"));
    EXPECT_EQ(RunNode(*area, ops, u"a\nE"), u"a\nE");
    EXPECT_TRUE(ops.Log.empty());
}

TEST(ActionRun, ContentFilterRunsChildrenOnlyWhenTheTextPasses) {
    TFakeOperations ops;
    auto filter = ContentFilter(files::TCompareType::cmpContainsStr, u"key");
    filter->Add(Append(u"1"));
    filter->Add(Append(u"2"));
    EXPECT_EQ(RunNode(*filter, ops, u"has key"), u"has key12");
    EXPECT_EQ(RunNode(*filter, ops, u"nothing"), u"nothing");
    // Both runs share one log. Two entries mean that the second text, which lacks "key", ran no
    // child.
    EXPECT_EQ(ops.Log, (std::vector<std::string>{"append 1", "append 2"}));
}

TEST(ActionRun, VariableFilterTestsTheVariableButEditsTheText) {
    TFakeOperations ops;
    auto filter = ContentFilter(files::TCompareType::cmpIsEmpty, {}, 4);
    filter->Add(Append(u"!"));
    // Variable 4 is still empty, so the filter passes although the text "t" is not empty. Once the
    // variable is filled, the same text is blocked.
    EXPECT_EQ(RunNode(*filter, ops, u"t"), u"t!");
    ops.Variables[4] = u"full";
    EXPECT_EQ(RunNode(*filter, ops, u"t"), u"t");
    EXPECT_EQ(ops.Variables[4], u"full");
}

TEST(ActionRun, VariableLimiterEditsTheVariableOnTextAndOnLines) {
    TFakeOperations ops;
    auto limiter = VariableLimiter(2);
    limiter->Add(Bracket());
    ops.Variables[2] = u"p\r\nq";
    EXPECT_EQ(RunNode(*limiter, ops, u"text"), u"text");
    EXPECT_EQ(ops.Variables[2], u"<p>\r\n<q>");
    TLines lines(u"x\ny");
    limiter->ProcessLines(ops, lines, TLineBreak::lbr10, {});
    EXPECT_EQ(lines.ToString(), u"x\ny");
    // The second run starts from what the first one stored, hence the double brackets. The lines
    // passed in are left alone, like the text before.
    EXPECT_EQ(ops.Variables[2], u"<<p>>\r\n<<q>>");
}

// An index of -1 leaves the children without anything to edit, and they must not be applied to the
// running text instead.
TEST(ActionRun, VariableLimiterWithoutVariableRunsNothing) {
    TFakeOperations ops;
    auto limiter = VariableLimiter(-1);
    limiter->Add(Append(u"!"));
    EXPECT_EQ(RunNode(*limiter, ops, u"t"), u"t");
    EXPECT_TRUE(ops.Log.empty());
}

TEST(ActionRun, RepeaterCounts) {
    // Each pass shortens the first "aa" by one. "aaaa" needs three passes to become "a", and a
    // fourth, which changes nothing, ends the loop.
    const auto halveFirstAa = [] {
        return TextAction("aa to a", [](const String& AText) {
            String text = AText;
            if (const auto pos = text.find(u"aa"); pos != String::npos)
                text.erase(pos, 1);
            return text;
        });
    };
    struct TCase {
        const char* Name;
        std::unique_ptr<TNode> Repeater;
        std::function<std::unique_ptr<TNode>()> Child;
        const char16_t* Text;
        const char16_t* Expected;
        // The repeater has at most one child, so the number of log entries equals the number of
        // passes.
        std::size_t Passes;
    };
    TCase cases[] = {
        {"while changes, no allowance", RepeatWhile(0), halveFirstAa, u"aaaa", u"a", 4},
        {"while with two unchanged passes allowed", RepeatWhile(2),
         [] { return TextAction("same", [](const String& AText) { return AText; }); }, u"x", u"x",
         3},
        {"three times", RepeatFor(3), [] { return Append(u"."); }, u"x", u"x...", 3},
        {"no children", RepeatFor(3), nullptr, u"x", u"x", 0},
    };
    for (TCase& c : cases) {
        TFakeOperations ops;
        // An empty function stands for a repeater without children, which makes no pass although
        // three are asked for.
        if (c.Child)
            c.Repeater->Add(c.Child());
        EXPECT_EQ(RunNode(*c.Repeater, ops, c.Text), c.Expected) << c.Name;
        EXPECT_EQ(ops.Log.size(), c.Passes) << c.Name;
    }
}

// Three passes delete a, b and c. The fourth finds no line, the joined text stays the same and the
// loop ends, which makes four log entries.
TEST(ActionRun, RepeaterOnLinesComparesTheJoinedLines) {
    TFakeOperations ops;
    auto repeater = RepeatWhile(0);
    repeater->Add(DeleteFirstLine());
    TLines lines(u"a\nb\nc");
    repeater->ProcessLines(ops, lines, TLineBreak::lbr10, {});
    EXPECT_EQ(lines.ToString(), u"");
    EXPECT_EQ(ops.Log.size(), 4u);
}

TEST(ActionRun, LineFilterInsideAreaLimiterInsideRepeater) {
    TFakeOperations ops;
    auto repeater = RepeatFor(2);
    // The repeater owns the area; the reference is used to go on building below it.
    auto& area = repeater->Add(AreaBetween(u"S", u"E"));
    area.Add(LineFilter(u"x")).Add(Bracket());
    // The "x" lines in front of each S lie outside the ranges and stay as they are. After the
    // first pass "<x1>" still contains "x", so the second pass adds another pair of brackets.
    EXPECT_EQ(RunNode(*repeater, ops, u"x\nS\nx1\ny\nE\nx\nS\nx2\nE"),
              u"x\nS\n<<x1>>\ny\nE\nx\nS\n<<x2>>\nE");
}

// ---------------------------------------------------------------------------
// Break points
// ---------------------------------------------------------------------------

struct TBreakTree {
    // Owns the whole tree. Returning the struct moves this pointer but not the nodes, so Target
    // stays valid.
    std::unique_ptr<TNode> Root;
    // The node that gets the break point; it is borrowed from the tree under Root.
    TNode* Target = nullptr;
};

// A break point ends the run at its node, and the result is what that node works on at that
// moment. This can be a range, the filtered lines or a variable instead of the full text.
TEST(ActionRun, BreakPointAtEveryKindOfNode) {
    struct TCase {
        const char* Name;
        std::function<TBreakTree()> Make;
        const char16_t* Text;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {"area limiter itself shows the last range",
         [] {
             // The text has two ranges, "S\nE\n" and "S\n1\nE\n". The last one is returned without
             // "+", since the stop lies before the children.
             TBreakTree t{AreaBetween(u"S", u"E")};
             t.Root->Add(Append(u"+"));
             t.Target = t.Root.get();
             return t;
         },
         u"a\nS\nE\nb\nS\n1\nE\nc", u"S\n1\nE\n"},
        {"child of an area limiter shows its edited last range, later children skipped",
         [] {
             TBreakTree t{AreaBetween(u"S", u"E")};
             // The stop comes after this child's edit, so the last range carries its "+". The
             // lines outside the range are missing from the result.
             t.Target = &t.Root->Add(Append(u"+"));
             t.Root->Add(Append(u"never"));
             return t;
         },
         u"a\nS\nE\nb\nS\n1\nE\nc", u"S\n1\nE\n+"},
        {"line filter itself shows only the filtered lines",
         [] {
             TBreakTree t{LineFilter(u"x")};
             t.Root->Add(Bracket());
             // The line "a" is hidden and missing from the result. The last line ends with a
             // break, although the input has none after x2.
             t.Target = t.Root.get();
             return t;
         },
         u"x1\r\na\r\nx2", u"x1\r\nx2\r\n"},
        {"child of a line filter: filtered lines after it, later children skipped",
         [] {
             TBreakTree t{LineFilter(u"x")};
             t.Target = &t.Root->Add(Bracket());
             t.Root->Add(DeleteFirstLine());
             return t;
         },
         u"x1\r\na\r\nx2", u"<x1>\r\n<x2>\r\n"},
        {"content filter itself passes the text on",
         [] {
             TBreakTree t{ContentFilter(files::TCompareType::cmpContainsStr, u"a")};
             t.Root->Add(Append(u"!"));
             t.Target = t.Root.get();
             return t;
         },
         u"abc", u"abc"},
        {"child of a content filter stops its siblings",
         [] {
             TBreakTree t{ContentFilter(files::TCompareType::cmpContainsStr, u"a")};
             t.Target = &t.Root->Add(Append(u"1"));
             t.Root->Add(Append(u"2"));
             return t;
         },
         u"abc", u"abc1"},
        {"child of a repeater ends the loop after one pass",
         [] {
             TBreakTree t{RepeatFor(5)};
             // Five passes are asked for, but the break point ends the run within the first, so
             // there is one dot.
             t.Target = &t.Root->Add(Append(u"."));
             t.Root->Add(Append(u"never"));
             return t;
         },
         u"x", u"x."},
        {"variable limiter itself shows the variable unedited",
         [] {
             TBreakTree t{VariableLimiter(0)};
             t.Root->Add(Append(u"!"));
             // The result is the variable's text "var", not the "text" passed in, and the child
             // has not changed it.
             t.Target = t.Root.get();
             return t;
         },
         u"text", u"var"},
        {"child of a variable limiter shows the edited variable",
         [] {
             TBreakTree t{VariableLimiter(0)};
             t.Target = &t.Root->Add(Append(u"!"));
             t.Root->Add(Append(u"never"));
             return t;
         },
         u"text", u"var!"},
        {"plain action",
         [] {
             TBreakTree t{Append(u"!")};
             t.Target = t.Root.get();
             return t;
         },
         u"x", u"x!"},
    };
    for (const TCase& c : cases) {
        TFakeOperations ops;
        ops.Variables[0] = u"var";
        TBreakTree tree = c.Make();
        tree.Target->SetIsBreakPoint(true);
        EXPECT_EQ(RunNode(*tree.Root, ops, c.Text), c.Expected) << c.Name;
        // Asked at the root, so the answer has to take in the nodes below: in half of the cases
        // the break point sits on a child.
        EXPECT_TRUE(tree.Root->IsOrHasChildWithBreakPoint()) << c.Name;
    }
}

TEST(ActionRun, BreakPointInsideVariableLimiterOnLinesReplacesTheLines) {
    TFakeOperations ops;
    ops.Variables[1] = u"v1\nv2";
    auto filter = LineFilter(u"x");
    auto& limiter = filter->Add(VariableLimiter(1));
    // Add returns the bracket node, so the break point sits on that action and not on the limiter.
    limiter.Add(Bracket()).SetIsBreakPoint(true);
    // The lines x and y give way to the variable's lines, with a break after the last one. The
    // stored variable does not get that extra break.
    EXPECT_EQ(RunNode(*filter, ops, u"x\ny"), u"<v1>\n<v2>\n");
    EXPECT_EQ(ops.Variables[1], u"<v1>\n<v2>");
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

/// A cancel function that turns true once `Cancelled` is set.
struct TCancelSwitch {
    bool Cancelled = false;
    TFuncIsCanceled Func() {
        // The function refers to this object, so it sees later changes to Cancelled. The switch
        // must outlive it and stay where it is.
        return [this] { return Cancelled; };
    }
};

TEST(ActionRun, CancelledOnEntryLeavesTextAndLines) {
    TFakeOperations ops;
    TCancelSwitch cancel{true};
    auto repeater = RepeatFor(2);
    repeater->Add(Append(u"!"));
    // The first check already finds the run cancelled, so neither of the two passes touches the
    // text.
    EXPECT_EQ(RunNode(*repeater, ops, u"keep", cancel.Func()), u"keep");
    TLines lines(u"a\nb");
    LineFilter(u"a")->Add(Bracket()).ProcessLines(ops, lines, TLineBreak::lbr10, cancel.Func());
    EXPECT_EQ(lines.ToString(), u"a\nb");
    EXPECT_TRUE(ops.Log.empty());
}

TEST(ActionRun, CancellationStopsAtTheNextCheckPointOfEveryGroup) {
    // The first child cancels the run; the second must not run.
    const auto cancelling = [](TCancelSwitch& ASwitch) {
        return TextAction("cancel", [&ASwitch](const String& AText) {
            // Setting the switch does not interrupt this child. It still returns its edited text,
            // and the run stops at the next check.
            ASwitch.Cancelled = true;
            return AText + u"1";
        });
    };
    // A line filter skips whole-text actions, so its case needs a lines action to set the switch.
    const auto cancellingLines = [](TCancelSwitch& ASwitch) {
        return LinesAction("cancel", [&ASwitch](TLines&) { ASwitch.Cancelled = true; });
    };
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TNode>(TCancelSwitch&)> Make;
    };
    const TCase cases[] = {
        {"area limiter",
         [&](TCancelSwitch& s) {
             auto n = AreaBetween(u"a", u"a");
             n->Add(cancelling(s));
             n->Add(Append(u"never"));
             return n;
         }},
        {"content filter",
         [&](TCancelSwitch& s) {
             auto n = ContentFilter(files::TCompareType::cmpIsNotEmpty, {});
             n->Add(cancelling(s));
             n->Add(Append(u"never"));
             return n;
         }},
        {"variable limiter",
         [&](TCancelSwitch& s) {
             auto n = VariableLimiter(0);
             n->Add(cancelling(s));
             n->Add(Append(u"never"));
             return n;
         }},
        {"repeater",
         [&](TCancelSwitch& s) {
             // The single log entry expected here also shows that the loop itself checks for
             // cancellation, not just the step between two children.
             auto n = RepeatFor(10);
             n->Add(cancelling(s));
             n->Add(Append(u"never"));
             return n;
         }},
        {"line filter",
         [&](TCancelSwitch& s) {
             auto n = LineFilter(u"a");
             n->Add(cancellingLines(s));
             n->Add(Bracket());
             return n;
         }},
    };
    for (const TCase& c : cases) {
        TFakeOperations ops;
        TCancelSwitch cancel;
        const auto node = c.Make(cancel);
        // This text suits all the cases: it is not empty and has a line containing "a", so each
        // group gets as far as its first child.
        RunNode(*node, ops, u"a\nb", cancel.Func());
        EXPECT_EQ(ops.Log, std::vector<std::string>{"cancel"}) << c.Name;
    }
}

// When the run is cancelled the filter has already hidden "y". It has to be put back between the
// two "x" lines, or the caller would be left with a shortened list.
TEST(ActionRun, CancelledLineFilterPutsItsHiddenLinesBack) {
    TFakeOperations ops;
    TCancelSwitch cancel;
    auto filter = LineFilter(u"x");
    filter->Add(LinesAction("cancel", [&cancel](TLines&) { cancel.Cancelled = true; }));
    filter->Add(Bracket());
    TLines lines(u"x\ny\nx");
    filter->ProcessLines(ops, lines, TLineBreak::lbr10, cancel.Func());
    EXPECT_EQ(lines.ToString(), u"x\ny\nx");
}

TEST(ActionRun, LineTextOperationIsToldTheCancelState) {
    TFakeOperations ops;
    TCancelSwitch cancel;
    auto filter = LineFilter(u"a");
    filter->Add(Bracket());
    TLines lines(u"a");
    filter->ProcessLines(ops, lines, TLineBreak::lbr10, cancel.Func());
    // The switch is not set during this run, so the operation is told false. The single entry also
    // shows that it was called once for the list, not per line.
    EXPECT_EQ(ops.LineCancelStates, std::vector<bool>{false});
}

} // namespace
} // namespace morvane::rtl::text
