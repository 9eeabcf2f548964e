// The sample profiles that come with the program, run by the program over
// standard input exactly as a user would run them from the samples folder.

#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace morvane {
namespace {

using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;

// Feeds a short text to each listed sample profile through /stdin and compares standard output
// with the expected bytes. The profiles are used in place, from a folder found by going two levels
// up from the test data, so the test fails when a sample is moved or renamed. The data folder of
// the runs is a new temporary one, which keeps settings stored elsewhere out of the results.
const std::filesystem::path kSamples =
    std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "Languages";

struct TSampleCase {
    const char* Profile; ///< below data/Languages
    // May hold zero bytes: the UTF-16 sample gives its length, 10, for a BOM of 2 bytes and four
    // characters of 2 bytes each.
    std::string Input;
    // Shows the edge cases too: "a\nb\n" is numbered as two lines, not three, an empty line in the
    // middle gets its number, and of equal lines the first one stays.
    std::string Expected;
};

TEST(SampleProfiles, EachSampleDoesWhatItsDescriptionSays) {
    const morvane::testing::TTempFolder data;
    const morvane::testing::TScopedEnv dataDir("MORVANE_DATA_DIR", data.Path().c_str());
    const TSampleCase cases[] = {
        {"lngEn/Profiles/Trim trailing blanks.LxProfile", "  a \t\r\nb  \r\n", "  a\r\nb\r\n"},
        {"lngEn/Profiles/Line breaks LF and encoding UTF-8.LxProfile",
         std::string("\xFF\xFEx\0\r\0\n\0\xE9\0", 10), "x\n\xC3\xA9"},
        {"lngEn/Profiles/Number lines.LxProfile", "a\nb\n", "0001 a\n0002 b\n"},
        {"lngEn/Profiles/Replace words from a CSV file.LxProfile",
         "My favourite colour, Colour.\r\n", "My favorite color, Color.\r\n"},
        {"lngEn/Profiles/Delete duplicate lines.LxProfile", "a\r\nb\r\na\r\nc\r\nb\r\n",
         "a\r\nb\r\nc\r\n"},
        {"lngDe/Profiles/Leerzeichen am Zeilenende entfernen.LxProfile", "x\t \n  y  \n",
         "x\n  y\n"},
        {"lngDe/Profiles/Zeilenumbr\xC3\xBC" "che LF und Kodierung UTF-8.LxProfile",
         "gr\xFC\xDF \r\nzwei\r\n", "gr\xC3\xBC\xC3\x9F \nzwei\n"},
        {"lngDe/Profiles/Zeilen nummerieren.LxProfile", "eins\r\n\r\ndrei", "0001 eins\r\n0002 \r\n0003 drei"},
        {"lngDe/Profiles/Doppelte Zeilen l\xC3\xB6schen.LxProfile", "b\na\nb\nb\na\n", "b\na\n"},
        {"lngDe/Profiles/W\xC3\xB6rter ersetzen aus CSV-Datei.LxProfile",
         "Da\xC3\x9F es so ist, mu\xC3\x9F man wissen.\n",
         "Dass es so ist, muss man wissen.\n"},
    };
    for (const TSampleCase& c : cases) {
        // Names the profile in a failure; the checks below do not stop the loop, so the remaining
        // samples still run.
        SCOPED_TRACE(c.Profile);
        const TProgramResult result = RunProgram(
            MORVANE_EXECUTABLE, {"/profilefilename", (kSamples / c.Profile).string(), "/stdin"},
            c.Input);
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        EXPECT_EQ(result.Output, c.Expected);
    }
}

} // namespace
} // namespace morvane
