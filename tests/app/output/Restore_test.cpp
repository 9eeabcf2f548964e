// Restoring a backup archive: entries whose data are not what the archive
// records, paths that lead through symbolic links now, last write times,
// and archives of runs in the same second.

#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "app/shared/Translation.h"

#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;

// Checks restoring on real files: a test writes files, gets an archive of them from TBackup or
// from WriteCraftedArchive, changes what is on the disk, and has TRestorer put the files back. The
// fixture keeps one restorer for its Backups folder; RestoreNewest lists the archives, reads the
// entries of the first and restores them, in that order. The tests then compare the files with
// what they should hold and look up the outcome of each path with InfoOf. The last two tests do
// without the fixture and check archive names and failure texts.
rtl::strings::TDateTime At(StringView AText) {
    return *rtl::strings::DateTimeFromText(AText);
}

// Uses zlib's CRC-32, the same checksum that ZIP headers hold. The length is narrowed to uInt,
// which is enough for the 100,000 bytes of the largest test data.
std::uint32_t CrcOf(std::string_view ABytes) {
    return static_cast<std::uint32_t>(::crc32(0L, reinterpret_cast<const Bytef*>(ABytes.data()),
                                              static_cast<uInt>(ABytes.size())));
}

/// One stored entry of a hand-made archive, for the path it records. The
/// overrides put other facts in its headers than its data have.
struct TCraftedEntry {
    fs::path Path;
    // Written in full whatever the sizes below claim.
    std::string Data;
    std::optional<std::uint32_t> Crc;       ///< in both headers
    // Without a value the true length of Data is used. LocalSize, if given, wins over it in the
    // local header.
    std::optional<std::uint32_t> Size;      ///< in both headers
    std::optional<std::uint32_t> LocalSize; ///< in the local header only
};

// Builds binary records by chained calls, each one appending to FData.
class TBytes {
public:
    TBytes& U16(std::uint32_t AValue) { return Put(AValue, 2); }
    TBytes& U32(std::uint32_t AValue) { return Put(AValue, 4); }
    TBytes& Text(std::string_view AText) {
        FData += AText;
        return *this;
    }
    std::string FData;

private:
    // Appends the lowest byte first, as ZIP wants its numbers: 0x0800 as two bytes becomes 00 08.
    // Bits above ACount bytes are dropped without notice, so a U16 value must stay below 65,536.
    TBytes& Put(std::uint32_t AValue, int ACount) {
        for (int i = 0; i < ACount; ++i)
            FData.push_back(static_cast<char>((AValue >> (8 * i)) & 0xFF));
        return *this;
    }
};

/// A ZIP archive of stored entries (MS-DOS time 1980-01-01 00:00), written
/// by hand so that its headers can say what the data are not.
void WriteCraftedArchive(const fs::path& AFile, const std::vector<TCraftedEntry>& AEntries) {
    // Entries and directory records grow side by side in one loop, because the file needs all
    // entries first and the directory after them.
    TBytes local;
    TBytes central;
    for (const TCraftedEntry& entry : AEntries) {
        // Name and comment come from the backup code's own functions, so the crafted entries
        // follow its naming and differ only in the facts a test overrides.
        const std::string name = BackupEntryName(entry.Path);
        const std::string comment = BackupEntryComment(entry.Path);
        const std::uint32_t crc = entry.Crc.value_or(CrcOf(entry.Data));
        const std::uint32_t size =
            entry.Size.value_or(static_cast<std::uint32_t>(entry.Data.size()));
        const std::uint32_t localSize = entry.LocalSize.value_or(size);
        // Taken before this entry is appended, so it is where its local header starts: 0 for the
        // first entry.
        const auto offset = static_cast<std::uint32_t>(local.FData.size());
        // The method is 0 for stored data, and the date 0x21 is 1 * 32 + 1: January the 1st, with
        // 0 years after 1980.
        local.U32(0x04034b50).U16(20).U16(0x800).U16(0).U16(0).U16(0x21);
        // Stored data are as long packed as unpacked, so the same size is written twice.
        local.U32(crc).U32(localSize).U32(localSize).U16(name.size()).U16(0);
        local.Text(name).Text(entry.Data);
        central.U32(0x02014b50).U16(0x031E).U16(20).U16(0x800).U16(0).U16(0).U16(0x21);
        // This takes size, not localSize: with LocalSize given, the directory keeps the right size
        // and only the local header differs.
        central.U32(crc).U32(size).U32(size).U16(name.size()).U16(0).U16(comment.size());
        central.U16(0).U16(0).U32(0).U32(offset).Text(name).Text(comment);
    }
    TBytes end;
    end.U32(0x06054b50).U16(0).U16(0).U16(AEntries.size()).U16(AEntries.size());
    // The directory follows the last entry directly, so the length of all entries is also its
    // offset.
    end.U32(central.FData.size()).U32(local.FData.size()).U16(0);
    TTempFolder::WriteFile(AFile, local.FData + central.FData + end.FData);
}

// Uses lstat, so for a symbolic link this is the time of the link itself. If the call fails, the
// test is marked as failed and a zero time is returned.
struct timespec ModifiedOf(const fs::path& APath) {
    struct stat st {};
    EXPECT_EQ(::lstat(APath.c_str(), &st), 0) << APath;
    return st.st_mtim;
}

// Sets the access time along with the last write time. A failed ASSERT only leaves this function;
// the calling test is marked as failed but goes on.
void SetModified(const fs::path& APath, std::time_t ASeconds, long ANanoseconds) {
    const struct timespec times[2] = {{ASeconds, ANanoseconds}, {ASeconds, ANanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, APath.c_str(), times, 0), 0);
}

// Each test gets a fresh temporary folder, an empty archive folder in it and a restorer that has
// read nothing yet.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        FFolder = FTemp / "Backups";
        fs::create_directories(FFolder);
    }

    /// Backs the files up in one run of the given second.
    fs::path Backup(StringView AWhen, std::initializer_list<fs::path> AFiles) {
        // The run's second is given by the test instead of the clock, so archive names can be
        // foretold.
        TBackup backup(FFolder, At(AWhen));
        for (const fs::path& file : AFiles)
            EXPECT_TRUE(backup.Add(file)) << file;
        EXPECT_TRUE(backup.Close());
        // The name the backup really chose: it carries a number such as -2 if the second was
        // already used.
        return backup.ZipFileName();
    }

    /// Restores every file of the newest archive.
    TRestoreResult RestoreNewest() {
        // The order matters: the list has to be read before index 0 can mean its first archive,
        // and the contained files have to be read before there is anything to restore.
        FRestorer.ReadAvailableBackups();
        // An EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_GE(FRestorer.GetBackupCount(), 1);
        FRestorer.ReadContainedFiles(0);
        return FRestorer.RestoreFileList();
    }

    // Needs a list filled by RestoreNewest. A path that is not listed fails the test and yields an
    // empty record, which is static so that the returned reference stays valid.
    const TRestoreInfo& InfoOf(const fs::path& APath) const {
        for (const TRestoreInfo& info : FRestorer.RestoreList)
            if (info.FullPath == APath)
                return info;
        ADD_FAILURE() << "not listed: " << APath;
        static const TRestoreInfo none;
        return none;
    }

    TTempFolder FTemp;
    fs::path FFolder;
    // Members are initialised in the order they are declared, so FTemp has to stay above this one.
    // The path is spelled out again because FFolder is still empty here and gets its value only in
    // SetUp.
    TRestorer FRestorer{FTemp / "Backups"};
};

// --- Entries whose data are not what the archive says --------------------------

struct TDamagedEntryCase {
    const char* Name;
    TCraftedEntry Entry; ///< its path is filled in by the test
    TRestoreFailure Expected;
};

// Each kind of damage is put in one archive twice, over an existing file and in a folder that does
// not exist, with a sound entry before and after. This shows both that nothing of a bad entry
// reaches the disk and that it does not stop the others.
TEST_F(RestoreTest, DamagedEntriesAreRefusedAndTheOthersRestored) {
    const std::string large(100'000, 'L');
    const std::string five = large.substr(0, 5);
    // The values of an entry are path, data, CRC-32, size and local size; empty braces leave the
    // true value. In the second case both headers say 5 bytes while 100,000 follow; in the last
    // one the directory says 100,000 and only the local header says 5.
    const TDamagedEntryCase cases[] = {
        {"wrong CRC-32",
         {{}, "the data", CrcOf("other data"), {}, {}},
         TRestoreFailure::rfEntryCrcMismatch},
        // The headers claim 5 of the 100,000 bytes: with the CRC-32 of all
        // of them, and with the CRC-32 of the five they claim.
        {"claims fewer bytes, CRC of all",
         {{}, large, CrcOf(large), 5, {}},
         TRestoreFailure::rfEntrySizeMismatch},
        {"claims fewer bytes, CRC of those claimed",
         {{}, large, CrcOf(five), 5, {}},
         TRestoreFailure::rfEntrySizeMismatch},
        {"claims more bytes than it has",
         {{}, five, CrcOf(large), 100'000, {}},
         TRestoreFailure::rfEntrySizeMismatch},
        {"local header disagrees with the directory",
         {{}, large, {}, {}, 5},
         TRestoreFailure::rfEntryHeaderMismatch},
    };
    for (const TDamagedEntryCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const fs::path before = FTemp / "x" / "before.txt";
        const fs::path bad = FTemp / "x" / "bad.txt";
        const fs::path after = FTemp / "x" / "after.txt";
        const fs::path unborn = FTemp / "x" / "new" / "bad.txt";
        // Sets the files back for each case, since the case before has restored two of them.
        for (const fs::path& file : {before, bad, after})
            TTempFolder::WriteFile(file, "current");
        fs::remove_all(FTemp / "x" / "new");
        TCraftedEntry damaged = test.Entry;
        damaged.Path = bad;
        TCraftedEntry damagedInNewFolder = test.Entry;
        damagedInNewFolder.Path = unborn;
        // Each case writes to the same name, so the folder holds just this one archive.
        WriteCraftedArchive(FFolder / "20210315T142530.zip",
                            {{before, "restored before", {}, {}, {}},
                             damaged,
                             damagedInNewFolder,
                             {after, "restored after", {}, {}, {}}});

        // One refused entry is enough for the whole run to count as failed, even though the other
        // files are restored.
        EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrFailed);
        EXPECT_EQ(TTempFolder::Read(bad), "current");
        EXPECT_FALSE(fs::exists(unborn.parent_path())) << "checked before its folder is made";
        EXPECT_EQ(TTempFolder::Read(before), "restored before");
        EXPECT_EQ(TTempFolder::Read(after), "restored after");
        for (const fs::path& path : {bad, unborn}) {
            EXPECT_EQ(InfoOf(path).State, TRestoreState::rstFailed);
            EXPECT_EQ(InfoOf(path).Failure, test.Expected);
            EXPECT_FALSE(InfoOf(path).GetFailureAsString().empty());
        }
        EXPECT_EQ(InfoOf(after).State, TRestoreState::rstRestored);
    }
}

TEST_F(RestoreTest, AWholeCraftedEntryIsRestored) {
    // The fixture's own archives are sound: the refusals above are the
    // faults they were given, not the way they are written.
    const fs::path file = FTemp / "x" / "a.txt";
    TTempFolder::WriteFile(file, "current");
    WriteCraftedArchive(FFolder / "20210315T142530.zip",
                        {{file, std::string(100'000, 'L'), {}, {}, {}}});
    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(TTempFolder::Read(file), std::string(100'000, 'L'));
}

// --- Symbolic links on the recorded path ---------------------------------------

TEST_F(RestoreTest, AFolderOfThePathThatIsALinkNowIsNotFollowed) {
    // Either folder of x/sub/a.txt is replaced by a link to a folder that
    // holds a file of the same name (itself reached through a link).
    for (const char* replaced : {"x/sub", "x"}) {
        SCOPED_TRACE(replaced);
        // Clears what the round before has left. For a symbolic link remove_all deletes the link
        // and not the folder it leads to.
        fs::remove_all(FTemp / "x");
        fs::remove_all(FTemp / "elsewhere");
        fs::remove_all(FTemp / "victim.txt");
        // An archive left from the first round would occupy this second, and the new one would be
        // numbered.
        for (const auto& archive : fs::directory_iterator(FFolder))
            fs::remove(archive.path());
        const fs::path file = FTemp / "x" / "sub" / "a.txt";
        const fs::path kept = FTemp / "x2.txt";
        TTempFolder::WriteFile(file, "backed up");
        TTempFolder::WriteFile(kept, "backed up too");
        Backup(u"20210315T142530", {file, kept});
        // This file has no link on its path; its edit makes visible that it is still restored.
        TTempFolder::WriteFile(kept, "edited");

        const fs::path swapped = FTemp / replaced;
        // Frees the path for the link: the whole of x in one round, only its folder sub in the
        // other.
        fs::rename(swapped, FTemp / "moved-away");
        fs::remove_all(FTemp / "moved-away");
        const fs::path elsewhere = FTemp / "elsewhere";
        // The folder sub is made in both rounds, so the count of entries at the end is the same
        // for both.
        fs::create_directories(elsewhere / "sub");
        TTempFolder::WriteFile(FTemp / "victim.txt", "victim");
        // The place that the recorded path x/sub/a.txt would reach through the link. With x
        // replaced it is elsewhere/sub/a.txt, with x/sub replaced it is elsewhere/a.txt.
        const fs::path inElsewhere =
            fs::path(replaced) == "x" ? elsewhere / "sub" / "a.txt" : elsewhere / "a.txt";
        // Shows either way of going wrong: writing through this link would change the victim, and
        // replacing it would leave a plain file here.
        fs::create_symlink(FTemp / "victim.txt", inElsewhere);
        if (fs::path(replaced) == "x")
            fs::create_symlink(elsewhere, swapped);
        else {
            fs::create_directories(swapped.parent_path());
            fs::create_symlink(elsewhere, swapped);
        }

        EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrFailed);
        EXPECT_EQ(TTempFolder::Read(FTemp / "victim.txt"), "victim");
        EXPECT_TRUE(fs::is_symlink(inElsewhere));
        EXPECT_TRUE(fs::is_symlink(swapped));
        EXPECT_EQ(InfoOf(file).State, TRestoreState::rstFailed);
        EXPECT_EQ(InfoOf(file).Failure, TRestoreFailure::rfLinkInPath);
        // The place reported is the link itself and not the file below it, so the user learns
        // which folder to look at.
        EXPECT_EQ(InfoOf(file).FailedAt, swapped);
        EXPECT_NE(rtl::strings::ToUtf8(InfoOf(file).GetFailureAsString()).find(swapped.string()),
                  std::string::npos);
        // Nothing new anywhere the link leads.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(elsewhere))
            ++entries;
        EXPECT_EQ(entries, 2u); // the folder sub and the link to the victim
        EXPECT_EQ(TTempFolder::Read(kept), "backed up too");
    }
}

// Here the last part of the path is the link, while its folders are real. That is a reason of its
// own, rfTargetIsLink, apart from rfLinkInPath.
TEST_F(RestoreTest, AFileThatIsALinkNowIsNotWritten) {
    const fs::path file = FTemp / "x" / "a.txt";
    TTempFolder::WriteFile(file, "backed up");
    Backup(u"20210315T142530", {file});
    fs::remove(file);
    TTempFolder::WriteFile(FTemp / "victim.txt", "victim");
    fs::create_symlink(FTemp / "victim.txt", file);

    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrFailed);
    EXPECT_EQ(TTempFolder::Read(FTemp / "victim.txt"), "victim");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(InfoOf(file).Failure, TRestoreFailure::rfTargetIsLink);
}

TEST_F(RestoreTest, AFileBackedUpThroughALinkIsRecordedAndRestoredAtItsRealPath) {
    const fs::path real = FTemp / "real" / "a.txt";
    TTempFolder::WriteFile(real, "backed up");
    fs::create_directory_symlink(FTemp / "real", FTemp / "via");
    fs::create_symlink(real, FTemp / "real" / "link.txt");
    // The first path goes through a linked folder and the second is a link itself, yet both end at
    // real/a.txt. Adding the file a second time must still succeed, as Backup expects it of each
    // path.
    Backup(u"20210315T142530", {FTemp / "via" / "a.txt", FTemp / "real" / "link.txt"});
    TTempFolder::WriteFile(real, "edited");

    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrSuccess);
    ASSERT_EQ(FRestorer.GetFileCount(), 1) << "one file, whatever the path it was reached by";
    EXPECT_EQ(FRestorer.GetRestoreInfo(0).FullPath, real);
    EXPECT_EQ(TTempFolder::Read(real), "backed up");
    EXPECT_TRUE(fs::is_symlink(FTemp / "real" / "link.txt"));
}

// --- Last write times ----------------------------------------------------------

TEST_F(RestoreTest, RestoredFilesGetTheLastWriteTimeTheyWereBackedUpWith) {
    const fs::path changed = FTemp / "x" / "changed.txt";
    const fs::path deleted = FTemp / "x" / "sub" / "deleted.txt";
    TTempFolder::WriteFile(changed, "old");
    TTempFolder::WriteFile(deleted, "old too");
    // Set after writing, which would change the time, and before the backup, which records it.
    // MS-DOS times go in steps of two seconds, so neither 123,456,789 ns nor 5 ns would survive in
    // them.
    SetModified(changed, 1'600'000'000, 123'456'789);
    SetModified(deleted, 1'234'567'890, 5);
    Backup(u"20210315T142530", {changed, deleted});
    TTempFolder::WriteFile(changed, "new");
    // Takes the folder away as well, so restoring has to make it again before the file and its
    // time can be set.
    fs::remove_all(FTemp / "x" / "sub");

    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(ModifiedOf(changed).tv_sec, 1'600'000'000);
    EXPECT_EQ(ModifiedOf(changed).tv_nsec, 123'456'789);
    EXPECT_EQ(ModifiedOf(deleted).tv_sec, 1'234'567'890);
    EXPECT_EQ(ModifiedOf(deleted).tv_nsec, 5);
}

TEST_F(RestoreTest, AnEntryWithoutTheExactTimeGetsItsMsDosTime) {
    // Archives by other writers carry only the MS-DOS time (local time):
    // the crafted one says 1980-01-01 00:00.
    const fs::path file = FTemp / "x" / "a.txt";
    TTempFolder::WriteFile(file, "current");
    WriteCraftedArchive(FFolder / "20210315T142530.zip", {{file, "restored", {}, {}, {}}});
    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrSuccess);
    // The year counts from 1900, so 80 is 1980, and the month left at 0 is January. With tm_isdst
    // at -1 mktime finds out itself whether summer time applied; the expected seconds thus follow
    // the time zone of the machine.
    std::tm local{};
    local.tm_year = 80;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    EXPECT_EQ(ModifiedOf(file).tv_sec, std::mktime(&local));
}

// --- One archive per run -------------------------------------------------------

TEST_F(RestoreTest, TwoRunsInOneSecondGetTwoArchivesAndTheSecondUndoesOnlyItself) {
    const fs::path file = FTemp / "x" / "a.txt";
    const fs::path other = FTemp / "x" / "b.txt";
    TTempFolder::WriteFile(file, "original");
    TTempFolder::WriteFile(other, "original b");
    // Holds both files with their original texts.
    const fs::path first = Backup(u"20210315T142530", {file, other});
    TTempFolder::WriteFile(file, "first run");
    TTempFolder::WriteFile(other, "first run b");
    // Holds only a.txt, as the first run left it. The text "second run" is written afterwards and
    // is in neither archive.
    const fs::path second = Backup(u"20210315T142530", {file});
    TTempFolder::WriteFile(file, "second run");
    EXPECT_EQ(first.filename(), "20210315T142530.zip");
    EXPECT_EQ(second.filename(), "20210315T142530-2.zip");

    FRestorer.ReadAvailableBackups();
    ASSERT_EQ(FRestorer.GetBackupCount(), 2);
    EXPECT_EQ(FRestorer.BackupList[0].FullPath, second) << "the later run is listed first";
    // The archive's date in the program's language; the second run of that
    // second keeps its number.
    using rtl::TLanguageType;
    EXPECT_EQ(FRestorer.BackupList[0].GetReadableDT(TLanguageType::lngDe),
              u"15.03.2021 14:25:30 (2)");
    EXPECT_EQ(FRestorer.BackupList[1].GetReadableDT(TLanguageType::lngDe), u"15.03.2021 14:25:30");
    EXPECT_EQ(FRestorer.BackupList[1].GetReadableDT(TLanguageType::lngEn), u"2021-03-15 14:25:30");
    // Reads the lists anew and restores from index 0, the archive numbered -2.
    EXPECT_EQ(RestoreNewest(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(TTempFolder::Read(file), "first run");
    // Not in the second archive, so it stays as it was; "original b" here would mean that the
    // first archive had been used.
    EXPECT_EQ(TTempFolder::Read(other), "first run b");
}

TEST(BackupNames, RunsOfOneSecondAreNamedListedAndLimitedInTheirOrder) {
    // Numbers from 2 to 9999 are accepted.
    for (const char* name :
         {"20210315T142530-2.zip", "20210315T142530-10.zip", "20210315T142530-9999.zip"})
        EXPECT_TRUE(IsBackupFileName(name)) << name;
    // The first run of a second has no number, so -1 is no valid name, and neither are leading
    // zeros, five digits or another separator.
    for (const char* name :
         {"20210315T142530-1.zip", "20210315T142530-02.zip", "20210315T142530-.zip",
          "20210315T142530-x.zip", "20210315T142530-10000.zip", "20210315T142530_2.zip",
          "20210315T142530--2.zip"})
        EXPECT_FALSE(IsBackupFileName(name)) << name;
    // A name without a number counts as run 1, which places it before -2.
    EXPECT_EQ(BackupRunNumber("20210315T142530.zip"), 1);
    EXPECT_EQ(BackupRunNumber("20210315T142530-12.zip"), 12);
    EXPECT_EQ(BackupDateTime("20210315T142530-12.zip"), BackupDateTime("20210315T142530.zip"));

    const TTempFolder temp;
    // In name order "-10" < "-2" < ".zip" and "T142529-3" < "T142530":
    // the runs' order is another.
    for (const char* name : {"20210315T142530-10.zip", "20210315T142530-2.zip",
                             "20210315T142530.zip", "20210315T142531.zip", "20210315T142529-3.zip"})
        TTempFolder::WriteFile(temp / name, "");
    // Reduces paths to file names, so that the expected lists need not know the temporary folder.
    const auto names = [](const std::vector<fs::path>& APaths) {
        std::vector<std::string> result;
        for (const fs::path& path : APaths)
            result.push_back(path.filename().string());
        return result;
    };
    // Of the five archives the newest two are kept, 142531 and 142530-10. The other three are
    // returned with the oldest first, and run 2 comes after the one without a number.
    EXPECT_EQ(names(TBackupLimiter::BackupsToDelete(temp.Path(), 2)),
              (std::vector<std::string>{"20210315T142529-3.zip", "20210315T142530.zip",
                                        "20210315T142530-2.zip"}));
    TRestorer restorer(temp.Path());
    restorer.ReadAvailableBackups();
    std::vector<fs::path> listed;
    for (const TBackupInfo& info : restorer.BackupList)
        listed.push_back(info.FullPath);
    // The restorer lists the same runs the other way round, the newest first, comparing 10 and 2
    // as numbers.
    EXPECT_EQ(names(listed),
              (std::vector<std::string>{"20210315T142531.zip", "20210315T142530-10.zip",
                                        "20210315T142530-2.zip", "20210315T142530.zip",
                                        "20210315T142529-3.zip"}));
}

TEST(RestoreFailureTexts, EveryReasonIsTranslatedAndCarriesItsPlaceAndTheSystemsWords) {
    // The shared table and not a local one, because GetFailureAsString takes no table and follows
    // the language set here.
    settings::TTranslation& table = settings::Translation();
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    struct Case {
        TRestoreFailure Failure;
        const char* English; ///< a part of the English text
    };
    const Case cases[] = {
        {TRestoreFailure::rfUnsafePath, "not where its entry belongs"},
        {TRestoreFailure::rfUnsupportedEntry, "compressed or encrypted"},
        {TRestoreFailure::rfEntryTooLarge, "larger than any backed-up file"},
        {TRestoreFailure::rfEntryHeaderMismatch, "header disagrees"},
        {TRestoreFailure::rfEntrySizeMismatch, "recorded size"},
        {TRestoreFailure::rfEntryCrcMismatch, "CRC-32"},
        {TRestoreFailure::rfArchiveUnreadable, "archive could not be read"},
        {TRestoreFailure::rfLinkInPath, "symbolic link at /x/sub"},
        {TRestoreFailure::rfNotAFolderInPath, "not a folder at /x/sub"},
        {TRestoreFailure::rfTargetIsLink, "symbolic link now"},
        {TRestoreFailure::rfWriteFailed, "could not be written: No space left on device"},
        {TRestoreFailure::rfTimeNotSet, "could not be set: No space left on device"},
    };
    // One record serves all cases: place and error stay set, and each text uses what it needs.
    // ENOSPC is what gives the system's words "No space left on device".
    TRestoreInfo info;
    info.FailedAt = "/x/sub";
    info.Error = ENOSPC;
    for (const Case& c : cases) {
        info.Failure = c.Failure;
        table.SetLanguage(settings::TLanguageType::lngDe);
        const std::string german = rtl::strings::ToUtf8(info.GetFailureAsString());
        table.SetLanguage(settings::TLanguageType::lngEn);
        const std::string english = rtl::strings::ToUtf8(info.GetFailureAsString());
        EXPECT_NE(english.find(c.English), std::string::npos) << english;
        // A text without a translation would come out the same in both languages.
        EXPECT_NE(german, english) << "no English text for \"" << german << "\"";
        // A placeholder left in the text would mean that the place or the system's words were not
        // filled in.
        EXPECT_EQ(english.find("%s"), std::string::npos) << english;
    }
    // The table outlives this test, so it is set to German and given an empty translation for the
    // tests that follow.
    table.SetLanguage(settings::TLanguageType::lngDe);
    EXPECT_TRUE(table.LoadFromText("<Translation/>"));
}

} // namespace
} // namespace morvane::app::output
