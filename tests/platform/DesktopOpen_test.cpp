/*
 * Tests how files and folders are opened through external programs, with shell scripts taking the
 * place of the real ones. The fixture points PATH at a bin folder inside a temporary folder, so a
 * program can be found by name only once Fake has written it there. Each script appends its
 * arguments to a record file, and Calls polls that file, because a started program may still be
 * running when the tested function has returned. A test therefore places its fakes first, then
 * makes the call, then compares the records.
 */
#include "platform/DesktopOpen.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace morvane::platform {
namespace {

namespace fs = std::filesystem;
using testing::TScopedEnv;
using testing::TTempFolder;

TEST(FileUri, EncodesEverythingButUnreservedCharactersAndSlashes) {
    EXPECT_EQ(FileUri("/tmp/Plain-name_1.2~x"), "file:///tmp/Plain-name_1.2~x");
    // The comma has to become %2C because file URIs are later joined with commas into one list
    // argument.
    EXPECT_EQ(FileUri("/tmp/a b,c#d?e%f"), "file:///tmp/a%20b%2Cc%23d%3Fe%25f");
    EXPECT_EQ(FileUri("/tmp/\xC3\xBC"), "file:///tmp/%C3%BC");
}

/// Programs on a PATH of their own that write their arguments, one a line,
/// into a record file each.
class DesktopPrograms : public ::testing::Test {
protected:
    void Fake(const std::string& AName, int AExitCode) {
        const fs::path script = FFolder / "bin" / AName;
        fs::create_directories(script.parent_path());
        // printf repeats its format for each argument, so a call with a and b leaves the lines a,
        // b and --, where the last one closes the call. The interpreter is named by its full path,
        // as PATH holds nothing but the fakes.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << Record(AName).string()
                              << "'\nprintf '%s\\n' -- >> '" << Record(AName).string() << "'\nexit "
                              << AExitCode << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    fs::path Record(const std::string& AName) const { return FFolder / (AName + ".args"); }
    /// The calls recorded for AName, each as its arguments; waits until
    /// ACalls calls are there (the programs are not waited for).
    std::vector<std::vector<std::string>> Calls(const std::string& AName, std::size_t ACalls) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::vector<std::string>> calls;
        do {
            calls.clear();
            std::ifstream in(Record(AName));
            std::vector<std::string> call;
            for (std::string line; std::getline(in, line);) {
                // A call counts only once its closing line is there; one that is still being
                // written is dropped and read afresh in the next round.
                if (line == "--") {
                    calls.push_back(call);
                    call.clear();
                } else {
                    call.push_back(line);
                }
            }
            // More calls than asked for are returned too, so an unexpected extra call fails the
            // caller's comparison if it is already recorded.
            if (calls.size() >= ACalls)
                return calls;
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < deadline);
        // After the deadline the incomplete list is returned, and the caller's comparison fails
        // showing what did arrive.
        return calls;
    }
    fs::path File(const std::string& ARelative) { return FFolder.Write(ARelative, "x"); }

    // Must stay declared before FPath, whose initializer uses it.
    TTempFolder FFolder;
    TScopedEnv FPath{"PATH", (FFolder / "bin").c_str()};
    // Keeps the VISUAL and EDITOR of whoever runs the tests from deciding which editor is found.
    TScopedEnv FVisual{"VISUAL", nullptr};
    TScopedEnv FEditor{"EDITOR", nullptr};
};

TEST_F(DesktopPrograms, TheFileManagerServiceGetsEveryFileAsOneList) {
    Fake("dbus-send", 0);
    Fake("xdg-open", 0);
    const fs::path a = File("a b.txt");
    const fs::path c = File("x,y.txt");
    EXPECT_EQ(ShowInFileManagerAndWait({a, c}), TShowOutcome::shoFileManager);
    const auto calls = Calls("dbus-send", 1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_FALSE(calls[0].empty());
    // The list is the last argument but one, before an empty string. The comma inside x,y.txt is
    // encoded, so the only plain comma is the one between the two files.
    EXPECT_EQ(calls[0][calls[0].size() - 2], "array:string:" + FileUri(a) + "," + FileUri(c));
    EXPECT_EQ(calls[0].back(), "string:");
    EXPECT_NE(std::find(calls[0].begin(), calls[0].end(), "org.freedesktop.FileManager1.ShowItems"),
              calls[0].end());
    EXPECT_FALSE(fs::exists(Record("xdg-open"))) << "no folder is opened besides";
}

TEST_F(DesktopPrograms, WithoutTheServiceEachFolderOpensOnce) {
    // The failing exit code stands for a missing service and has to lead on to xdg-open.
    Fake("dbus-send", 1);
    Fake("xdg-open", 0);
    fs::create_directories(FFolder / "sub");
    const fs::path a = File("a.txt");
    const fs::path b = File("b.txt");
    const fs::path c = File("sub/c.txt");
    EXPECT_EQ(ShowInFileManagerAndWait({a, b, c}), TShowOutcome::shoFolders);
    auto calls = Calls("xdg-open", 2);
    // The two programs run independently and may record in either order. Three files give two
    // calls, as a.txt and b.txt share a folder.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{FFolder.Path().string()},
                                                            {(FFolder / "sub").string()}}));
}

TEST_F(DesktopPrograms, NothingToStartShowsNothing) {
    EXPECT_EQ(ShowInFileManagerAndWait({File("a.txt")}), TShowOutcome::shoNothing);
    EXPECT_EQ(ShowInFileManagerAndWait({}), TShowOutcome::shoNothing);
}

TEST_F(DesktopPrograms, TextEditorIsTheOptionsElseVisualElseEditorElseTheDesktop) {
    Fake("myedit", 0);
    Fake("visualedit", 0);
    Fake("plainedit", 0);
    const fs::path bin = FFolder / "bin";
    EXPECT_EQ(FindTextEditor(""), fs::path());
    EXPECT_EQ(FindTextEditor("myedit"), bin / "myedit");
    EXPECT_EQ(FindTextEditor((bin / "myedit").string()), bin / "myedit");
    {
        TScopedEnv editor("EDITOR", "plainedit");
        EXPECT_EQ(FindTextEditor("missing-editor"), bin / "plainedit");
        TScopedEnv visual("VISUAL", "visualedit");
        EXPECT_EQ(FindTextEditor("missing-editor"), bin / "visualedit");
        EXPECT_EQ(FindTextEditor(""), bin / "visualedit");
        EXPECT_EQ(FindTextEditor("myedit"), bin / "myedit") << "the option comes first";
        // Hides the working VISUAL from above, so the search has to go on to EDITOR.
        TScopedEnv broken("VISUAL", "/no/such/program");
        EXPECT_EQ(FindTextEditor(""), bin / "plainedit");
    }
    EXPECT_EQ(FindTextEditor((FFolder / "a.txt").string()), fs::path())
        << "a file that is not executable is no editor";
}

TEST_F(DesktopPrograms, TheEditorGetsThePathAsOneArgumentWithoutAShell) {
    Fake("myedit", 0);
    Fake("xdg-open", 0);
    const fs::path odd = File("$(touch pwned) a;b.txt");
    EXPECT_EQ(OpenWithTextEditor(odd, "myedit"), 0);
    // A single recorded line equal to the path shows that the spaces, the semicolon and the $( )
    // arrived untouched.
    EXPECT_EQ(Calls("myedit", 1), (std::vector<std::vector<std::string>>{{odd.string()}}));
    EXPECT_EQ(OpenWithTextEditor(odd, ""), 0) << "no editor: the desktop opens it";
    EXPECT_EQ(Calls("xdg-open", 1), (std::vector<std::vector<std::string>>{{odd.string()}}));
    EXPECT_FALSE(fs::exists(FFolder / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopPrograms, AProgramThatCannotBeStartedReportsWhy) {
    // No fake was written, so not even xdg-open can be found, and the errno value comes back where
    // a successful start gives 0.
    EXPECT_EQ(OpenWithDesktop(File("a.txt")), ENOENT);
    EXPECT_EQ(OpenWithTextEditor(File("b.txt"), ""), ENOENT);
}

} // namespace
} // namespace morvane::platform
