/*
 * Checks both sides of the exchange with the evaluator: the arguments built from an action's
 * record, and the reading of the list of paths that comes back as a file.
 */
#include "app/actions/EvaluationFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace morvane::app::actions {
namespace {

// The blank and the quotes in the paths are there on purpose, as they would break arguments that
// were joined and split again.
TEvaluationFileData Sample() {
    TEvaluationFileData data;
    data.ImportFolder = u"/daten/import ordner";
    data.EvaluationFile = u"/daten/liste \"neu\".txt";
    data.NumberOfFilesNeeded = 12;
    return data;
}

TEST(Evaluator, ArgumentsKeepEveryValueWhole) {
    EXPECT_EQ(EvaluatorArguments(u"/opt/eval tool", Sample()),
              (std::vector<String>{u"/opt/eval tool", u"-f", u"/daten/import ordner", u"-n", u"12",
                                   u"-e", u"/daten/liste \"neu\".txt"}));
}

TEST(Evaluator, CommandLineForMessages) {
    // Meant for reading: paths are put in quotes, and the quotes inside a path stay as they are.
    EXPECT_EQ(EvaluatorCommandLine(u"/opt/eval", Sample()),
              u"\"/opt/eval\" -f \"/daten/import ordner\" -n 12 -e \"/daten/liste \"neu\".txt\"");
}

class EvaluationFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(std::string_view bytes) {
        const auto path = std::filesystem::path(::testing::TempDir()) / "evaluation.txt";
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
        // statement, so the bytes are on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(EvaluationFileTest, ReadsOnePathPerLine) {
    // CR LF, LF and a single CR each end a line, a byte-order mark is dropped, and lines that are
    // empty or hold just blanks are skipped.
    const std::pair<std::string_view, std::vector<String>> cases[] = {
        {"/a/eins.txt\r\n/b/zwei.txt\r\n", {u"/a/eins.txt", u"/b/zwei.txt"}},
        {"\xEF\xBB\xBF/a/\xC3\xA4.txt\n/b\r/c", {u"/a/\u00e4.txt", u"/b", u"/c"}},
        {"\r\n/a\r\n\r\n  \r\n/b", {u"/a", u"/b"}},
        {"", {}},
    };
    for (const auto& [bytes, paths] : cases) {
        const auto read = ReadEvaluationFile(Write(bytes));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, paths) << bytes;
    }
}

// No value means that nothing could be read, whereas an empty file above gives a value with no
// paths.
TEST_F(EvaluationFileTest, MissingFileIsNoList) {
    EXPECT_FALSE(ReadEvaluationFile(std::filesystem::path(::testing::TempDir()) / "no/such/file")
                     .has_value());
    EXPECT_FALSE(ReadEvaluationFile(::testing::TempDir()).has_value()) << "a folder";
}

} // namespace
} // namespace morvane::app::actions
