// The program run over a tree that holds binary files and a UTF-16 text
// without BOM: binary files are named and left byte for byte as they were,
// the UTF-16 text is edited in UTF-16, and a profile that finds nothing
// changes no file at all.

#include "app/actions/ActionList.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;
using namespace std::string_literals;

const fs::path kSamples =
    fs::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "Languages" / "lngEn" / "Profiles";

/// The bytes of an ASCII text in UTF-16 LE without BOM.
std::string Utf16Le(std::string_view AText) {
    std::string bytes;
    for (const char c : AText) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

/// A gzip member's header and bytes that a line-based action would change
/// if it took them for text: blanks before line feeds, repeated lines.
const std::string kGzip = "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03"
                          "+I-.\x01\x00 \n  \n\x0C\xE4\x02\x00\n\x0C\xE4\x02\x00\n  \n"s;
/// A PNG signature and chunk header, then the same kind of bytes.
const std::string kPng = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0"
                         "\x1F\xF3\xFF\x61 \r\n \r\n\xAB\0\n\xAB\0\n"s;

class BinaryFiles : public ::testing::Test {
protected:
    BinaryFiles() {
        TTempFolder::WriteFile(Gzip(), kGzip);
        TTempFolder::WriteFile(Png(), kPng);
        TTempFolder::WriteFile(Wide(), Utf16Le("alpha\nbeta\nalpha\n"));
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Gzip() const { return Tree() / "changelog.gz"; }
    fs::path Png() const { return Tree() / "sub" / "logo.png"; }
    fs::path Wide() const { return Tree() / "wide.txt"; }

    TProgramResult RunOverTree(const fs::path& AProfile) const {
        return RunProgram(MORVANE_EXECUTABLE,
                          {"/profilefilename", AProfile.string(), Tree().string()});
    }

    /// Every file of the tree with its bytes.
    std::map<fs::path, std::string> Snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Tree()))
            if (entry.is_regular_file())
                files[entry.path()] = TTempFolder::Read(entry.path());
        return files;
    }

    void ExpectBinaryFilesNamedAndUntouched(const TProgramResult& AResult) const {
        EXPECT_EQ(TTempFolder::Read(Gzip()), kGzip);
        EXPECT_EQ(TTempFolder::Read(Png()), kPng);
        for (const fs::path& path : {Gzip(), Png()})
            EXPECT_NE(AResult.Errors.find(path.string()), std::string::npos) << AResult.Errors;
        EXPECT_EQ(AResult.Errors.find(Wide().string()), std::string::npos) << AResult.Errors;
        EXPECT_EQ(AResult.ExitCode, 3);
    }

    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(BinaryFiles, LineBasedSamplesLeaveBinaryFilesAndEditUtf16TextInUtf16) {
    const struct {
        const char* Profile;
        std::string Wide; ///< wide.txt afterwards
    } cases[] = {
        {"Delete duplicate lines.LxProfile", Utf16Le("alpha\nbeta\n")},
        {"Trim trailing blanks.LxProfile", Utf16Le("alpha\nbeta\nalpha\n")},
        {"Number lines.LxProfile", Utf16Le("0001 alpha\n0002 beta\n0003 alpha\n")},
        {"Line breaks LF and encoding UTF-8.LxProfile", "alpha\nbeta\nalpha\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Profile);
        TTempFolder::WriteFile(Wide(), Utf16Le("alpha\nbeta\nalpha\n"));
        const TProgramResult result = RunOverTree(kSamples / c.Profile);
        ExpectBinaryFilesNamedAndUntouched(result);
        EXPECT_EQ(TTempFolder::Read(Wide()), c.Wide);
    }
}

TEST_F(BinaryFiles, AProfileThatFindsNothingChangesNoByteOfAnyFile) {
    // Text files too, with NUL characters where their encoding allows them.
    TTempFolder::WriteFile(Tree() / "bom16.txt", "\xFF\xFE" + Utf16Le("a\0b  \nc\n"s));
    TTempFolder::WriteFile(Tree() / "plain.txt", "one  \r\ntwo\n");
    TTempFolder::WriteFile(Tree() / "bom8.txt", "\xEF\xBB\xBF");
    TOpActionList list;
    morvane::testing::AddAction(
        list, TOperationType::otLinesRemove,
        morvane::testing::Record<TLineFilterData>(
            TOperationPartType::optRemoveLinesByFilter, [](TLineFilterData& ARecord) {
                rtl::text::TFilterItem item;
                item.CompareType = rtl::files::TCompareType::cmpContainsStr;
                item.Value = u"TODO";
                ARecord.FilterItems().push_back(item);
                ARecord.EncodeValues();
            }));
    const fs::path profile = FFolder / "todo.LxProfile";
    ASSERT_TRUE(list.FSerList.Save(profile));

    const std::map<fs::path, std::string> before = Snapshot();
    const TProgramResult result = RunOverTree(profile);
    ExpectBinaryFilesNamedAndUntouched(result);
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
} // namespace morvane::app::actions
