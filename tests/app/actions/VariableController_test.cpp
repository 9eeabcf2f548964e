#include "app/actions/VariableController.h"

#include "app/actions/OpHelper.h"
#include "app/actions/Processor.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morvane::app::actions {
namespace {

using enum TOperationPartType;
using rtl::files::TFileProperty;
using rtl::strings::FromUtf8;
using rtl::strings::ToUtf8;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// T has to be the class that CreateSerData makes for APartType. The cast below is not checked at
// run time, so a wrong pair compiles and then accesses an object of another type.
template <class T>
std::shared_ptr<T> Record(TOperationPartType APartType,
                          const std::function<void(T&)>& ASetUp = {}) {
    // release hands the ownership over from the factory's pointer to the shared_ptr, so the record
    // has exactly one owner at this point.
    std::shared_ptr<T> record(static_cast<T*>(CreateSerData(APartType).release()));
    // Calling an empty std::function throws, so a record without a set-up function is returned as
    // the factory made it.
    if (ASetUp)
        ASetUp(*record);
    return record;
}

// Slots count from 0 here but from 1 in text, so Target(4) means the slot that a text calls
// {Variable5}. Leaving AName empty is not neutral: saving then removes a name the slot already
// had.
IAmSerializable Target(std::int32_t ASlot, const char16_t* AName = u"") {
    return Record<TVariableData>(optSaveToVariable, [&](TVariableData& r) {
        r.Value = ASlot;
        r.Name = AName;
    });
}

// On POSIX systems string() returns the bytes of the path unchanged, and they are read here as
// UTF-8.
String FromPath(const fs::path& APath) {
    return FromUtf8(APath.string());
}

class VariableControllerTest : public ::testing::Test {
protected:
    /// Performs a variable action through the operation helper.
    void Perform(TOperationType AOpType, IAmSerializable ALeft, IAmSerializable ARight) {
        // The action gets only its type and the two records, which are moved in, so a record
        // passed as a temporary belongs to the action alone.
        auto action = TSerInfo::Create(AOpType);
        action->FFrameLeft = std::move(ALeft);
        action->FFrameRight = std::move(ARight);
        // A non-null result says only that the type has a variable operation. It is also expected
        // for a target that does not exist, so a test has to look at the slots to learn whether
        // anything was saved.
        EXPECT_NE(TOpHelper(Item, Variables).GetVariableOperation(*action), nullptr);
    }
    String Content(std::int32_t ASlot) const { return Variables.GetContentText(ASlot); }

    // Saves into slot 0 without a name. AFile goes through as plain text, so a reference in it
    // would be expanded like one in a user's path.
    void SaveFileContent(const fs::path& AFile, const fs::path& AScript = {}) {
        Perform(TOperationType::otSaveToVariableFileContent,
                Record<TFileContentData>(optSaveFileContent,
                                         [&](TFileContentData& r) {
                                             r.FilePath = FromPath(AFile);
                                             // An empty AScript switches the script off, so one
                                             // default argument covers both fields.
                                             r.ExecuteScript = !AScript.empty();
                                             r.ScriptPath = FromPath(AScript);
                                         }),
                Target(0));
    }
    // The first line makes the file startable as a program of its own, provided that its execute
    // bit is set.
    fs::path Script(const char* AName, const std::string& ABody, bool AExecutable = true) {
        const fs::path path = Folder.Write(AName, "#!/bin/sh\n" + ABody + "\n");
        // fs::permissions replaces the whole mode by default, so the file ends up with exactly
        // 0700 or 0600, whatever the umask was when it was written.
        fs::permissions(path, AExecutable ? fs::perms::owner_all
                                          : fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }
    // Has to be called before the action that is to be watched. Without it Warnings stays empty,
    // whatever the script does.
    void CollectWarnings() {
        Variables.RunSettings().OnScriptWarning = [this](TScriptWarning AWarning,
                                                         const fs::path& AScript) {
            Warnings.emplace_back(AWarning, AScript);
        };
    }

    // Has no path until a test sets one. In that state it stands for free text, which has no file
    // name to offer.
    sources::TSourceInfo Item;
    TVariables Variables;
    testing::TTempFolder Folder;
    // Warnings in the order of their arrival, each with the script it is about.
    std::vector<std::pair<TScriptWarning, fs::path>> Warnings;
};

TEST_F(VariableControllerTest, SaveVariableCopiesTheLinesAndNamesTheTarget) {
    // TLines splits the text at its break, so the source slot has two lines and the copy must
    // bring both along.
    Variables.SetVariableContent(1, TLines(u"x\r\ny"));
    Perform(TOperationType::otSaveToVariableVariable,
            Record<TVariableData>(optSaveVariable, [](TVariableData& r) { r.Value = 1; }),
            Target(4, u"Kopie"));
    EXPECT_EQ(Content(4), u"x\r\ny");
    EXPECT_EQ(Variables.GetName(4), u"Kopie");
    // GetLines gives access to the stored lines themselves, so this edits slot 1 in place.
    Variables.GetLines(1)[0].SetText(u"changed");
    EXPECT_EQ(Content(4), u"x\r\ny"); // a copy, not the same lines
}

TEST_F(VariableControllerTest, SaveConstantSplitsTheTextIntoLinesWithoutExpanding) {
    // Slot 0 is what {Variable1} refers to. It has a value so that an expansion would show up as
    // "value" in the result.
    Variables.SetVariableContent(0, StringView(u"value"));
    Variables.SetName(2, u"Alt");
    Perform(TOperationType::otSaveToVariableConstant,
            Record<TTextOcsData>(optSaveConstant,
                                 [](TTextOcsData& r) { r.Text = u"a\r\n{Variable1}"; }),
            Target(2));
    // The break ends the first line, which gives "a\r\n" and "{Variable1}". Content joins them
    // again, so only the count shows the split.
    EXPECT_EQ(Variables.GetLines(2).Count(), 2);
    EXPECT_EQ(Content(2), u"a\r\n{Variable1}");
    EXPECT_EQ(Variables.GetName(2), u""); // an empty name removes the old one
}

TEST_F(VariableControllerTest, SaveFileInfoTakesThePropertyOfTheItemsFile) {
    Item.FileInfo.FullPath = u"/daten/brief.txt";
    struct TCase {
        TFileProperty Property;
        const char16_t* Expected;
    };
    // The path keeps its trailing slash and the extension its dot, so path and name together give
    // the full path again. Only FullPath is set on the item, and the size and the date then come
    // out as empty text, not as zero.
    const TCase cases[] = {
        {TFileProperty::sokName, u"brief.txt"},
        {TFileProperty::sokNameWithoutExt, u"brief"},
        {TFileProperty::sokExtension, u".txt"},
        {TFileProperty::sokPath, u"/daten/"},
        {TFileProperty::sokFullPath, u"/daten/brief.txt"},
        {TFileProperty::sokSize, u""},
        {TFileProperty::sokModificationDate, u""},
    };
    // Each round writes to the same slot. The empty size follows the full path, so it also shows
    // that an empty property clears the earlier content.
    for (const TCase& c : cases) {
        Perform(TOperationType::otSaveToVariableFileInfo,
                Record<TFileInfoData>(optSaveFileInfo,
                                      [&](TFileInfoData& r) { r.FileProperty = c.Property; }),
                Target(3, u"Datei"));
        EXPECT_EQ(ToUtf8(Content(3)), ToUtf8(c.Expected)) << rtl::EnumToName(c.Property);
        EXPECT_EQ(Variables.GetName(3), u"Datei");
    }
}

TEST_F(VariableControllerTest, SaveFileInfoOfFreeTextIsEmpty) {
    // The old content tells a slot that was emptied from one that was never touched.
    Variables.SetVariableContent(3, StringView(u"old"));
    Perform(TOperationType::otSaveToVariableFileInfo,
            Record<TFileInfoData>(
                optSaveFileInfo, [](TFileInfoData& r) { r.FileProperty = TFileProperty::sokName; }),
            Target(3));
    EXPECT_EQ(Content(3), u"");
}

TEST_F(VariableControllerTest, SaveCurrentDateTimeFormatsTheClocksTime) {
    // A fixed clock makes the result independent of the moment the test runs.
    Variables.RunSettings().Clock = [] { return testing::LocalTime(2026, 3, 7, 21, 5, 4); };
    Perform(TOperationType::otSaveToVariableCurrentDateTime,
            Record<TDateTimeFormatData>(
                optSaveCurrentDateTime,
                [](TDateTimeFormatData& r) { r.Text = u"yyyy-mm-dd hh:nn:ss 'um' h am/pm"; }),
            Target(5, u"Jetzt"));
    // Minutes are nn, because mm is the month. The quoted word is copied without its quotes. The
    // hour 21 stays 21 for hh, while the h directly before am/pm becomes 9 and the marker pm.
    EXPECT_EQ(ToUtf8(Content(5)), "2026-03-07 21:05:04 um 9 pm");
    EXPECT_EQ(Variables.GetLines(5).Count(), 1);
    EXPECT_EQ(Variables.GetName(5), u"Jetzt");
}

TEST_F(VariableControllerTest, SaveFileContentDetectsTheEncoding) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        // The code page to fall back on when the bytes do not settle the encoding.
        std::uint32_t DefaultCodePage;
        const char* Expected;
    };
    // The default code page is chosen to give a wrong result if it were used too early: in 1252
    // the bytes C3 A4 would be two characters instead of one. The UTF-16 cases state their length
    // of 6, because a string made from the literal alone would end at the first zero byte.
    const TCase cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF\xC3\xA4x", 1252, "\xC3\xA4x"},
        {"UTF-8 without BOM", "\xC3\xA4x", 1252, "\xC3\xA4x"},
        {"UTF-16 LE with BOM", std::string("\xFF\xFE\xE4\x00x\x00", 6), 65001, "\xC3\xA4x"},
        {"UTF-16 BE with BOM", std::string("\xFE\xFF\x00\xE4\x00x", 6), 65001, "\xC3\xA4x"},
        // Pure ASCII is ambiguous: it is read in the default code page, here
        // UTF-7, in which "+AOQ-" is an a umlaut.
        {"ASCII in the default code page", "+AOQ-x", 65000, "\xC3\xA4x"},
        {"ASCII in UTF-8", "+AOQ-x", 65001, "+AOQ-x"},
        {"line breaks stay inside the one line", "l1\r\nl2\n", 65001, "l1\r\nl2\n"},
    };
    for (const TCase& c : cases) {
        Variables.RunSettings().DefaultCodePage = c.DefaultCodePage;
        SaveFileContent(Folder.Write("in.txt", c.Bytes));
        EXPECT_EQ(ToUtf8(Content(0)), c.Expected) << c.Name;
        // File content is stored as one line even if it has breaks, unlike a saved constant, which
        // is split.
        EXPECT_EQ(Variables.GetLines(0).Count(), 1) << c.Name;
    }
}

TEST_F(VariableControllerTest, SaveFileContentOfAMissingFileIsEmpty) {
    Variables.SetVariableContent(0, StringView(u"old"));
    SaveFileContent(Folder / "missing.txt");
    EXPECT_EQ(Content(0), u"");
    SaveFileContent(Folder.Path()); // a folder cannot be read as text
    EXPECT_EQ(Content(0), u"");
}

TEST_F(VariableControllerTest, SaveFileContentRefusesDevicesAndHugeFilesAsAFaultOfTheRun) {
    const fs::path huge = Folder.Write("huge.txt", "");
    fs::resize_file(huge, 4ull << 30);
    for (const fs::path& path : {fs::path("/dev/zero"), huge}) {
        SCOPED_TRACE(path.string());
        const rtl::strings::TRunFaultScope faults;
        SaveFileContent(path);
        EXPECT_EQ(Content(0), u"");
        EXPECT_EQ(faults.Fault().Kind, rtl::strings::TRunFaultKind::rfkSideFileRefused);
        EXPECT_EQ(faults.Fault().Detail, FromPath(path));
    }
    const rtl::strings::TRunFaultScope faults;
    SaveFileContent(Folder.Write("small.txt", "words"));
    EXPECT_EQ(Content(0), u"words");
    EXPECT_FALSE(faults.Fault());
}

TEST_F(VariableControllerTest, SaveFileContentExpandsThePathForTheFirstLine) {
    Folder.Write("b.txt", "content of b");
    // Slots 1 and 2 are {Variable2} and {Variable3}. Only the first line of slot 1 may enter the
    // path, giving the folder plus "/b.txt"; with the whole content the path would contain a line
    // break and "other", and no such file exists.
    Variables.SetVariableContent(1, TLines(StringView(FromPath(Folder.Path()) + u"\r\nother")));
    Variables.SetVariableContent(2, StringView(u"b"));
    Perform(TOperationType::otSaveToVariableFileContent,
            Record<TFileContentData>(
                optSaveFileContent,
                [](TFileContentData& r) { r.FilePath = u"{Variable2}/{Variable3}.txt"; }),
            Target(0));
    EXPECT_EQ(Content(0), u"content of b");
}

TEST_F(VariableControllerTest, AnAllowedScriptRunsInItsFolderBeforeTheFileIsRead) {
    CollectWarnings();
    Variables.RunSettings().AllowScripts = true;
    // The script writes to a relative path and data.txt does not exist yet. "generated" can
    // therefore only arrive if the script's own folder is the working directory and the script has
    // finished before the file is read.
    const fs::path script = Script("make.sh", "printf generated > data.txt");
    SaveFileContent(Folder / "data.txt", script);
    EXPECT_EQ(Content(0), u"generated");
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(VariableControllerTest, ScriptsDoNotRunUnlessAllowed) {
    CollectWarnings();
    // AllowScripts is left at its default here, and the existing content shows that the action
    // goes on to read the file after refusing the script.
    Folder.Write("data.txt", "before");
    const fs::path script = Script("make.sh", "printf generated > data.txt");
    SaveFileContent(Folder / "data.txt", script);
    EXPECT_EQ(Content(0), u"before");
    // The slot would also hold "before" if the script ran after the reading, so the file on disk
    // is checked as well.
    EXPECT_EQ(testing::TTempFolder::Read(Folder / "data.txt"), "before");
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].first, TScriptWarning::swNotAllowed);
    EXPECT_EQ(Warnings[0].second, script);
}

TEST_F(VariableControllerTest, AScriptThatIsNotExecutableIsPassedOver) {
    CollectWarnings();
    Variables.RunSettings().AllowScripts = true;
    Folder.Write("data.txt", "before");
    // Passing false leaves out the execute bit. The script would otherwise be allowed to run, so
    // the warning differs from the one for a forbidden script.
    const fs::path script = Script("make.sh", "printf generated > data.txt", false);
    SaveFileContent(Folder / "data.txt", script);
    EXPECT_EQ(Content(0), u"before");
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].first, TScriptWarning::swNotExecutable);
}

TEST_F(VariableControllerTest, AMissingScriptIsNotStartedAndTheFileIsStillRead) {
    CollectWarnings();
    Variables.RunSettings().AllowScripts = true;
    Folder.Write("data.txt", "before");
    SaveFileContent(Folder / "data.txt", Folder / "none.sh");
    EXPECT_EQ(Content(0), u"before");
    // A script that does not exist is passed over silently, in contrast to one that is forbidden
    // or not executable.
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(VariableControllerTest, AScriptThatOutlivesTheWaitIsLeftRunning) {
    CollectWarnings();
    Variables.RunSettings().AllowScripts = true;
    // Far shorter than the 30 seconds the script sleeps, so the wait ends first and the file is
    // read as it is at that moment.
    Variables.RunSettings().ScriptTimeout = 50ms;
    Folder.Write("data.txt", "before");
    // The redirection lets go of any output the script inherits. Otherwise a process reading the
    // test's output to its end could be kept waiting by the sleeping script.
    const fs::path script =
        Script("slow.sh", "exec >/dev/null 2>&1; sleep 30; printf late > data.txt");
    SaveFileContent(Folder / "data.txt", script);
    EXPECT_EQ(Content(0), u"before");
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].first, TScriptWarning::swTimedOut);
}

TEST_F(VariableControllerTest, NothingHappensWithoutATargetSlot) {
    Variables.SetVariableContent(0, StringView(u"kept"));
    // The last slot is 19, so 20 is the first number past the end. Perform still expects an
    // operation, which means that a bad target is noticed on saving, not when the operation is
    // chosen.
    Perform(TOperationType::otSaveToVariableConstant,
            Record<TTextOcsData>(optSaveConstant, [](TTextOcsData& r) { r.Text = u"new"; }),
            Target(20));
    // Here the target record itself is absent. Slot 0 must not step in as a default, which is why
    // it was given content to lose.
    Perform(TOperationType::otSaveToVariableConstant,
            Record<TTextOcsData>(optSaveConstant, [](TTextOcsData& r) { r.Text = u"new"; }),
            nullptr);
    EXPECT_EQ(Content(0), u"kept");
}

TEST_F(VariableControllerTest, OnlyVariableActionsHaveAVariableOperation) {
    // For other kinds of action the null result tells the caller that the action does not belong
    // to the variables.
    TOpHelper helper(Item, Variables);
    EXPECT_EQ(helper.GetVariableOperation(*TSerInfo::Create(TOperationType::otLinesExtract)),
              nullptr);
    EXPECT_EQ(helper.GetVariableOperation(*TSerInfo::Create(TOperationType::otTextReplace)),
              nullptr);
}

// Through the processor with a real action list and a real file.
TEST_F(VariableControllerTest, VariableActionsRunInTheProcessor) {
    // The order of the list is part of the test: the two saves fill slots 0 and 1, the copy needs
    // slot 0, and the insertion at the end needs all three slots.
    TOpActionList list;
    const auto add = [&](TOperationType AType, IAmSerializable ALeft, IAmSerializable ARight) {
        auto action = TSerInfo::Create(AType);
        action->FFrameLeft = std::move(ALeft);
        action->FFrameRight = std::move(ARight);
        list.FSerList.FList.push_back(std::move(action));
    };
    add(TOperationType::otSaveToVariableConstant,
        Record<TTextOcsData>(optSaveConstant, [](TTextOcsData& r) { r.Text = u"K"; }),
        Target(0, u"konst"));
    add(TOperationType::otSaveToVariableFileInfo,
        Record<TFileInfoData>(optSaveFileInfo,
                              [](TFileInfoData& r) { r.FileProperty = TFileProperty::sokName; }),
        Target(1));
    add(TOperationType::otSaveToVariableVariable,
        Record<TVariableData>(optSaveVariable, [](TVariableData& r) { r.Value = 0; }), Target(2));
    // Refers to slot 0 by its name and to slots 1 and 2 by number, so for brief.txt the inserted
    // line reads "K|brief.txt|K".
    add(TOperationType::otLinesInsert,
        Record<TSimplePosData>(optInsertLinesOnPos, [](TSimplePosData& r) { r.Pos = 1; }),
        Record<TTextOcsData>(optInsertLinesNewLines,
                             [](TTextOcsData& r) { r.Text = u"{konst}|{Variable2}|{Variable3}"; }));

    TProcessorEnvironment environment;
    // The processor works on the fixture's variables through this pointer, so they have to outlive
    // it.
    environment.Variables = &Variables;
    TProcessor processor(list, false, environment);

    sources::TSourceInfo file;
    file.FileInfo.FullPath = FromPath(Folder.Write("brief.txt", "text\n"));
    file.FileInfo.CodePage = 65001;
    EXPECT_EQ(processor.ProcessItem(file), TProcessResult::prsDone);
    // The inserted line ends in "\r\n" although the file itself uses "\n"; the existing line keeps
    // its own break.
    EXPECT_EQ(ToUtf8(file.PreviewText), "K|brief.txt|K\r\ntext\n");

    // The same processor runs again, with "brief.txt" left in slot 1 by the first run. Free text
    // has no name, so the save must empty that slot, which leaves nothing between the bars.
    sources::TSourceInfo freeText;
    freeText.PreviewText = u"text";
    processor.ProcessText(freeText, rtl::strings::TLineBreak::lbr1310);
    EXPECT_EQ(ToUtf8(freeText.PreviewText), "K||K\r\ntext");
}

} // namespace
} // namespace morvane::app::actions
