/*
 * Runs a processor over in-memory files and free text and checks the texts, marks, results and
 * variables it leaves. A test builds an action tree in List, takes a snapshot of it with Make()
 * and feeds in items whose text comes from TFakeReader. The processor asks TCaptionHelper for its
 * operations, which turn captions into small edits or failures and note them in the shared
 * TRunLog. The helper replaces just the operation getters, so groups still take their settings
 * through TOpHelper. Actions must be added before the processor is made. The last tests call
 * TOpHelper directly.
 */
#include "app/actions/Processor.h"

#include "app/actions/OpHelper.h"
#include "app/actions/ProcessingFailure.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/Unicode.h"
#include "rtl/text/Lines.h"
#include "rtl/text/AreaFilter.h"
#include "rtl/text/Repeater.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvane::app::actions {
namespace {

using rtl::strings::TLineBreak;
using rtl::text::IAmLineOperation;
using rtl::text::IAmTextOperation;
using rtl::text::IAmVariableOperation;
using rtl::text::TTextAction;
using sources::TSourceInfo;

/// What the test operations saw, shared by all helpers of a processor.
struct TRunLog {
    // Captions in the order they ran. An action on line texts adds one entry for each line it
    // edits, and a variable action is entered when its operation is fetched.
    std::vector<std::string> Ran;
    // One entry for each text operation asked for, holding the line break the processor passed
    // with the request.
    std::vector<TLineBreak> LineBreaks;
    /// Set by the "cancel" operation.
    std::atomic<bool> Cancel{false};
};

/// Engine operations chosen by the action's caption:
/// "append:X" appends X (whole text, or every line for line-text actions),
/// "upper" upper-cases ASCII letters, "lower" lower-cases them, "cancel" sets
/// the log's cancel flag,
/// "throw" fails, "appendvar:N" appends variable N's content, "save:N:X"
/// stores X in variable N, "dropfirst" deletes the first line, "double"
/// doubles the text, "matchlimit" reports a pattern over its match limit,
/// "nomemory" runs out of memory.
class TCaptionHelper final : public TOpHelper {
public:
    TCaptionHelper(TSourceInfo& AItem, TVariables& AVariables, TRunLog& ALog)
        : TOpHelper(AItem, AVariables), FLog(ALog) {}

    // The operation keeps a reference to this helper, because Edit() needs its variables and log.
    // It must therefore not be used after the helper is gone.
    std::shared_ptr<IAmTextOperation> GetTextOperation(const TTextAction& AAction,
                                                       TLineBreak ALineBreak) override {
        FLog.LineBreaks.push_back(ALineBreak);
        return std::make_shared<TTextOp>(Caption(AAction), *this);
    }
    std::shared_ptr<IAmLineOperation> GetLineOperation(const TTextAction& AAction) override {
        return std::make_shared<TLineOp>(Caption(AAction), FLog);
    }
    // The work is done while the operation is fetched; what is returned is a plain base object
    // that carries no caption. In "save:0:v" character 5 is the slot and the content starts at
    // character 7, so v goes into slot 0. Slots are limited to one digit.
    std::shared_ptr<IAmVariableOperation> GetVariableOperation(const TTextAction& AAction) override {
        const std::string caption = Caption(AAction);
        FLog.Ran.push_back(caption);
        if (caption.rfind("save:", 0) == 0)
            FVariables.SetVariableContent(caption[5] - '0',
                                          rtl::strings::FromUtf8(caption.substr(7)));
        return std::make_shared<IAmVariableOperation>();
    }

private:
    // The cast is unchecked: each action handed to the helper must really be a TSerInfo, since the
    // caption lives there and not in the base type.
    static std::string Caption(const TTextAction& AAction) {
        return rtl::strings::ToUtf8(static_cast<const TSerInfo&>(AAction).FCaption);
    }

    // The caption is logged before anything else, so operations that throw or report a fault still
    // show up in Ran. The prefixes "append:" and "appendvar:" cannot be mixed up, as they differ
    // at character 6, and the slot digit of the second stands at character 10.
    String Edit(const std::string& ACaption, String AText) {
        FLog.Ran.push_back(ACaption);
        if (ACaption.rfind("append:", 0) == 0)
            return AText + rtl::strings::FromUtf8(ACaption.substr(7));
        if (ACaption.rfind("appendvar:", 0) == 0)
            return AText + FVariables.GetContentText(ACaption[10] - '0');
        if (ACaption == "upper") {
            for (auto& c : AText)
                if (c >= u'a' && c <= u'z')
                    c = static_cast<char16_t>(c - 32);
            return AText;
        }
        if (ACaption == "lower") {
            for (auto& c : AText)
                if (c >= u'A' && c <= u'Z')
                    c = static_cast<char16_t>(c + 32);
            return AText;
        }
        // Raises the flag and then returns the text unchanged at the end of the function. Ending
        // the run is left to the processor, which has to ask for the flag itself.
        if (ACaption == "cancel")
            FLog.Cancel = true;
        if (ACaption == "throw")
            throw std::runtime_error("engine failed");
        if (ACaption == "nomemory")
            throw std::bad_alloc();
        if (ACaption == "double")
            return AText + AText;
        if (ACaption == "matchlimit")
            rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkMatchLimit);
        return AText;
    }

    class TTextOp final : public IAmTextOperation {
    public:
        TTextOp(std::string ACaption, TCaptionHelper& AOwner)
            : FCaption(std::move(ACaption)), FOwner(AOwner) {}
        String EditText(const String& AText) override { return FOwner.Edit(FCaption, AText); }
        // Each line is edited on its own, so "append:;" turns two lines a and b into a; and b;. A
        // cancelled call leaves the lines as they are and logs nothing.
        void EditTextOfLines(TLines& ALines, bool ACancel) override {
            if (ACancel)
                return;
            for (std::int32_t i = 0; i < ALines.Count(); ++i)
                ALines[i].SetText(FOwner.Edit(FCaption, String(ALines[i].Text())));
        }

    private:
        std::string FCaption;
        TCaptionHelper& FOwner;
    };

    class TLineOp final : public IAmLineOperation {
    public:
        TLineOp(std::string ACaption, TRunLog& ALog) : FCaption(std::move(ACaption)), FLog(ALog) {}
        void EditLines(TLines& ALines) override {
            FLog.Ran.push_back(FCaption);
            if (FCaption == "dropfirst" && ALines.Count() > 0)
                ALines.DeleteRange({0, 0});
        }

    private:
        std::string FCaption;
        TRunLog& FLog;
    };

    TRunLog& FLog;
};

/// Files by path; a missing path cannot be read.
class TFakeReader final : public ISourceTextReader {
public:
    std::map<String, String> Files;
    // Counts attempts, including those for missing paths, so a test can tell "not read at all"
    // from "could not be read".
    int Reads = 0;
    bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) override {
        ++Reads;
        const auto file = Files.find(AFileInfo.FullPath);
        if (file == Files.end()) {
            // The text is emptied on failure too, so nothing from an earlier read can stay in the
            // caller's string.
            AText.clear();
            return false;
        }
        AText = file->second;
        return true;
    }
};

class ProcessorTest : public ::testing::Test {
protected:
    // Builds one action and hands it to its owner, the parent if one is given, otherwise the top
    // level of List. The returned reference is for setting further fields; clearing FList ends the
    // actions it owned and makes such references invalid.
    TSerInfo& Add(TOperationType AType, const char* ACaption, TSerInfo* AParent = nullptr) {
        auto action = TSerInfo::Create(AType);
        action->FCaption = rtl::strings::FromUtf8(ACaption);
        if (AParent)
            return AParent->AddChild(std::move(action));
        List.FSerList.FList.push_back(std::move(action));
        return *List.FSerList.FList.back();
    }
    TSerInfo& Append(const char* AText, TSerInfo* AParent = nullptr) {
        return Add(TOperationType::otTextReplace, (std::string("append:") + AText).c_str(),
                   AParent);
    }

    // The environment points at members of the fixture, so a processor made from it must not
    // outlive the test. Tests that need another reader, cancel flag or variable store change the
    // returned copy before they build the processor.
    TProcessorEnvironment Environment() {
        TProcessorEnvironment env;
        env.Variables = &Variables;
        env.SchedulerCancel = &SchedulerCancel;
        env.Reader = Reader;
        env.ConflictedFiles = &Conflicted;
        // Tests that count these calls find one for each top-level action of a run, so a helper
        // cannot carry anything over from one action to the next; what must last goes into
        // Variables or Log.
        env.MakeOpHelper = [this](TSourceInfo& AItem, TVariables& AVariables) {
            return std::make_unique<TCaptionHelper>(AItem, AVariables, Log);
        };
        return env;
    }

    // The processor copies the checked actions of List at this point, and a selection made for
    // debug mode must also be in place by now.
    TProcessor Make(bool ADebugMode = false) { return TProcessor(List, ADebugMode, Environment()); }

    // Makes a file readable and adds an item for it. Using a path again replaces the text for
    // earlier items with that path too.
    TSourceInfo& Item(const char16_t* APath, const char16_t* AText) {
        Reader->Files[APath] = AText;
        auto& item = Items.emplace_back();
        item.FileInfo.FullPath = APath;
        return item;
    }

    TOpActionList List;
    TVariables Variables;
    std::atomic<bool> SchedulerCancel{false};
    // Shared, so that the test can still count reads and add files after an environment holding
    // the reader has been given away.
    std::shared_ptr<TFakeReader> Reader = std::make_shared<TFakeReader>();
    sources::TConflictedFiles Conflicted;
    TRunLog Log;
    // A std::list, because tests keep references to earlier items while Item() adds more; a vector
    // could move them.
    std::list<TSourceInfo> Items;
};

TEST_F(ProcessorTest, EmptyListKeepsTheTextAndMarksNothingChanged) {
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"text");
    // Set against the expected value, so the check below shows that the processor clears the mark
    // and does not merely leave it alone.
    item.Changed = true;
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
    EXPECT_EQ(item.OriginalText, u"text");
    EXPECT_EQ(item.PreviewText, u"text");
    EXPECT_FALSE(item.Changed);
    EXPECT_EQ(processor.GetOpCount(), 0);
}

TEST_F(ProcessorTest, RunsTopLevelActionsInOrderAndMarksTheChange) {
    Append("1");
    Add(TOperationType::otTextReplace, "upper");
    Append("2");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"ab");
    // The text goes from ab to ab1, AB1 and AB12. The digit added before the upper-casing passes
    // through it unchanged.
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
    EXPECT_EQ(item.OriginalText, u"ab");
    EXPECT_EQ(item.PreviewText, u"AB12");
    EXPECT_TRUE(item.Changed);
    EXPECT_EQ(processor.GetOpCount(), 3);

    TSourceInfo& same = Item(u"b.txt", u"AB12");
    same.Changed = true;
    Add(TOperationType::otTextReplace, "upper");
    TProcessor upperOnly = Make();
    EXPECT_EQ(upperOnly.ProcessItem(same), TProcessResult::prsDone);
    EXPECT_TRUE(same.Changed); // the first processor's snapshot still appends
}

TEST_F(ProcessorTest, UncheckedActionsAndEverythingBelowThemDoNotRun) {
    Append("1").FChecked = false;
    TSerInfo& group = Add(TOperationType::otRepeater, "repeat");
    Append("2", &group).FChecked = false;
    Append("3", &group);
    TSerInfo& uncheckedGroup = Add(TOperationType::otRepeater, "repeat");
    uncheckedGroup.FChecked = false;
    Append("4", &uncheckedGroup);
    TProcessor processor = Make();
    // The unchecked action and the unchecked group are missing from the snapshot altogether, and
    // so is the unchecked child of the first group. What remains is one group with one child,
    // which a new repeater runs once: x becomes x3.
    ASSERT_EQ(processor.SerList().size(), 1u);
    EXPECT_EQ(processor.SerList()[0]->Count(), 1u);
    TSourceInfo& item = Item(u"a.txt", u"x");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x3");
}

TEST_F(ProcessorTest, ResultsDependOnTheirFileAloneUnlessAnActionReachesBeyondIt) {
    struct TCase {
        TOperationType Type;
        bool Nested;  ///< below a repeater
        bool Checked;
        // False as soon as one action in the snapshot takes in more than the file being processed,
        // such as a CSV table or another file's content. The current date and time does not count
        // as such, although it differs from run to run.
        bool Alone;
    };
    using enum TOperationType;
    const TCase cases[] = {
        {otTextReplace, false, true, true},
        {otLinesRemove, true, true, true},
        {otChangeLineBreaks, false, true, true},
        {otSaveToVariableCurrentDateTime, false, true, true},
        {otTextCsvReplace, false, true, false},
        {otLineTextCsvReplace, true, true, false},
        {otSaveToVariableFileContent, false, true, false},
        {otSaveToVariableFileInfo, true, true, false},
        {otApplyEvaluationFile, false, true, false},
        // Left out of the snapshot, so it cannot run.
        {otTextCsvReplace, true, false, true},
    };
    for (const TCase& c : cases) {
        List.FSerList.FList.clear();
        // A harmless action comes first in every case, so the answer has to come from looking
        // through the whole list and not just at its start.
        Append("1");
        TSerInfo* parent = c.Nested ? &Add(otRepeater, "repeat") : nullptr;
        Add(c.Type, "action", parent).FChecked = c.Checked;
        EXPECT_EQ(Make().ResultsDependOnTheirFileAlone(), c.Alone)
            << rtl::EnumToName(c.Type) << (c.Nested ? " nested" : "");
    }
}

TEST_F(ProcessorTest, SnapshotIsNotReachedByLaterEdits) {
    TSerInfo& action = Append("1");
    TProcessor processor = Make();
    action.FCaption = u"append:changed";
    Append("2");
    TSourceInfo& item = Item(u"a.txt", u"x");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x1");
    // The snapshot holds a separate object, and OriginalData() leads from it back to the action in
    // the list. That link is how a copy can be matched with the action it was made from.
    EXPECT_NE(processor.SerList()[0].get(), &action);
    EXPECT_EQ(processor.SerList()[0]->OriginalData(), &action);
}

TEST_F(ProcessorTest, LineBreakOfTheText) {
    struct TCase {
        const char16_t* Text;
        TLineBreak Expected;
    };
    // A text without any break counts as CR LF. The last row has a lone LF first and a CR LF later
    // and still gives CR LF, so the first break found does not decide.
    const TCase cases[] = {{u"abc", TLineBreak::lbr1310},
                           {u"a\nb", TLineBreak::lbr10},
                           {u"a\rb", TLineBreak::lbr13},
                           {u"a\nb\r\n", TLineBreak::lbr1310}};
    // Appending nothing leaves the text alone but makes the processor ask for a text operation,
    // which is where the line break gets logged.
    Append("");
    TProcessor processor = Make();
    for (const TCase& c : cases) {
        Log.LineBreaks.clear();
        processor.ProcessItem(Item(c.Text, c.Text));
        EXPECT_EQ(Log.LineBreaks, std::vector<TLineBreak>{c.Expected}) << rtl::strings::ToUtf8(c.Text);
    }
}

TEST_F(ProcessorTest, EveryEditingTypeAtTopLevel) {
    Add(TOperationType::otLineTextReplace, "append:;");
    Add(TOperationType::otLinesRemove, "dropfirst");
    Add(TOperationType::otSaveToVariableConstant, "save:0:v");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"a\r\nb\r\nc");
    // The three lines become a;, b; and c;, then the first is dropped, which leaves b; and c; with
    // the CR LF between them. The variable action changes only slot 0.
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"b;\r\nc;");
    EXPECT_EQ(Variables.GetContentText(0), u"v");
}

TEST_F(ProcessorTest, DebugModeStopsAtTheSelectedAction) {
    Append("1");
    TSerInfo& second = Append("2");
    Append("3");
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc");
    static_cast<TEncodingData&>(*encoding.FFrameLeft).CodePage = rtl::strings::kCodePageUtf16LE;
    // The selection has to be made before the debug processor is built, as the break point is set
    // on the copy of the selected action.
    List.SelectAction(&second);

    TProcessor debug = Make(true);
    TSourceInfo& item = Item(u"a.txt", u"x");
    // A value of its own, to tell a field left alone from one that was set. The encoding action
    // lies behind the break point, so the debug run must not reach it.
    item.FileInfo.NewCodePage = 1252;
    debug.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x12");
    EXPECT_EQ(item.FileInfo.NewCodePage, 1252u);
    EXPECT_TRUE(debug.SerList()[1]->IsBreakPoint());

    TProcessor normal = Make(false);
    // The item is read again, so the run starts from x and not from the x12 left by the debug run.
    // Without debug mode the selection has no effect: all three appends run, then the encoding
    // action.
    normal.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x123");
    EXPECT_EQ(item.FileInfo.NewCodePage, rtl::strings::kCodePageUtf16LE);
    for (const auto& action : normal.SerList())
        EXPECT_FALSE(action->IsOrHasChildWithBreakPoint());
}

TEST_F(ProcessorTest, DebugModeMarksTheCopyOfASelectedChild) {
    TSerInfo& repeater = Add(TOperationType::otRepeater, "repeat");
    static_cast<TRepetitionData&>(*repeater.FFrameLeft).RepetitionCount = 3;
    TSerInfo& child = Append("1", &repeater);
    Append("never", &repeater);
    Append("never");
    List.SelectAction(&child);
    TProcessor processor = Make(true);
    TSourceInfo& item = Item(u"a.txt", u"x");
    // The run ends right after the selected child in the first of three passes. Were only the pass
    // or only the group ended, the result would be longer than x1, by more passes or by one of the
    // actions marked never.
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x1");
    EXPECT_TRUE(processor.SerList()[0]->Child(0).IsBreakPoint());
    EXPECT_FALSE(child.IsBreakPoint());
}

TEST_F(ProcessorTest, FileActions) {
    Append("!");
    TSerInfo& breaks = Add(TOperationType::otChangeLineBreaks, "breaks");
    static_cast<TLineBreakData&>(*breaks.FFrameLeft).LineBreak = TLineBreak::lbr10;
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc");
    auto& encodingData = static_cast<TEncodingData&>(*encoding.FFrameLeft);
    encodingData.CodePage = rtl::strings::kCodePageUtf8;
    encodingData.WriteBOM = true;
    Add(TOperationType::otApplyEvaluationFile, "eval");
    TProcessor processor = Make();
    // Top-level actions on line breaks, encoding and evaluation files are kept in a list of their
    // own and are not counted as operations, so the four actions split into one and three.
    EXPECT_EQ(processor.GetOpCount(), 1);
    EXPECT_EQ(processor.FileOpSerList().size(), 3u);
    TSourceInfo& item = Item(u"a.txt", u"a\r\nb\rc");
    processor.ProcessItem(item);
    // Both the CR LF and the lone CR become LF, so a text with mixed breaks comes out with one
    // kind.
    EXPECT_EQ(item.PreviewText, u"a\nb\nc!");
    EXPECT_EQ(item.FileInfo.NewCodePage, rtl::strings::kCodePageUtf8);
    EXPECT_EQ(item.FileInfo.NewBOM, rtl::strings::TBomType::bomUTF8);
}

TEST_F(ProcessorTest, EncodingChangeAloneIsNoTextChange) {
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc");
    static_cast<TEncodingData&>(*encoding.FFrameLeft).CodePage = rtl::strings::kCodePageUtf8;
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    processor.ProcessItem(item);
    // Changed speaks of the text alone. Code that decides whether a file needs writing has to look
    // at the new code page as well.
    EXPECT_FALSE(item.Changed);
    EXPECT_EQ(item.FileInfo.NewCodePage, rtl::strings::kCodePageUtf8);
    // Without a setting for it in the record, the byte order mark stays bomUnknown instead of
    // becoming bomUTF8 as in the test above.
    EXPECT_EQ(item.FileInfo.NewBOM, rtl::strings::TBomType::bomUnknown);
}

TEST_F(ProcessorTest, FileActionBelowAGroupLeavesTheText) {
    TSerInfo& group = Add(TOperationType::otAreaLimiter, "area");
    TSerInfo& breaks = Add(TOperationType::otChangeLineBreaks, "breaks", &group);
    static_cast<TLineBreakData&>(*breaks.FFrameLeft).LineBreak = TLineBreak::lbr10;
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc", &group);
    static_cast<TEncodingData&>(*encoding.FFrameLeft).CodePage = rtl::strings::kCodePageUtf8;
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"a\r\nb");
    item.FileInfo.NewCodePage = 1252;
    // Line breaks and encoding belong to the file as a whole, so these actions do nothing below a
    // group: the text keeps its CR LF and the code page keeps the value set beforehand.
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"a\r\nb");
    EXPECT_EQ(item.FileInfo.NewCodePage, 1252u);
}

TEST_F(ProcessorTest, UnreadableFileIsListedAndNeverLeftMarkedChanged) {
    Append("!");
    TProcessor processor = Make();
    // Built by hand, because Item() would make the file readable. The texts and the mark stand for
    // an earlier run whose results must not survive the failed read.
    TSourceInfo item;
    item.FileInfo.FullPath = u"missing.txt";
    item.OriginalText = u"old";
    item.PreviewText = u"old!";
    item.Changed = true;
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsUnreadable);
    EXPECT_TRUE(Conflicted.Contains(u"missing.txt"));
    EXPECT_TRUE(item.OriginalText.empty());
    EXPECT_TRUE(item.PreviewText.empty());
    EXPECT_FALSE(item.Changed);
}

TEST_F(ProcessorTest, AFileTheReaderRefusesIsLeftAloneAndNotListedAsConflicted) {
    /// Refuses every file, as a reader that checks what it reads refuses
    /// binary content.
    class TRefusingReader final : public ISourceTextReader {
    public:
        // Would succeed if it were called, so a processor that went round ReadSourceText() would
        // run the action and fail the checks below.
        bool ReadText(const sources::TFileInfo&, String& AText) override {
            AText = u"would be read unchecked";
            return true;
        }
        TSourceRead ReadSourceText(sources::TFileInfo&, String& AText) override {
            AText.clear();
            return TSourceRead::srdRefused;
        }
    };
    Append("!");
    TProcessorEnvironment environment = Environment();
    environment.Reader = std::make_shared<TRefusingReader>();
    TProcessor processor(List, false, environment);
    TSourceInfo item;
    item.FileInfo.FullPath = u"binary.bin";
    item.OriginalText = u"old";
    item.PreviewText = u"old!";
    item.Changed = true;
    // A refusal empties the texts and clears the mark just as an unreadable file does; it differs
    // in the result and in staying out of the conflicted files.
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsRefused);
    EXPECT_FALSE(Conflicted.Contains(u"binary.bin"));
    EXPECT_TRUE(item.OriginalText.empty());
    EXPECT_TRUE(item.PreviewText.empty());
    EXPECT_FALSE(item.Changed);
    EXPECT_TRUE(Log.Ran.empty()) << "no action runs";
}

TEST_F(ProcessorTest, WhileTheActionsRunTheTextAsReadIsHeldOnce) {
    // The preview text is made at the end: until then no second copy of
    // the text is held; a failed run leaves it the text as read.
    std::vector<std::size_t> previewSizes;
    TProcessorEnvironment environment = Environment();
    environment.MakeOpHelper = [&](TSourceInfo& AItem, TVariables& AVariables) {
        // Looks at the item each time an operation provider is made, so there is one size for each
        // action that is about to run.
        previewSizes.push_back(AItem.PreviewText.size());
        return std::make_unique<TCaptionHelper>(AItem, AVariables, Log);
    };
    Append("1");
    Append("2");
    TProcessor processor(List, false, environment);
    TSourceInfo& item = Item(u"a.txt", u"a long text");
    item.PreviewText = u"from an earlier run";
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
    // Two actions give two sizes. Both are zero, so the preview from the earlier run is dropped
    // before the first action and the result of one action is not parked there for the next.
    EXPECT_EQ(previewSizes, (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(item.PreviewText, u"a long text12");

    Add(TOperationType::otTextReplace, "matchlimit");
    TProcessor failing(List, false, environment);
    // The appends have already made a long text12 when the fault is reported. That part result is
    // thrown away and the preview becomes the text as read.
    EXPECT_EQ(failing.ProcessItem(item), TProcessResult::prsFailed);
    EXPECT_EQ(item.PreviewText, u"a long text");
    EXPECT_FALSE(item.Changed);
}

TEST_F(ProcessorTest, ChangedComparesTheResultWithTheTextAsReadWhateverTheActionsDid) {
    // Whether the text as read is kept after the run or not, the result and
    // Changed are the same; the later actions work on the earlier results.
    struct TCase {
        const char* Name;
        std::vector<std::pair<TOperationType, const char*>> Actions;
        const char16_t* Text;
        const char16_t* Result;
        bool Changed;
    };
    using enum TOperationType;
    const TCase cases[] = {
        {"changed and changed back", {{otTextReplace, "upper"}, {otTextReplace, "lower"}},
         u"ab", u"ab", false},
        {"changed, then changed otherwise", {{otTextReplace, "upper"}, {otTextReplace, "lower"}},
         u"aB", u"ab", true},
        {"an action that changes nothing", {{otTextReplace, "upper"}}, u"AB", u"AB", false},
        {"nothing changed, then a change", {{otTextReplace, "append:"}, {otTextReplace, "upper"}},
         u"ab", u"AB", true},
        {"a change, then one on its result", {{otTextReplace, "upper"}, {otTextReplace, "append:c"}},
         u"ab", u"ABc", true},
        {"a line action on a copy of its own", {{otLinesRemove, "dropfirst"}, {otTextReplace, "upper"}},
         u"a\nb", u"B", true},
        {"line texts changed and changed back",
         {{otLineTextReplace, "upper"}, {otTextReplace, "lower"}}, u"a\nb", u"a\nb", false},
        {"a variable action leaves the text", {{otSaveToVariableConstant, "save:0:v"}},
         u"ab", u"ab", false},
        {"a group runs on a copy of its own", {{otRepeater, "repeat"}}, u"ab", u"ab", false},
    };
    // Each case runs once with the text as read kept and once without, as a processor without it
    // needs another way to find out whether the result differs. For ab, upper and lower give AB
    // and then ab again, so it is unchanged; for aB the same actions end in ab, which is a change.
    for (const bool keeps : {true, false}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (keeps ? ", text as read kept" : ", not kept"));
            List.FSerList.FList.clear();
            for (const auto& [type, caption] : c.Actions)
                Add(type, caption);
            TProcessorEnvironment environment = Environment();
            environment.KeepsTextAsRead = keeps;
            TProcessor processor(List, false, environment);
            TSourceInfo& item = Item(u"a.txt", c.Text);
            // The opposite of what is expected, so each case fails if the processor does not set
            // the mark.
            item.Changed = !c.Changed;
            EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
            EXPECT_EQ(item.PreviewText, c.Result);
            EXPECT_EQ(item.Changed, c.Changed);
            // Without the text as read OriginalText stays empty even after a good run, so it
            // cannot be relied on for comparing or restoring.
            EXPECT_EQ(item.OriginalText, keeps ? String(c.Text) : String());
        }
    }
}

TEST_F(ProcessorTest, WithoutTheTextAsReadAFailedOrCancelledRunStillLeavesNothingToWrite) {
    struct TCase {
        const char* Name;
        const char* Second;
        TProcessResult Result;
    };
    const TCase cases[] = {{"failed", "throw", TProcessResult::prsFailed},
                           {"failed on a limit", "matchlimit", TProcessResult::prsFailed},
                           {"cancelled", "cancel", TProcessResult::prsCanceled}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        List.FSerList.FList.clear();
        Add(TOperationType::otTextReplace, "upper");
        Add(TOperationType::otTextReplace, c.Second);
        TProcessorEnvironment environment = Environment();
        environment.KeepsTextAsRead = false;
        // Lets the "cancel" operation act as the scheduler's flag, so the run is stopped between
        // the first action and the end without a cancel function.
        environment.SchedulerCancel = &Log.Cancel;
        TProcessor processor(List, false, environment);
        TSourceInfo& item = Item(u"a.txt", u"ab");
        // Starts out false because a cancelled run keeps the mark it finds, while a failed one
        // clears it; this way one check fits all cases.
        item.Changed = false;
        EXPECT_EQ(processor.ProcessItem(item), c.Result);
        // Upper-casing had already made AB of the text. The preview must nevertheless be ab again,
        // although OriginalText is not there to take it from.
        EXPECT_EQ(item.PreviewText, u"ab");
        EXPECT_FALSE(item.Changed);
        // The flag is not lowered by the run. Left raised, it would cancel the next case before it
        // read anything.
        Log.Cancel = false;
    }
}

TEST_F(ProcessorTest, WithoutTheTextAsReadAnEncodingChangeAloneStillHasTheTextToWrite) {
    // The file is written for the new code page alone: its text must be at
    // hand although nothing changed it.
    Add(TOperationType::otTextReplace, "append:");
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc");
    static_cast<TEncodingData&>(*encoding.FFrameLeft).CodePage = rtl::strings::kCodePageUtf16LE;
    TProcessorEnvironment environment = Environment();
    environment.KeepsTextAsRead = false;
    TProcessor processor(List, false, environment);
    TSourceInfo& item = Item(u"a.txt", u"text");
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
    EXPECT_FALSE(item.Changed);
    EXPECT_EQ(item.FileInfo.NewCodePage, rtl::strings::kCodePageUtf16LE);
    EXPECT_EQ(item.PreviewText, u"text");
    EXPECT_TRUE(item.OriginalText.empty());
}

TEST_F(ProcessorTest, UncheckedItemIsNotRead) {
    Append("!");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    item.Checked = false;
    // The check mark is looked at before the reader is called, so an unchecked item costs no read
    // and its preview stays empty.
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsSkipped);
    EXPECT_EQ(Reader->Reads, 0);
    EXPECT_TRUE(item.PreviewText.empty());
}

TEST_F(ProcessorTest, CancelledBeforeTheItemReadsNothing) {
    Append("!");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    EXPECT_EQ(processor.ProcessItem(item, [] { return true; }), TProcessResult::prsCanceled);
    SchedulerCancel = true;
    // Without a cancel function the scheduler's flag is asked, and again before the file is read:
    // after both cancelled calls the count of reads is still zero.
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsCanceled);
    EXPECT_EQ(Reader->Reads, 0);
    // A cancel function given overrides the scheduler's flag.
    EXPECT_EQ(processor.ProcessItem(item, [] { return false; }), TProcessResult::prsDone);
    EXPECT_EQ(item.PreviewText, u"x!");
}

TEST_F(ProcessorTest, CancelledRunLeavesNoPartialResult) {
    Append("1");
    Add(TOperationType::otTextReplace, "cancel");
    Append("never");
    TSerInfo& encoding = Add(TOperationType::otChangeEncoding, "enc");
    static_cast<TEncodingData&>(*encoding.FFrameLeft).CodePage = rtl::strings::kCodePageUtf8;
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    item.Changed = true;
    item.FileInfo.NewCodePage = 1252;
    // The second action raises the flag, so the function first answers true after two actions have
    // run. The third append and the encoding action are then left out.
    EXPECT_EQ(processor.ProcessItem(item, [this] { return Log.Cancel.load(); }),
              TProcessResult::prsCanceled);
    EXPECT_EQ(Log.Ran, (std::vector<std::string>{"append:1", "cancel"}));
    EXPECT_EQ(item.OriginalText, u"x");
    EXPECT_EQ(item.PreviewText, u"x");
    // Unlike a failure, a cancel leaves Changed and the new code page as they were before the run.
    // Only the texts are set, both to the text as read.
    EXPECT_TRUE(item.Changed);
    EXPECT_EQ(item.FileInfo.NewCodePage, 1252u);
}

TEST_F(ProcessorTest, CancelDuringTheLastActionIsStillACancel) {
    Append("1");
    Add(TOperationType::otTextReplace, "cancel");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    // No action is left to be skipped here, so the flag has to be asked once more after the last
    // one. Otherwise the run would end as done with x1.
    EXPECT_EQ(processor.ProcessItem(item, [this] { return Log.Cancel.load(); }),
              TProcessResult::prsCanceled);
    EXPECT_EQ(item.PreviewText, u"x");
}

TEST_F(ProcessorTest, FailingOperationLeavesNothingToWrite) {
    Append("1");
    Add(TOperationType::otTextReplace, "throw");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    item.Changed = true;
    // The exception does not leave ProcessItem(); it is turned into a result. The finished append
    // is dropped with it, and the mark is cleared so that the item does not count as changed.
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsFailed);
    EXPECT_EQ(item.PreviewText, u"x");
    EXPECT_FALSE(item.Changed);
}

TEST_F(ProcessorTest, RunningOutOfMemoryFailsTheItemAndSaysSo) {
    /// A reader that runs out of memory on every file.
    class TExhaustedReader final : public ISourceTextReader {
    public:
        // Throws from the read itself, so the case covers memory running out before there is a
        // text or an action.
        bool ReadText(const sources::TFileInfo&, String&) override { throw std::bad_alloc(); }
    };
    struct TCase {
        const char* Where;
        bool InTheReader;
    };
    for (const TCase c : {TCase{"in an action", false}, TCase{"while reading", true}}) {
        SCOPED_TRACE(c.Where);
        List.FSerList.FList.clear();
        Append("1");
        Add(TOperationType::otTextReplace, "nomemory");
        TSourceInfo& item = Item(u"a.txt", u"x");
        TProcessorEnvironment environment = Environment();
        if (c.InTheReader)
            environment.Reader = std::make_shared<TExhaustedReader>();
        TProcessor processor(List, false, std::move(environment));
        item.Changed = true;
        EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsFailed);
        EXPECT_FALSE(item.Changed);
        // The same message comes from both places, so the user learns the cause whether the text
        // was being read or edited.
        EXPECT_EQ(item.ProcessingError, u"Nicht genügend Arbeitsspeicher");
    }
}

TEST_F(ProcessorTest, ARepeaterThatGrowsTheTextStopsOnceItPassesALimit) {
    struct TCase {
        const char* Why;
        const char16_t* Text;
        std::size_t Passes; // the first pass after which the text is too large
    };
    // The size limit is 40 * 1,048,576 = 41,943,040 units. Six units doubled 22 times are
    // 25,165,824, still below; the 23rd pass gives 50,331,648. For the line limit, 2^20 is
    // 1,048,576 and 2^21 is 2,097,152 breaks, far below the size limit, so the number of lines
    // alone must stop that run.
    const TCase cases[] = {
        {"41,943,040 units: 6 * 2^23 is the first length above", u"aaaaaa", 23},
        {"two million lines: 2^21 is the first count above", u"\n", 21},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        List.FSerList.FList.clear();
        Log.Ran.clear();
        TSerInfo& repeater = Add(TOperationType::otRepeater, "repeat");
        auto& counter = static_cast<TRepetitionData&>(*repeater.FFrameLeft);
        // Doubling changes a text that is not empty in every pass, so this repeater finds no
        // reason of its own to stop. Only the limits keep the loop from going on.
        counter.RepetitionType = rtl::text::TActionRepetitionType::artRepeatWhile;
        counter.AllowedNumberOfNoChanges = 0;
        Add(TOperationType::otTextReplace, "double", &repeater);
        Append("after the repeater");
        TProcessor processor = Make();
        TSourceInfo& item = Item(u"grows.txt", c.Text);
        item.Changed = true;
        EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsFailed);
        // The log must hold the passes and nothing else. This shows both that the check is made
        // after each pass and that the action behind the repeater is not run.
        EXPECT_EQ(Log.Ran, std::vector<std::string>(c.Passes, "double"));
        EXPECT_EQ(item.PreviewText, c.Text);
        EXPECT_FALSE(item.Changed);
        EXPECT_EQ(item.ProcessingError,
                  ProcessingFailureText({rtl::strings::TRunFaultKind::rfkTextTooLarge, {}}));
        EXPECT_FALSE(item.ProcessingError.empty());
    }
}

TEST_F(ProcessorTest, ATopLevelActionThatGrowsTheTextTooMuchFailsTheItem) {
    // Twenty-three separate doublings reach the same 50,331,648 units as the repeater above, which
    // shows that the size is also checked between top-level actions. The log stops at 23 entries,
    // so the append behind them does not run.
    for (int i = 0; i < 23; ++i)
        Add(TOperationType::otTextReplace, "double");
    Append("never");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"aaaaaa");
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsFailed);
    EXPECT_EQ(Log.Ran.size(), 23u);
    EXPECT_EQ(item.PreviewText, u"aaaaaa");
}

TEST_F(ProcessorTest, AnEngineFaultFailsTheItemWithItsMessageAndEndsTheRun) {
    TSerInfo& repeater = Add(TOperationType::otRepeater, "repeat");
    static_cast<TRepetitionData&>(*repeater.FFrameLeft).RepetitionCount = 3;
    Append("1", &repeater);
    Add(TOperationType::otTextReplace, "matchlimit", &repeater);
    Append("2", &repeater);
    Append("3");
    TProcessor processor = Make();
    TSourceInfo& failing = Item(u"a.txt", u"x");
    // The fault comes in the first pass. It ends the pass, the two passes still to come and the
    // top-level list, so neither the append of 2 nor that of 3 is logged.
    EXPECT_EQ(processor.ProcessItem(failing), TProcessResult::prsFailed);
    EXPECT_EQ(Log.Ran, (std::vector<std::string>{"append:1", "matchlimit"}));
    EXPECT_EQ(failing.PreviewText, u"x");
    EXPECT_FALSE(failing.Changed);
    EXPECT_EQ(failing.ProcessingError,
              ProcessingFailureText({rtl::strings::TRunFaultKind::rfkMatchLimit, {}}));

    // The fault belonged to that item alone.
    List.FSerList.FList.clear();
    Append("ok");
    TProcessor next = Make();
    TSourceInfo& fine = Item(u"b.txt", u"y");
    // The fault report must not stay behind for the next run, or this item, whose only action is a
    // plain append, would fail as well.
    EXPECT_EQ(next.ProcessItem(fine), TProcessResult::prsDone);
    EXPECT_EQ(fine.PreviewText, u"yok");
    EXPECT_TRUE(fine.ProcessingError.empty());

    // Free text fails the same way and keeps its text.
    List.FSerList.FList.clear();
    Add(TOperationType::otTextReplace, "matchlimit");
    TProcessor freeText = Make();
    TSourceInfo text;
    // Free text has no file: PreviewText is both what goes in and where the result is put, so a
    // failed run has to leave it as it was typed.
    text.PreviewText = u"typed";
    EXPECT_EQ(freeText.ProcessText(text, TLineBreak::lbr1310), TProcessResult::prsFailed);
    EXPECT_EQ(text.PreviewText, u"typed");
    EXPECT_FALSE(text.ProcessingError.empty());
}

TEST_F(ProcessorTest, VariablesAreResetForEveryItem) {
    Add(TOperationType::otTextReplace, "appendvar:0");
    Add(TOperationType::otSaveToVariableConstant, "save:0:v");
    TProcessor processor = Make();
    TSourceInfo& first = Item(u"1.txt", u"a");
    TSourceInfo& second = Item(u"2.txt", u"b");
    processor.ProcessItem(first);
    // The first item saved v in slot 0 after reading it. Without a reset in between, the second
    // item would append it and become bv.
    processor.ProcessItem(second);
    EXPECT_EQ(first.PreviewText, u"a");
    EXPECT_EQ(second.PreviewText, u"b");
    // The store is emptied at the start of an item and not at its end, so the values of the last
    // item can still be looked at after the run.
    EXPECT_EQ(Variables.GetContentText(0), u"v");
}

TEST_F(ProcessorTest, ProcessorWithoutStoreKeepsItsOwn) {
    Add(TOperationType::otSaveToVariableConstant, "save:0:v");
    TProcessorEnvironment env = Environment();
    // With no store given the processor has to bring its own. The log shows that the save took
    // place, and the empty slot in the fixture shows that it went elsewhere.
    env.Variables = nullptr;
    TProcessor processor(List, false, std::move(env));
    processor.ProcessItem(Item(u"a.txt", u"x"));
    EXPECT_EQ(Variables.GetLines(0).Count(), 0);
    EXPECT_EQ(Log.Ran, std::vector<std::string>{"save:0:v"});
}

TEST_F(ProcessorTest, ACopyForAnotherThreadRunsTheSnapshotWithAStoreOfItsOwn) {
    Add(TOperationType::otSaveToVariableConstant, "save:0:v");
    Add(TOperationType::otTextReplace, "appendvar:0");
    Append("!");
    // Set before the processor is made, to see that a store created for a copy starts with the
    // same run settings and not with defaults.
    Variables.RunSettings().DefaultCodePage = 1250;
    // Which store each operation provider was given, with its settings.
    std::vector<std::pair<const TVariables*, std::uint32_t>> stores;
    TProcessorEnvironment env = Environment();
    // Original and copy use this same function, so the entries of both runs end up in one list in
    // the order of the runs: the first three belong to the copy, the next three to the original.
    env.MakeOpHelper = [&](TSourceInfo& AItem, TVariables& AVariables) {
        stores.emplace_back(&AVariables, AVariables.RunSettings().DefaultCodePage);
        return std::make_unique<TCaptionHelper>(AItem, AVariables, Log);
    };
    TProcessor processor(List, false, std::move(env));
    // The copy gets its own actions and its own variables, since both change or are written to
    // during a run. Reader and conflicted files are not doubled.
    const std::unique_ptr<TProcessor> copy = processor.CopyForAnotherThread();
    Append("added later"); // reaches neither

    TSourceInfo& first = Item(u"1.txt", u"x");
    EXPECT_EQ(copy->ProcessItem(first), TProcessResult::prsDone);
    EXPECT_EQ(first.PreviewText, u"xv!");
    EXPECT_TRUE(first.Changed);
    EXPECT_EQ(Variables.GetLines(0).Count(), 0) << "the store of the original is not touched";
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_NE(stores[0].first, &Variables);
    EXPECT_EQ(stores[0].second, 1250u) << "the run settings are copied";

    TSourceInfo& second = Item(u"2.txt", u"y");
    EXPECT_EQ(processor.ProcessItem(second), TProcessResult::prsDone);
    EXPECT_EQ(second.PreviewText, u"yv!");
    EXPECT_EQ(Variables.GetContentText(0), u"v");
    ASSERT_EQ(stores.size(), 6u);
    EXPECT_EQ(stores[3].first, &Variables);

    // The reader stays shared.
    TSourceInfo& unreadable = Items.emplace_back();
    unreadable.FileInfo.FullPath = u"missing.txt";
    EXPECT_EQ(copy->ProcessItem(unreadable), TProcessResult::prsUnreadable);
    EXPECT_TRUE(Conflicted.Contains(u"missing.txt")) << "the conflicted files stay shared";
    // One read for each of the two good items and one for the missing file. The copy's reads are
    // counted by the same reader as those of the original.
    EXPECT_EQ(Reader->Reads, 3);
}

TEST_F(ProcessorTest, ACopyForAnotherThreadStopsAtTheSameBreakPoint) {
    TSerInfo& repeater = Add(TOperationType::otRepeater, "repeat");
    static_cast<TRepetitionData&>(*repeater.FFrameLeft).RepetitionCount = 3;
    TSerInfo& child = Append("1", &repeater);
    Append("never", &repeater);
    Append("never");
    List.SelectAction(&child);
    TProcessor processor = Make(true);
    const std::unique_ptr<TProcessor> copy = processor.CopyForAnotherThread();
    TSourceInfo& item = Item(u"a.txt", u"x");
    copy->ProcessItem(item);
    // The repeater would make three passes; x1 shows that the mark set for the original also ends
    // the copy's run, inside the first pass.
    EXPECT_EQ(item.PreviewText, u"x1");
    EXPECT_TRUE(copy->SerList()[0]->Child(0).IsBreakPoint());
    EXPECT_NE(&copy->SerList()[0]->Child(0), &processor.SerList()[0]->Child(0))
        << "a copy of its own";
}

TEST_F(ProcessorTest, FreeText) {
    Add(TOperationType::otSaveToVariableConstant, "save:0:v");
    Add(TOperationType::otTextReplace, "appendvar:0");
    TSerInfo& breaks = Add(TOperationType::otChangeLineBreaks, "breaks");
    static_cast<TLineBreakData&>(*breaks.FFrameLeft).LineBreak = TLineBreak::lbr10;
    Variables.SetVariableContent(0, u"stale");
    TProcessor processor = Make();
    TSourceInfo item;
    item.PreviewText = u"a\r\nb";
    item.Changed = true;
    // The line break is given by the caller and passed on to the text operation. The variable is
    // saved first, so the text becomes a, CR LF, bv, and the break is then turned into LF.
    EXPECT_EQ(processor.ProcessText(item, TLineBreak::lbr1310), TProcessResult::prsDone);
    EXPECT_EQ(item.PreviewText, u"a\nbv");
    EXPECT_TRUE(item.Changed);
    EXPECT_EQ(Log.LineBreaks, std::vector<TLineBreak>{TLineBreak::lbr1310});
    EXPECT_EQ(Reader->Reads, 0);
}

TEST_F(ProcessorTest, FreeTextCancelledByTheSchedulerKeepsTheText) {
    Append("1");
    Add(TOperationType::otTextReplace, "cancel");
    Append("never");
    // The cancel operation raises the run log's flag, which serves as the
    // scheduler's flag here.
    TProcessorEnvironment env = Environment();
    env.SchedulerCancel = &Log.Cancel;
    TProcessor processor(List, false, std::move(env));
    TSourceInfo item;
    item.PreviewText = u"typed";
    // ProcessText() is given no cancel function here and depends on the scheduler's flag. The
    // result typed1 of the first append is dropped.
    EXPECT_EQ(processor.ProcessText(item, TLineBreak::lbr1310), TProcessResult::prsCanceled);
    EXPECT_EQ(item.PreviewText, u"typed");
    EXPECT_EQ(Log.Ran, (std::vector<std::string>{"append:1", "cancel"}));
}

// ---------------------------------------------------------------------------
// Groups read from their records
// ---------------------------------------------------------------------------

TEST_F(ProcessorTest, AreaLimiterFromItsRecord) {
    TSerInfo& area = Add(TOperationType::otAreaLimiter, "area");
    auto& data = static_cast<TAreaFilterData&>(*area.FFrameLeft);
    data.StartInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineContains;
    data.StartInfo.Value = u"START";
    data.EndInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineContains;
    data.EndInfo.Value = u"END";
    data.EndInfo.OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    // Asks for every area in the text, not just the first. There are two, each from a START line
    // to the END line after it with both included, so four lines get the star while a and b stay
    // as they are.
    data.Repetition = rtl::text::TWorkAreaRepetition::warAll;
    Add(TOperationType::otLineTextReplace, "append:*", &area);
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"a\r\nSTART\r\nEND\r\nb\r\nSTART\r\nEND");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"a\r\nSTART*\r\nEND*\r\nb\r\nSTART*\r\nEND*");
}

TEST_F(ProcessorTest, NewAreaLimiterSelectsTheWholeText) {
    TSerInfo& area = Add(TOperationType::otAreaLimiter, "area");
    Add(TOperationType::otLineTextReplace, "append:*", &area);
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"a\r\nb\r\n");
    processor.ProcessItem(item);
    // A new record sets no limits, so both lines are edited. The break at the end does not count
    // as opening a third line, or a star would follow it.
    EXPECT_EQ(item.PreviewText, u"a*\r\nb*\r\n");
}

TEST_F(ProcessorTest, LineFilterFromItsRecord) {
    TSerInfo& filter = Add(TOperationType::otLineFilter, "filter");
    rtl::text::TFilterItem condition;
    condition.Value = u"x";
    // Only the value is set; with the other fields at their defaults a line passes if it contains
    // x. The first and the third line do, and they go back to their places around y, which is not
    // edited.
    static_cast<TLineFilterData&>(*filter.FFrameLeft).FilterItems() = {condition};
    Add(TOperationType::otLineTextReplace, "upper", &filter);
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x a\ny\nb x");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"X A\ny\nB X");
}

TEST_F(ProcessorTest, VariableFilterOnAnUnusedVariablePassesIsEmpty) {
    TSerInfo& filter = Add(TOperationType::otVariableFilter, "filter");
    auto& data = static_cast<TTextFilterData&>(*filter.FFrameLeft);
    data.CompareObjectType = TCompareObjectType::cotVariable;
    // Nothing has been stored in this slot. It has to count as empty and not as an error, so the
    // condition holds and the child appends its mark.
    data.VarIndex = 5;
    data.CompareType = rtl::files::TCompareType::cmpIsEmpty;
    Append("!", &filter);
    TSerInfo& textFilter = Add(TOperationType::otTextFilter, "filter");
    // This filter keeps the default object to compare, the text. The word does not occur in it, so
    // the group's child is skipped.
    static_cast<TTextFilterData&>(*textFilter.FFrameLeft).Text = u"absent";
    Append("never", &textFilter);
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"t");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"t!");
}

TEST_F(ProcessorTest, RepeaterFromItsRecord) {
    TSerInfo& repeater = Add(TOperationType::otRepeater, "repeat");
    // The number is that of all passes, not of those after the first: 4 gives four dots.
    static_cast<TRepetitionData&>(*repeater.FFrameLeft).RepetitionCount = 4;
    Append(".", &repeater);
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"x");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"x....");
}

TEST_F(ProcessorTest, VariableLimiterEditsTheVariableItNames) {
    Add(TOperationType::otSaveToVariableConstant, "save:2:a\r\nb");
    TSerInfo& limiter = Add(TOperationType::otVariableLimiter, "limiter");
    // The limiter names slot 2, so its child works on the lines a and b stored there and leaves
    // the file's text at t:. The last action then appends the edited slot to make the result
    // visible.
    static_cast<TVariableData&>(*limiter.FFrameLeft).Value = 2;
    Add(TOperationType::otLineTextReplace, "append:;", &limiter);
    Add(TOperationType::otTextReplace, "appendvar:2");
    TProcessor processor = Make();
    TSourceInfo& item = Item(u"a.txt", u"t:");
    processor.ProcessItem(item);
    EXPECT_EQ(item.PreviewText, u"t:a;\r\nb;");
    EXPECT_EQ(Variables.GetLines(2).Count(), 2);
}

} // namespace
} // namespace morvane::app::actions

namespace morvane::app::actions {
namespace {

TEST(OpHelper, RecordsOfTheWrongKindGiveNothing) {
    TSourceInfo item;
    TVariables variables;
    TOpHelper helper(item, variables);
    variables.SetVariableContent(0, u"v");

    // A variable limiter naming no valid slot.
    auto limiter = TSerInfo::Create(TOperationType::otVariableLimiter);
    static_cast<TVariableData&>(*limiter->FFrameLeft).Value = 20;
    String text = u"old";
    // A slot that does not exist gives -1 and also empties the output, for text and lines alike.
    // Both start with content so that a value left over would be noticed.
    EXPECT_EQ(helper.GetVariableData(*limiter, text), -1);
    EXPECT_TRUE(text.empty());
    TLines lines(u"x");
    EXPECT_EQ(helper.GetVariableData(*limiter, lines), -1);
    EXPECT_EQ(lines.Count(), 0);

    // A plain action has no group settings.
    auto plain = TSerInfo::Create(TOperationType::otTextReplace);
    EXPECT_EQ(helper.GetLineFilter(*plain), nullptr);
    rtl::text::TRepetitionInfo counter;
    // A number that stands out, to see that the call leaves the structure alone for an action
    // without repeater settings instead of setting it back to defaults.
    counter.RepetitionCount = 7;
    helper.AssignRepeater(*plain, counter);
    EXPECT_EQ(counter.RepetitionCount, 7);
    EXPECT_EQ(helper.GetEditingType(*plain), TEditingType::editText);
    // ... but its engine operation.
    EXPECT_NE(helper.GetTextOperation(*plain, rtl::strings::TLineBreak::lbr1310), nullptr);

    // A group without record keeps the defaults.
    auto area = TSerInfo::Create(TOperationType::otAreaLimiter);
    // The type still says area limiter, but the record with the settings is gone. The helper has
    // to check for that and leave the work area as it was given.
    area->FFrameLeft.reset();
    rtl::text::TWorkAreaInfo workArea;
    workArea.RepetitionCount = 9;
    helper.AssignAreaFilter(*area, workArea);
    EXPECT_EQ(workArea.RepetitionCount, 9);
}

TEST(OpHelper, VariableDataRoundTrip) {
    TSourceInfo item;
    TVariables variables;
    TOpHelper helper(item, variables);
    auto limiter = TSerInfo::Create(TOperationType::otVariableLimiter);
    static_cast<TVariableData&>(*limiter->FFrameLeft).Value = 3;
    helper.SetVariableData(3, String(u"a\r\nb"));
    EXPECT_EQ(variables.GetLines(3).Count(), 2);
    TLines lines;
    // Returns the slot along with its lines. SetVariableData() takes that same number when the
    // edited lines are written back.
    EXPECT_EQ(helper.GetVariableData(*limiter, lines), 3);
    lines[0].SetText(u"edited");
    // The lines handed out are a copy: editing them does not reach the store until
    // SetVariableData() is called, so a caller that drops them loses the edit.
    EXPECT_EQ(variables.GetContentText(3), u"a\r\nb");
    helper.SetVariableData(3, lines);
    String text;
    EXPECT_EQ(helper.GetVariableData(*limiter, text), 3);
    EXPECT_EQ(text, u"edited\r\nb");
}

} // namespace
} // namespace morvane::app::actions
