/*
 * Checks how the result of a free text is saved to a file and what the save dialog starts with.
 * Each test applies the fixture's action list to its source entry through SaveFreeText, then
 * compares the raw bytes on disk and the returned result. The actions run afresh on OriginalText;
 * a preview left from earlier is neither written nor altered.
 */
#include "app/output/FreeTextSave.h"

#include "app/actions/SerTypes.h"
#include "app/output/OutputInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;
using rtl::strings::TBomType;
using rtl::strings::TEncodingListEntry;
using rtl::strings::TLineBreak;

class FreeTextSave : public ::testing::Test {
protected:
    FreeTextSave() {
        // CR LF breaks make a line break action visible in the output, and the umlaut takes
        // different bytes in UTF-8 and UTF-16.
        FFreeText.OriginalText = u"ä\r\nb\r\n";
        FFreeText.PreviewText = u"an older result";
    }
    void ChangeLineBreaksTo(TLineBreak AKind) {
        actions::TSerInfo& action = FActions.AddAction(actions::TOperationType::otChangeLineBreaks);
        static_cast<actions::TLineBreakData&>(*action.FFrameLeft).LineBreak = AKind;
    }

    TTempFolder FTemp;
    actions::TOpActionList FActions;
    sources::TSourceInfo FFreeText;
};

TEST_F(FreeTextSave, WritesTheResultOfTheActionsInTheChosenEncoding) {
    ChangeLineBreaksTo(TLineBreak::lbr10);
    const fs::path file = FTemp / "free.txt";
    const TFreeTextSaveResult result =
        SaveFreeText(FActions, FFreeText, file, {u"", 1200, TBomType::bomUTF16LE});
    EXPECT_TRUE(result.Saved);
    EXPECT_TRUE(result.ErrorMsg.empty());
    // FF FE is the mark, then E4 00, 0A 00, 62 00 and 0A 00. The length 10 is given because the
    // first zero byte would otherwise end the string.
    EXPECT_EQ(TTempFolder::Read(file), std::string("\xFF\xFE\xE4\0\n\0b\0\n\0", 10));
    EXPECT_EQ(FFreeText.PreviewText, u"an older result") << "the entry is left alone";
}

TEST_F(FreeTextSave, Utf8WithoutByteOrderMark) {
    const fs::path file = FTemp / "free.txt";
    EXPECT_TRUE(SaveFreeText(FActions, FFreeText, file, {u"", 65001, TBomType::bomUnknown}).Saved);
    // The action list is empty here, so the CR LF breaks come through as they are.
    EXPECT_EQ(TTempFolder::Read(file), "\xC3\xA4\r\nb\r\n");
}

TEST_F(FreeTextSave, AFailureIsReportedAndTheTargetIsKept) {
    const fs::path folder = FTemp / "a folder";
    fs::create_directory(folder);
    // A folder cannot be replaced by a file, so this fails whatever the permissions are.
    const TFreeTextSaveResult intoFolder =
        SaveFreeText(FActions, FFreeText, folder, {u"", 65001, TBomType::bomUnknown});
    EXPECT_FALSE(intoFolder.Saved);
    EXPECT_FALSE(intoFolder.ErrorMsg.empty());
    EXPECT_TRUE(fs::is_directory(folder));

    const fs::path readOnly = FTemp.Write("kept.txt", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    const TFreeTextSaveResult overReadOnly =
        SaveFreeText(FActions, FFreeText, readOnly, {u"", 65001, TBomType::bomUnknown});
    EXPECT_FALSE(overReadOnly.Saved);
    EXPECT_EQ(overReadOnly.ErrorMsg, SystemErrorText(EACCES));
    EXPECT_EQ(TTempFolder::Read(readOnly), "kept");
}

TEST_F(FreeTextSave, TheDialogOpensOnTheOutputCodePage) {
    const std::vector<TEncodingListEntry> encodings = {
        {u"UTF-8", 65001, TBomType::bomUTF8},
        {u"UTF-8 (ohne BOM)", 65001, TBomType::bomUnknown},
        {u"UTF-16", 1200, TBomType::bomUTF16LE},
    };
    // 1200 matches the third entry, hence the zero-based index 2 below.
    FFreeText.FileInfo.NewCodePage = 1200;
    const TFreeTextSaveDialog dialog = FreeTextSaveDialog(FFreeText, encodings);
    EXPECT_EQ(dialog.DefaultExtension, u".txt");
    EXPECT_EQ(dialog.Filters,
              (std::vector<String>{u"Textdateien (*.txt)|*.txt", u"Alle Dateien (*.*)|*.*"}));
    EXPECT_EQ(dialog.EncodingIndex, 2u);
}

} // namespace
} // namespace morvane::app::output
