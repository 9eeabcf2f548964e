/*
 * Exercises the profile store on real files and the list of recently used profiles that is kept as
 * XML. The store tests build a small folder tree in a temporary folder, call the store functions
 * on it and then check return values, messages and file contents. Overwrite conflicts are answered
 * by a scripted question object, which also records what was asked, so no dialog is involved. The
 * history tests share a fixture that supplies the folder paths and the XML file path; what is
 * remembered through one history object is read back through another.
 */
#include "app/actions/ProfileHistory.h"
#include "app/actions/ProfileStore.h"

#include "rtl/strings/PathText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using enum TProfileType;
using enum TOverwriteAnswer;
using morvane::testing::TTempFolder;

// The cancel case of the import test reads a file that was removed beforehand and expects an empty
// string, so a missing file has to read as empty here instead of throwing.
std::string ReadAll(const fs::path& APath) {
    return TTempFolder::Read(APath);
}

// Callers rely on two things: parent folders that do not exist yet are created, and existing
// content is replaced, as the import test does when it restores its targets.
void WriteFile(const fs::path& APath, std::string_view ABytes) {
    TTempFolder::WriteFile(APath, ABytes);
}

/// Answers the overwrite questions from a list and keeps what was asked.
class TScriptedQuestion final : public IOverwriteQuestion {
public:
    // Answers are used up front to back, one per question, so their order must match the order in
    // which conflicts come up.
    explicit TScriptedQuestion(std::deque<TOverwriteAnswer> AAnswers = {})
        : FAnswers(std::move(AAnswers)) {}
    TOverwriteAnswer Ask(StringView AQuestion) override {
        // Recorded before the answer is chosen, so a question counts even when the script has run
        // out.
        Asked.emplace_back(AQuestion);
        // An exhausted script cancels. This keeps front() from being called on an empty deque, and
        // a surplus question still shows up in Asked.
        if (FAnswers.empty())
            return oaCancel;
        const TOverwriteAnswer answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    std::vector<String> Asked;

private:
    std::deque<TOverwriteAnswer> FAnswers;
};

TEST(ProfileStore, ValidNamesStayInTheirFolder) {
    // "..x" is accepted because just the exact names "." and ".." are refused, not every name that
    // starts with dots.
    for (StringView name : {u"Allgemein", u"a b.c", u"\u00C4nderungen", u"..x"})
        EXPECT_TRUE(IsValidStoreName(name)) << rtl::strings::PathFromText(name);
    // The length 3 is passed explicitly for the last name; without it the view would end at the
    // embedded NUL and test the valid name "a" instead.
    for (StringView name : {StringView(u""), StringView(u"."), StringView(u".."),
                            StringView(u"a/b"), StringView(u"..\\x"), StringView(u"a\0b", 3)})
        EXPECT_FALSE(IsValidStoreName(name)) << rtl::strings::PathFromText(name);

    // The order is user folder, secondary folder, sample folder. User profiles sit in a category
    // subfolder, while the other two are looked up directly in their folder with an empty
    // category.
    const TProfileFolders folders{"/p", "/shared", "/samples"};
    EXPECT_EQ(ProfileFilePath(folders, proUser, u"Cat", u"Name"), fs::path("/p/Cat/Name.LxProfile"));
    EXPECT_EQ(ProfileFilePath(folders, proSecondary, u"", u"N"), fs::path("/shared/N.LxProfile"));
    EXPECT_EQ(ProfileFilePath(folders, proSample, u"", u"N"), fs::path("/samples/N.LxProfile"));
    EXPECT_FALSE(ProfileFilePath(folders, proUser, u"..", u"N"));
    EXPECT_FALSE(ProfileFilePath(folders, proSample, u"", u"../N"));
    // No path comes back for a kind without a store folder, nor for the secondary kind below when
    // its folder is not configured.
    EXPECT_FALSE(ProfileFilePath(folders, proParam, u"", u"N"));
    EXPECT_FALSE(ProfileFilePath({"/p", {}, "/s"}, proSecondary, u"", u"N"));
}

TEST(ProfileStore, ListingCreatesAllgemeinInAnEmptyFolder) {
    const TTempFolder temp;
    // Neither "data" nor "Profiles" exists yet, so listing has to create the whole chain of
    // folders and not just the category.
    const fs::path profiles = temp / "data" / "Profiles";
    EXPECT_EQ(ListCategories(profiles), std::vector<String>{u"Allgemein"});
    EXPECT_TRUE(fs::is_directory(profiles / "Allgemein"));

    fs::create_directory(profiles / "b");
    fs::create_directory(profiles / "C");
    WriteFile(profiles / "stray.LxProfile", "x"); // a file is no category
    // The order ignores case: compared by character code, "C" (0x43) would come before "b" (0x62).
    EXPECT_EQ(ListCategories(profiles), (std::vector<String>{u"Allgemein", u"b", u"C"}));

    WriteFile(profiles / "b" / "z.LxProfile", "1");
    WriteFile(profiles / "b" / "A.lxprofile", "2");
    WriteFile(profiles / "b" / "notes.txt", "3");
    fs::create_directory(profiles / "b" / "dir.LxProfile");
    // Four entries lie in the folder and two are listed. The extension matches in any case and is
    // cut from the name; the text file and the directory that is named like a profile are left
    // out.
    EXPECT_EQ(ListProfiles(profiles / "b"), (std::vector<String>{u"A", u"z"}));
    EXPECT_TRUE(ListProfiles(profiles / "missing").empty());
}

TEST(ProfileStore, ImportAsksBeforeOverwriting) {
    const TTempFolder temp;
    const fs::path category = temp / "Profiles" / "Allgemein";
    WriteFile(category / "a.LxProfile", "old a");
    WriteFile(category / "b.LxProfile", "old b");
    // The sources lie outside the category. "b.txt" is stored as "b.LxProfile" and therefore
    // collides with the existing b, while c has no counterpart and needs no question.
    const std::vector<fs::path> files = {temp.Write("a.LxProfile", "new a"),
                                         temp.Write("b.txt", "new b"),
                                         temp.Write("c.LxProfile", "new c")};

    struct Case {
        const char* name;
        std::deque<TOverwriteAnswer> answers;
        std::int32_t copied;
        std::string a, b, c;
        std::size_t asked;
    };
    // Files are handled in the order a, b, c. With "yes, no", a is replaced, b is kept and c is
    // copied unasked: 2 copied, 2 asked. "No to all" still copies c, since it overwrites nothing,
    // whereas "cancel" ends the import before c is reached.
    for (const Case& c : {
             Case{"yes, no", {oaYes, oaNo}, 2, "new a", "old b", "new c", 2},
             Case{"no to all", {oaNoToAll}, 1, "old a", "old b", "new c", 1},
             Case{"yes to all", {oaYesToAll}, 3, "new a", "new b", "new c", 1},
             Case{"cancel", {oaCancel}, 0, "old a", "old b", "", 1},
         }) {
        SCOPED_TRACE(c.name);
        // Each round changes the targets, so they are reset first. A leftover c would raise an
        // extra question; removing it when it does not exist is no error.
        WriteFile(category / "a.LxProfile", "old a");
        WriteFile(category / "b.LxProfile", "old b");
        fs::remove(category / "c.LxProfile");
        TScriptedQuestion question(c.answers);
        EXPECT_EQ(ImportProfileFiles(files, category, question), c.copied);
        EXPECT_EQ(ReadAll(category / "a.LxProfile"), c.a);
        EXPECT_EQ(ReadAll(category / "b.LxProfile"), c.b); // extension forced
        EXPECT_EQ(ReadAll(category / "c.LxProfile"), c.c);
        EXPECT_EQ(question.Asked.size(), c.asked);
    }
    TScriptedQuestion question({oaNo});
    ImportProfileFiles(std::span(files).first(1), category, question);
    ASSERT_EQ(question.Asked.size(), 1u);
    EXPECT_EQ(question.Asked[0], u"Das Profil \n\"a.LxProfile\"\n existiert bereits! M\u00F6chten "
                                 u"Sie dieses Profil \u00FCberschreiben?");
    EXPECT_EQ(ImportedText(2), u"2 Profile erfolgreich importiert");
}

TEST(ProfileStore, FolderImportAndExportKeepCategories) {
    const TTempFolder temp;
    const fs::path source = temp / "exchange";
    WriteFile(source / "Work" / "one.LxProfile", "1");
    WriteFile(source / "Work" / "readme.txt", "no profile");
    WriteFile(source / "Home" / "two.LxProfile", "2");
    const fs::path profiles = temp / "Profiles";
    // Nothing may collide in the calls that get this object. An unexpected question would be
    // cancelled, which lowers the counts, and would also fail the check that Asked is empty.
    TScriptedQuestion none;
    EXPECT_EQ(ImportProfileFolder(source, profiles, none), 2);
    // No "Allgemein" appears, because the import has already filled the folder with categories by
    // the time it is listed.
    EXPECT_EQ(ListCategories(profiles), (std::vector<String>{u"Home", u"Work"}));
    // A folder import picks files by extension, unlike the import of explicitly chosen files,
    // which accepts "b.txt" and renames it.
    EXPECT_FALSE(fs::exists(profiles / "Work" / "readme.txt"));

    const fs::path out = temp / "out";
    EXPECT_EQ(ExportAllCategories(profiles, out, none), 2);
    EXPECT_EQ(ReadAll(out / "Work" / "one.LxProfile"), "1");
    EXPECT_EQ(ReadAll(out / "Home" / "two.LxProfile"), "2");
    // Exporting a single category puts its files straight into the target, without the category
    // subfolder that the full export creates.
    EXPECT_EQ(ExportCategory(profiles / "Work", temp / "flat", none), 1);
    EXPECT_EQ(ReadAll(temp / "flat" / "one.LxProfile"), "1");
    EXPECT_TRUE(none.Asked.empty());

    TScriptedQuestion no({oaNo});
    // The first export meets no file of that name and leaves the scripted answer unused. The
    // second collides with the copy just made, takes the "no" and reports 0.
    EXPECT_EQ(ExportProfile(profiles / "Home" / "two.LxProfile", temp / "flat", no), 1);
    EXPECT_EQ(ExportProfile(profiles / "Home" / "two.LxProfile", temp / "flat", no), 0);
    EXPECT_EQ(no.Asked.size(), 1u);
    EXPECT_EQ(ExportedText(1), u"1 Profile erfolgreich exportiert");
}

// The steps build on each other: a refused rename must leave its source in place, because the
// following rename of the same category or profile has to succeed.
TEST(ProfileStore, ManagingCategoriesAndProfiles) {
    const TTempFolder temp;
    const fs::path profiles = temp / "Profiles";
    EXPECT_TRUE(CreateCategory(profiles, u"A").Ok);
    EXPECT_EQ(CreateCategory(profiles, u"A").Message,
              u"Es existiert bereits eine Kategorie mit diesem Namen!");
    EXPECT_FALSE(CreateCategory(profiles, u"../escape").Ok);
    EXPECT_FALSE(fs::exists(temp / "escape"));
    EXPECT_TRUE(CreateCategory(profiles, u"B").Ok);
    EXPECT_EQ(RenameCategory(profiles, u"A", u"B").Message,
              u"Es existiert bereits eine Kategorie mit diesem Namen!");
    EXPECT_TRUE(RenameCategory(profiles, u"A", u"C").Ok);

    WriteFile(profiles / "C" / "p.LxProfile", "p");
    WriteFile(profiles / "C" / "q.LxProfile", "q");
    EXPECT_TRUE(CategoryHoldsProfiles(profiles / "C"));
    EXPECT_FALSE(CategoryHoldsProfiles(profiles / "B"));
    // The refusal must come before anything is moved, as the next check expects the content of q
    // to be untouched.
    EXPECT_EQ(RenameProfile(profiles / "C", u"p", u"q").Message,
              u"Es existiert bereits ein Profil mit dem Namen:\nq");
    EXPECT_EQ(ReadAll(profiles / "C" / "q.LxProfile"), "q");
    EXPECT_TRUE(RenameProfile(profiles / "C", u"p", u"r").Ok);
    EXPECT_TRUE(MoveProfile(profiles / "C", profiles / "B", u"r").Ok);
    EXPECT_EQ(ListProfiles(profiles / "B"), std::vector<String>{u"r"});
    EXPECT_TRUE(DeleteProfile(profiles / "B", u"r").Ok);
    const TStoreResult missing = DeleteProfile(profiles / "B", u"r");
    EXPECT_FALSE(missing.Ok);
    // The comparison stops at the opening quote, so the text that follows it is left open.
    EXPECT_TRUE(missing.Message.starts_with(u"Die Datei konnte nicht gel\u00F6scht werden:\n\""));
    // C still holds q.LxProfile at this point, so a category is deleted together with its content.
    // CategoryHoldsProfiles lets a caller find that out beforehand.
    EXPECT_TRUE(DeleteCategory(profiles, u"C").Ok);
    EXPECT_FALSE(fs::exists(profiles / "C"));
    EXPECT_EQ(NewProfileName(), u"Neues Profil");
}

// googletest constructs a new fixture object for each test, so no history file or profile carries
// over from one test to the next.
class ProfileHistoryTest : public ::testing::Test {
protected:
    // Just sets paths and creates nothing; a test that needs a profile on disk has to write it
    // itself.
    void SetUp() override {
        FFolders = {FTemp / "Profiles", FTemp / "Shared", FTemp / "Samples"};
        FFile = FTemp / "data" / "RecentlyUsedProfiles.xml";
    }
    void MakeUserProfile(const std::string& ACategory, const std::string& AName) {
        WriteFile(FFolders.Profiles / ACategory / (AName + ".LxProfile"), "x");
    }
    TTempFolder FTemp;
    TProfileFolders FFolders;
    fs::path FFile;
};

TEST_F(ProfileHistoryTest, SameProfileTwiceKeepsOneEntryAtTheFront) {
    TProfileHistory history(FFile, FFolders);
    // Trace of the three calls: [one], then [two, one], then [one, two]. The repeated profile
    // moves to the front instead of being added again.
    history.Remember(proUser, u"A", u"one", false);
    history.Remember(proSample, u"", u"two", true);
    history.Remember(proUser, u"A", u"one", false);
    ASSERT_EQ(history.Count(), 2u);
    EXPECT_EQ(history[0].Name, u"one");
    // The last argument is not simply copied into the entry: the user profile was remembered with
    // false and the sample with true, yet the stored flags are the other way round.
    EXPECT_TRUE(history[0].UseSettings);
    EXPECT_FALSE(history[1].UseSettings); // samples load without settings
    EXPECT_EQ(history[1].Caption(), u"<Beispiele> - two");
    EXPECT_EQ(history[0].Caption(), u"<A> - one");

    // A profile given by its full path is not recorded, so the count stays at 2.
    history.Remember(proParam, u"", u"/tmp/x.LxProfile", true);
    EXPECT_EQ(history.Count(), 2u);
    // The history kind refers to an entry that is already listed: "two" is found, moved to the
    // front and given the new settings flag, and no third entry appears.
    history.Remember(proHistory, u"", u"two", true);
    EXPECT_EQ(history.Count(), 2u);
    EXPECT_EQ(history[0].Name, u"two");
    EXPECT_TRUE(history[0].UseSettings);
    EXPECT_EQ(history[0].ProfileType, proSample); // the entry keeps its kind
}

TEST_F(ProfileHistoryTest, KeepsTheFifteenMostRecent) {
    TProfileHistory history(FFile, FFolders);
    // Sixteen names, 0 to 15, go into a list of fifteen. "0" is the oldest and drops out, leaving
    // "15" at index 0 and "1" at index 14. None of these samples exists on disk, so remembering
    // does not depend on the file.
    for (int i = 0; i < 16; ++i)
        history.Remember(proSample, u"", rtl::strings::PathToText(std::to_string(i)), false);
    ASSERT_EQ(history.Count(), 15u);
    EXPECT_EQ(history[0].Name, u"15");
    EXPECT_EQ(history[14].Name, u"1");
}

TEST_F(ProfileHistoryTest, FileFormatAndReload) {
    MakeUserProfile("Work", "tidy");
    WriteFile(FFolders.Secondary / "team.LxProfile", "x");
    {
        // The inner scope destroys the history before the file is read, so the comparison sees the
        // final state on disk.
        TProfileHistory history(FFile, FFolders);
        history.Remember(proUser, u"Work", u"gone", false);
        history.Remember(proSample, u"", u"sample & <demo>", false);
        history.Remember(proSecondary, u"", u"team", false);
        history.Remember(proUser, u"Work", u"tidy", false);
    }
    // Newest first: "tidy" was remembered last and becomes Item0. Kinds are written by their
    // enumerator names, flags as True or False, an empty category as a self-closing element, and
    // markup characters in names are escaped.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<RecentlyUsedProfiles>\n"
        "  <Items>\n"
        "    <Item0>\n"
        "      <ProfileType>proUser</ProfileType>\n"
        "      <Category>Work</Category>\n"
        "      <Name>tidy</Name>\n"
        "      <UseSettings>True</UseSettings>\n"
        "    </Item0>\n"
        "    <Item1>\n"
        "      <ProfileType>proSecondary</ProfileType>\n"
        "      <Category />\n"
        "      <Name>team</Name>\n"
        "      <UseSettings>True</UseSettings>\n"
        "    </Item1>\n"
        "    <Item2>\n"
        "      <ProfileType>proSample</ProfileType>\n"
        "      <Category />\n"
        "      <Name>sample &amp; &lt;demo&gt;</Name>\n"
        "      <UseSettings>False</UseSettings>\n"
        "    </Item2>\n"
        "    <Item3>\n"
        "      <ProfileType>proUser</ProfileType>\n"
        "      <Category>Work</Category>\n"
        "      <Name>gone</Name>\n"
        "      <UseSettings>True</UseSettings>\n"
        "    </Item3>\n"
        "  </Items>\n"
        "</RecentlyUsedProfiles>\n";
    EXPECT_EQ(ReadAll(FFile), expected);

    // The user profile whose file is gone disappears; the sample stays.
    fs::remove(FFolders.Secondary / "team.LxProfile");
    // Of the four stored entries, "team" has just lost its file and "gone" never had one, so both
    // are dropped. The sample has no file either but is kept, and its name comes back unescaped.
    TProfileHistory reread(FFile, FFolders);
    reread.Reload();
    ASSERT_EQ(reread.Count(), 2u);
    EXPECT_EQ(reread[0].Name, u"tidy");
    EXPECT_EQ(reread[1].Name, u"sample & <demo>");
}

TEST_F(ProfileHistoryTest, DamagedFiles) {
    // Gives the entry of unknown kind a matching user profile, so that a check for the file does
    // not remove it.
    MakeUserProfile("A", "p");
    struct Case {
        const char* name;
        std::string xml;
        std::vector<String> names;
    };
    // Unreadable text yields an empty list, while a readable file keeps its usable entries: Item1
    // is read without an Item0 before it and despite the unrelated element after it. Samples are
    // kept without a file, so "../../etc/x" has to be rejected for its name alone.
    for (const Case& c : {
             Case{"not XML", "<RecentlyUsedProfiles><Items>", {}},
             Case{"empty", "", {}},
             Case{"unknown kind keeps the default", "<RecentlyUsedProfiles><Items><Item0>"
                  "<ProfileType>proNothing</ProfileType><Category>A</Category><Name>p</Name>"
                  "</Item0></Items></RecentlyUsedProfiles>", {u"p"}},
             Case{"a gap in the positions",
                  "<RecentlyUsedProfiles><Items><Item1><ProfileType>proSample</ProfileType>"
                  "<Name>s</Name></Item1><X/></Items></RecentlyUsedProfiles>", {u"s"}},
             Case{"names that leave their folder",
                  "<RecentlyUsedProfiles><Items><Item0><ProfileType>proSample</ProfileType>"
                  "<Name>../../etc/x</Name></Item0><Item1><ProfileType>proUser</ProfileType>"
                  "<Category>..</Category><Name>Profiles</Name></Item1></Items>"
                  "</RecentlyUsedProfiles>", {}},
         }) {
        SCOPED_TRACE(c.name);
        WriteFile(FFile, c.xml);
        // A new object per round ensures that the names come from this file and not from the round
        // before.
        TProfileHistory history(FFile, FFolders);
        history.Reload();
        std::vector<String> names;
        for (std::size_t i = 0; i < history.Count(); ++i)
            names.push_back(history[i].Name);
        EXPECT_EQ(names, c.names);
    }
    // A missing file must behave like an empty one: Reload returns normally and the list has no
    // entries.
    fs::remove(FFile);
    TProfileHistory missing(FFile, FFolders);
    missing.Reload();
    EXPECT_EQ(missing.Count(), 0u);
}

} // namespace
} // namespace morvane::app::actions
