#include "app/cli/BackupCommands.h"

#include "app/cli/ExitCodes.h"
#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "app/settings/DataFolder.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <zip.h>

namespace morvane::app::cli {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;

/// A data folder of its own, with a folder of files to back up.
class BackupCommandsTest : public ::testing::Test {
protected:
    // Declared first because the two members below are initialised from its path. Members are
    // destroyed in reverse order, so the folder also outlasts the environment setting that points
    // into it.
    TTempFolder FTemp;
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FTemp.Path() / "data").c_str()};
    fs::path FFiles = FTemp.Path() / "files";

    // AName may contain a folder, as in "sub/b.txt". FFiles is not created anywhere in the
    // fixture, so WriteFile is relied on to make the folders that are needed.
    fs::path File(std::string_view AName, std::string_view ABytes) const {
        const fs::path path = FFiles / AName;
        TTempFolder::WriteFile(path, ABytes);
        return path;
    }

    /// An archive of the backup folder named after AWhen, holding AFiles.
    static fs::path Backup(StringView AWhen, std::initializer_list<fs::path> AFiles) {
        // The conversion result is dereferenced without a test, so AWhen has to be a valid date
        // such as 20261214T101500. It also becomes the name of the archive.
        output::TBackup backup(settings::BackupsFolderPath(),
                               *rtl::strings::DateTimeFromText(AWhen));
        for (const fs::path& file : AFiles)
            EXPECT_TRUE(backup.Add(file));
        // The archive is closed before its name is handed out, so that the commands meet a
        // finished file.
        EXPECT_TRUE(backup.Close());
        return backup.ZipFileName();
    }
};

TEST_F(BackupCommandsTest, ListsTheArchivesNewestFirstWithTheirDates) {
    std::ostringstream empty, none;
    EXPECT_EQ(ListBackups(empty, none), kExitOk);
    EXPECT_EQ(empty.str(), "");
    EXPECT_EQ(none.str(), "morvane: keine Sicherungen in " + settings::BackupsFolderPath().string() + "\n");

    const fs::path a = File("a.txt", "a");
    const fs::path older = Backup(u"20261213T090000", {a});
    const fs::path newer = Backup(u"20261214T101500", {a});
    TTempFolder::WriteFile(settings::BackupsFolderPath() / "notes.zip", "no backup");

    std::ostringstream out, err;
    EXPECT_EQ(ListBackups(out, err), kExitOk);
    EXPECT_EQ(out.str(), "20261214T101500  2026-12-14 10:15:00\n"
                         "20261213T090000  2026-12-13 09:00:00\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(BackupCommandsTest, RestoresChangedAndDeletedFiles) {
    const fs::path changed = File("a.txt", "first\n");
    const fs::path deleted = File("sub/b.txt", "second\n");
    Backup(u"20261214T101500", {changed, deleted});
    TTempFolder::WriteFile(changed, "edited\n");
    // Removes the folder as well as the file, so restoring has to create it again.
    fs::remove_all(FFiles / "sub");

    std::ostringstream out, err;
    // The name is accepted with its ending here and without it in the next test.
    EXPECT_EQ(RestoreBackup(u"20261214T101500.zip", out, err), kExitOk);
    EXPECT_EQ(TTempFolder::Read(changed), "first\n");
    EXPECT_EQ(TTempFolder::Read(deleted), "second\n");
    // One line for each file in the order of archiving, then the summary. On success all of it
    // goes to the normal output.
    EXPECT_EQ(out.str(), "Wiederhergestellt: " + changed.string() + "\nWiederhergestellt: " +
                             deleted.string() + "\nWiederherstellung erfolgreich\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(BackupCommandsTest, AFailedFileGivesExitCodeThreeAndTheOthersAreRestored) {
    const fs::path blocked = File("sub/a.txt", "first\n");
    const fs::path restorable = File("b.txt", "second\n");
    Backup(u"20261214T101500", {blocked, restorable});
    // The folder of the first file is now a file: it cannot be written back.
    fs::remove_all(FFiles / "sub");
    TTempFolder::WriteFile(FFiles / "sub", "in the way");
    TTempFolder::WriteFile(restorable, "edited\n");

    std::ostringstream out, err;
    EXPECT_EQ(RestoreBackup(u"20261214T101500", out, err), kExitFilesFailed);
    EXPECT_EQ(TTempFolder::Read(restorable), "second\n");
    EXPECT_EQ(TTempFolder::Read(FFiles / "sub"), "in the way");
    EXPECT_NE(
        out.str().find("Wiederherstellung fehlgeschlagen (der Pfad führt jetzt durch etwas, das "
                       "kein Ordner ist, bei " +
                       (FFiles / "sub").string() + "): " + blocked.string() + "\n"),
        std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Wiederhergestellt: " + restorable.string() + "\n"),
              std::string::npos);
    EXPECT_EQ(err.str(), "Wiederherstellung fehlgeschlagen\n");
}

TEST_F(BackupCommandsTest, ADamagedEntryIsNamedAndGivesExitCodeThree) {
    const fs::path damaged = File("a.txt", "first\n");
    const fs::path sound = File("b.txt", "second\n");
    const fs::path archive = Backup(u"20261214T101500", {damaged, sound});
    TTempFolder::WriteFile(damaged, "edited\n");
    TTempFolder::WriteFile(sound, "edited\n");
    // One byte of a.txt's data changed in the archive: "first" -> "firsT".
    std::string bytes = TTempFolder::Read(archive);
    const std::size_t at = bytes.find("first\n");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = 'T';
    TTempFolder::WriteFile(archive, bytes);

    std::ostringstream out, err;
    EXPECT_EQ(RestoreBackup(u"20261214T101500", out, err), kExitFilesFailed);
    EXPECT_EQ(TTempFolder::Read(damaged), "edited\n");
    EXPECT_EQ(TTempFolder::Read(sound), "second\n");
    EXPECT_NE(out.str().find("Wiederherstellung fehlgeschlagen (ihr Eintrag im Archiv ist "
                             "beschädigt: die Daten passen nicht zur verzeichneten CRC-32): " +
                             damaged.string() + "\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(err.str(), "Wiederherstellung fehlgeschlagen\n");
}

TEST_F(BackupCommandsTest, TheSecondRunOfASecondIsListedAndRestoredByItsName) {
    const fs::path file = File("a.txt", "original\n");
    const fs::path first = Backup(u"20261214T101500", {file});
    TTempFolder::WriteFile(file, "first run\n");
    const fs::path second = Backup(u"20261214T101500", {file});
    TTempFolder::WriteFile(file, "second run\n");
    ASSERT_EQ(second.stem().string(), "20261214T101500-2");

    std::ostringstream listed, none;
    EXPECT_EQ(ListBackups(listed, none), kExitOk);
    EXPECT_EQ(listed.str(), "20261214T101500-2  2026-12-14 10:15:00 (Lauf 2)\n"
                            "20261214T101500  2026-12-14 10:15:00\n");

    std::ostringstream out, err;
    EXPECT_EQ(RestoreBackup(u"20261214T101500-2.zip", out, err), kExitOk) << err.str();
    EXPECT_EQ(TTempFolder::Read(file), "first run\n");
    EXPECT_TRUE(fs::exists(first));
}

TEST_F(BackupCommandsTest, AFileWithoutDataInTheArchiveIsNotCountedAsRestored) {
    const fs::path missing = FFiles / "gone.txt";
    // libzip does not create folders, and no TBackup has made this one yet.
    fs::create_directories(settings::BackupsFolderPath());
    const fs::path archivePath = settings::BackupsFolderPath() / "20261214T101500.zip";
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // The last argument of 0 tells libzip not to free the buffer, which is a string literal here.
    zip_source_t* source = zip_source_buffer(archive, "x", 1, 0);
    const zip_int64_t index = zip_file_add(archive, "other/name.txt", source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    // The comment of an entry carries the original path. Here it names gone.txt while the data is
    // stored under other/name.txt, so the file is listed in the archive but its data cannot be
    // found.
    const std::string comment = output::BackupEntryComment(missing);
    zip_file_set_comment(archive, static_cast<zip_uint64_t>(index), comment.data(),
                         static_cast<zip_uint16_t>(comment.size()), 0);
    // libzip writes the archive only on closing, so this has to come before the restore.
    ASSERT_EQ(zip_close(archive), 0);

    std::ostringstream out, err;
    EXPECT_EQ(RestoreBackup(u"20261214T101500", out, err), kExitFilesFailed);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_NE(out.str().find(missing.string()), std::string::npos) << out.str();
}

TEST_F(BackupCommandsTest, UnknownAndCraftedNamesAreRefused) {
    const fs::path file = File("a.txt", "first\n");
    // A valid archive just outside the backup folder: a name must not reach it.
    const fs::path outside = Backup(u"20261214T101500", {file});
    // The archive now really exists at the place that "../20261214T101500" leads to. That name
    // must therefore be refused for its form and not just because nothing is found.
    fs::rename(outside, FTemp.Path() / "data" / outside.filename());
    TTempFolder::WriteFile(file, "edited\n");

    // The first name is well formed and fails only because its archive was moved away. The others
    // break the form through separators, a doubled ending, a wrong letter or one digit too few or
    // too many characters.
    for (const String name :
         {u"20261214T101500", u"../20261214T101500", u"..", u"20261214T101500/..", u"/etc/passwd",
          u"", u"20261214T10150", u"x20261214T101500", u"20261214X101500",
          u"20261214T101500.zip.zip", u"..\\20261214T101500"}) {
        SCOPED_TRACE(rtl::strings::ToUtf8(name));
        std::ostringstream out, err;
        EXPECT_EQ(RestoreBackup(name, out, err), kExitInvalidCommandLine);
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_EQ(TTempFolder::Read(file), "edited\n");
}

TEST(BackupName, Form) {
    EXPECT_TRUE(IsBackupName(u"20261214T101500"));
    EXPECT_TRUE(IsBackupName(u"20261214T101500.zip"));
    EXPECT_TRUE(IsBackupName(u"20261214T101500-2"));
    EXPECT_TRUE(IsBackupName(u"20261214T101500-2.zip"));
    EXPECT_FALSE(IsBackupName(u"20261214T101500-1"));
    EXPECT_FALSE(IsBackupName(u"20261214T101500-2/.."));
    EXPECT_FALSE(IsBackupName(u"20261214T101500.txt"));
    EXPECT_FALSE(IsBackupName(u"./20261214T101500"));
    EXPECT_FALSE(IsBackupName(u"2026121\u0664T101500"));
}

} // namespace
} // namespace morvane::app::cli
