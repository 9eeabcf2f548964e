// The diff that /preview prints is a patch: GNU patch applied to the files
// turns them into exactly what the write run writes, whatever their encoding,
// line breaks or names.

#include "app/actions/ActionList.h"
#include "support/ExternalTool.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using morvane::testing::ReadTreeBytes;
using morvane::testing::RunExternalTool;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;

// Writes nine small files, keeps a second copy of them, and runs one profile over the first copy
// twice: with /preview to get the diff, then without it to get the expected bytes. The tree is
// then put back from the second copy, GNU patch applies the diff to it, and the two results are
// compared as whole trees. The order matters: the preview has to see the files before the write
// run changes them, and the patch has to meet the old contents.
TEST(PreviewPatch, AppliesToTheFilesAndGivesWhatTheWriteRunWrites) {
    TTempFolder folder;
    const testing::TScopedEnv data{"MORVANE_DATA_DIR", (folder / "data").c_str()};
    const fs::path tree = folder / "tree";
    const struct {
        const char* Name;
        // A std::string because the UTF-16 contents hold zero bytes, at which a const char* would
        // end; their literals carry the s suffix for the same reason.
        std::string Bytes;
    } files[] = {
        {"utf8.txt", "gr\xC3\xBC\xC3\x9F" "e colour\nsecond\n"},
        {"latin1.txt", "gr\xFC\xDF" "e colour\nsecond\n"},
        {"utf16le.txt", "\xFF\xFE" "c\0o\0l\0o\0u\0r\0\r\0\n\0x\0\r\0\n\0"s},
        {"utf16be.txt", "\xFE\xFF\0c\0o\0l\0o\0u\0r\0\n\0x"s},
        {"crlf.txt", "a colour\r\nb\r\n"},
        {"no break at the end.txt", "colour"},
        {" leading space.txt", "colour\n"},
        {"caf\xC3\xA9\ttab.txt", "colour\n"},
        {"sub dir/quote\"back\\slash.txt", "one\ncolour\n"},
    };
    for (const auto& file : files)
        TTempFolder::WriteFile(tree / file.Name, file.Bytes);
    // Copied before either run, since the write run changes the tree in place.
    const fs::path pristine = folder / "pristine";
    fs::copy(tree, pristine, fs::copy_options::recursive);

    TOpActionList list;
    morvane::testing::AddAction(
        list, TOperationType::otTextReplace,
        morvane::testing::Record<TTextOcsData>(TOperationPartType::optReplaceText,
                                               [](TTextOcsData& r) {
                                                   r.Text = u"colour";
                                                   r.OcrType = rtl::strings::TOccurrenceType::octAll;
                                               }),
        morvane::testing::Record<TTextOcsData>(TOperationPartType::optReplaceTextWithText,
                                               [](TTextOcsData& r) { r.Text = u"color"; }));
    const fs::path profile = folder / "color.LxProfile";
    ASSERT_TRUE(list.FSerList.Save(profile));
    const std::vector<std::string> run{"/profilefilename", profile.string(), tree.string(),
                                       "/nobackup"};

    std::vector<std::string> preview = run;
    preview.push_back("/preview");
    const TProgramResult shown = RunProgram(MORVANE_EXECUTABLE, preview);
    // A preview that finds changes exits with 1, whereas the write run over the same files exits
    // with 0.
    ASSERT_EQ(shown.ExitCode, 1) << shown.Errors;
    const TProgramResult written = RunProgram(MORVANE_EXECUTABLE, run);
    ASSERT_EQ(written.ExitCode, 0) << written.Errors;
    const auto expected = ReadTreeBytes(tree);
    // If the write run changed nothing, an empty diff would pass the last comparison as well.
    ASSERT_NE(expected, ReadTreeBytes(pristine)) << "the profile changed nothing";

    // The patch is applied from the root folder, so the old files have to be back under the same
    // absolute path. The tree is emptied first because fs::copy reports an error for a file that
    // already exists.
    fs::remove_all(tree);
    fs::copy(pristine, tree, fs::copy_options::recursive);
    const fs::path patch = folder.Write("preview.patch", shown.Output);
    // -p1 drops the first part of each name in the diff and -d / resolves the rest from the root;
    // --binary keeps the CR of CR LF lines as it is.
    ASSERT_EQ(RunExternalTool({"patch", "-p1", "-s", "--binary", "-d", "/", "-i", patch.string()}),
              0)
        << shown.Output;
    EXPECT_EQ(ReadTreeBytes(tree), expected);
}

} // namespace
} // namespace morvane::app::actions
