/*
 * Checks how the path of the help file is derived from the program's folder and what opening that
 * file does. For the opening, the fixture points PATH at a folder of its own. A small shell script
 * there stands in for the desktop's opener and leaves its arguments in a file, which the test then
 * polls. Without that script, or without the help file, OpenHelp has to hand back a message
 * instead of std::nullopt.
 */
#include "app/forms/MainForm.h"

#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace morvane::app::forms {
namespace {

namespace fs = std::filesystem;
using rtl::TLanguageType;
using rtl::strings::ToUtf8;
using testing::TScopedEnv;
using testing::TTempFolder;

TEST(HelpFile, TheReadmeBesideTheProgramsFolderForEveryLanguage) {
    for (const TLanguageType language : {TLanguageType::lngDe, TLanguageType::lngEn}) {
        EXPECT_EQ(HelpFilePath("/usr/bin", language), "/usr/share/doc/morvane/README.md");
        // The last folder is dropped and the rest kept: "/home/anna/build/src" becomes
        // "/home/anna/build", and "share/doc/morvane/README.md" is put behind it.
        EXPECT_EQ(HelpFilePath("/home/anna/build/src", language),
                  "/home/anna/build/share/doc/morvane/README.md");
    }
}

/// A fake "xdg-open" on a PATH of its own that writes its arguments into a
/// record file.
class HelpOpening : public ::testing::Test {
protected:
    void FakeOpener() {
        const fs::path script = FFolder / "bin" / "xdg-open";
        fs::create_directories(script.parent_path());
        // Only shell builtins: the PATH holds nothing else.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" -- > '" << Record().string()
                              << "'\n";
        // The stream above is a temporary, closed at the end of its statement, so the script is
        // complete before it gets the execute right it needs to be started.
        fs::permissions(script, fs::perms::owner_all);
    }
    fs::path Record() const { return FFolder / "args"; }
    /// The recorded arguments, each ended by a line break, once the opener
    /// has written them all (the program does not wait for it).
    std::string RecordedArguments() {
        // The script prints "--" after the arguments as an end mark. The shell creates the record
        // file before printf fills it, so its mere existence proves nothing. A record of
        // "/t/README.md\n--\n" is complete and gives "/t/README.md\n".
        constexpr std::string_view kEnd = "--\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string text;
        do {
            text = fs::exists(Record()) ? TTempFolder::Read(Record()) : std::string();
            if (text.ends_with(kEnd))
                return text.substr(0, text.size() - kEnd.size());
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < deadline);
        // After 20 seconds the incomplete text is returned, so the caller's comparison fails and
        // shows it instead of hanging.
        return text;
    }

    // Declared before FPath, whose initializer already uses the folder.
    TTempFolder FFolder;
    TScopedEnv FPath{"PATH", (FFolder / "bin").c_str()};
    settings::TTranslation FTranslation;
};

TEST_F(HelpOpening, AnExistingHelpFileGoesToTheDesktopAsItsOneArgument) {
    FakeOpener();
    const fs::path help = FFolder / "share" / "doc" / "morvane" / "README.md";
    TTempFolder::WriteFile(help, "# Help\n");
    EXPECT_EQ(OpenHelp(help, FTranslation), std::nullopt);
    EXPECT_EQ(RecordedArguments(), help.string() + "\n");
}

TEST_F(HelpOpening, AMissingFileOrOpenerIsReportedWithThePath) {
    const fs::path missing = FFolder / "share" / "doc" / "morvane" / "README.md";
    const fs::path present = FFolder.Write("README.md", "# Help\n");
    struct TCase {
        fs::path File;
        bool Opener;
    };
    // The opener exists in the first case and is removed for the second, so each case lacks
    // exactly one of the two things needed.
    for (const TCase& c : {TCase{missing, true}, TCase{present, false}}) {
        if (c.Opener)
            FakeOpener();
        else
            fs::remove(FFolder / "bin" / "xdg-open");
        const std::optional<String> message = OpenHelp(c.File, FTranslation);
        ASSERT_TRUE(message) << c.File;
        EXPECT_EQ(ToUtf8(*message),
                  "Die Hilfe \"" + c.File.string() + "\" konnte nicht geöffnet werden.");
    }
    EXPECT_FALSE(fs::exists(Record())) << "nothing opened for a missing file";
}

} // namespace
} // namespace morvane::app::forms
