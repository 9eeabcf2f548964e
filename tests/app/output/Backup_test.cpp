/*
 * Exercises the whole life of a backup: naming entries, writing an archive, completing one whose
 * run was cut short, restoring files and moving surplus archives to the trash. TBackup collects
 * files and shows the archive under its final name only after closing; TRestorer then lists the
 * archives of the folder, reads the entries of one and writes the checked files back. Some
 * archives are also verified with unzip and Python, or crafted through libzip, so that a mistake
 * shared by the program's own writer and reader still shows. Those tests need both tools
 * installed.
 */
#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "app/output/ZipAppender.h"
#include "app/output/ZipArchive.h"

#include "platform/Trash.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "support/EndedProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;

std::string ReadAll(const fs::path& APath) {
    return TTempFolder::Read(APath);
}

void WriteFile(const fs::path& APath, std::string_view ABytes) {
    TTempFolder::WriteFile(APath, ABytes);
}

// The parsed value is dereferenced unchecked, so the text must be a valid time such as
// 20210315T142530.
rtl::strings::TDateTime At(StringView AText) {
    return *rtl::strings::DateTimeFromText(AText);
}

/// Runs a command line (test-controlled paths only); its exit status.
int RunCommand(const std::string& ACommand) {
    // The value is the wait status of the shell, not the plain exit code, so callers compare it
    // with 0 only. A tool that is not installed gives a nonzero value too, and its message is lost
    // with the rest of the output.
    return std::system((ACommand + " >/dev/null 2>&1").c_str());
}

/// An archive written by hand, for entries the program would never write.
void WriteCraftedArchive(const fs::path& AFile,
                         const std::vector<std::pair<std::string, std::string>>& ANamesAndComments) {
    int error = 0;
    zip_t* archive = zip_open(AFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, comment] : ANamesAndComments) {
        // libzip reads this buffer only in zip_close, so the bytes must outlive the loop body. The
        // length 7 leaves out the terminating zero, and the final 0 keeps libzip from freeing
        // memory it does not own.
        static const char kBytes[] = "crafted";
        zip_source_t* source = zip_source_buffer(archive, kBytes, 7, 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // On success the archive has taken over the source, which therefore must not be freed
        // here.
        ASSERT_GE(index, 0);
        zip_file_set_comment(archive, static_cast<zip_uint64_t>(index), comment.data(),
                             static_cast<zip_uint16_t>(comment.size()), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(Backup, NamesAndComments) {
    // An entry name is the absolute path without its leading slash. The comment keeps the path
    // whole, which gives the restorer a second statement of where the file belongs.
    EXPECT_EQ(BackupEntryName("/home/a/x.txt"), "home/a/x.txt");
    EXPECT_EQ(BackupEntryName("/x"), "x");
    const std::string comment = BackupEntryComment("/home/\xC3\xA4/x.txt");
    // The path is encoded as its 14 UTF-8 bytes, the umlaut taking two. That makes 20 Base64
    // characters, the last one padding because 14 is not a multiple of 3.
    EXPECT_EQ(comment, "L2hvbWUvw6QveC50eHQ=");
    EXPECT_EQ(PathOfBackupComment(comment), fs::path("/home/\xC3\xA4/x.txt"));
    // A path longer than 57 bytes gives more than 76 characters: CR LF.
    const fs::path longPath = "/" + std::string(100, 'a');
    // 101 bytes become 136 characters, more than one line of 76 holds, so the decoder below must
    // also accept the line break.
    EXPECT_NE(BackupEntryComment(longPath).find("\r\n"), std::string::npos);
    EXPECT_EQ(PathOfBackupComment(BackupEntryComment(longPath)), longPath);
    EXPECT_FALSE(PathOfBackupComment("not base64!"));

    // The extension does not matter, only the time stamp before it, and it may be absent.
    for (const char* name : {"20210315T142530.zip", "20210315T142530", "20210315T142530.bak"})
        EXPECT_TRUE(IsBackupFileName(name)) << name;
    // In turn: seconds missing, no time at all, a wrong separator, a letter among the digits, and
    // one digit too many.
    for (const char* name : {"20210315T1425.zip", "notes.zip", "20210315X142530.zip",
                             "2021031aT142530.zip", "20210315T1425301.zip"})
        EXPECT_FALSE(IsBackupFileName(name)) << name;
}

// Declared ahead of its definition because the next test already uses it.
void ExpectReadableArchive(const TTempFolder& ATemp, const fs::path& AZip,
                           const std::vector<std::pair<std::string, std::string>>& AEntries);

TEST(Backup, OneArchivePerRunWithStoredEntries) {
    const TTempFolder temp;
    const fs::path a = temp / "src" / "a.txt";
    // The space and the umlaut check that such names survive the archive; they are also why paths
    // are quoted in the command lines.
    const fs::path b = temp / "src" / "sub" / "b \xC3\xA4.txt";
    WriteFile(a, "alpha\r\n");
    WriteFile(b, std::string(70'000, 'b'));
    const fs::path folder = temp / "data" / "Backups";

    TBackup backup(folder, At(u"20210315T142530"));
    ASSERT_EQ(backup.Status(), TBackup::kPrepared);
    EXPECT_EQ(backup.ZipFileName(), folder / "20210315T142530.zip");
    // The constructor only prepares the folder and the name; the first Add opens the archive.
    ASSERT_TRUE(backup.Add(a));
    EXPECT_EQ(backup.Status(), TBackup::kOpen);
    // Saved at once, before the file is overwritten.
    WriteFile(a, "overwritten");
    ASSERT_TRUE(backup.Add(b));
    EXPECT_FALSE(fs::exists(backup.ZipFileName())) << "a ZIP file under its name once closed";
    ASSERT_TRUE(backup.Close());
    EXPECT_EQ(backup.ZipFileName(), folder / "20210315T142530.zip");

    // A second run in the same second gets an archive of its own, holding
    // the file as that run found it.
    TBackup second(folder, At(u"20210315T142530"));
    ASSERT_TRUE(second.Add(a));
    // A file that cannot be read makes Add fail without spoiling the archive: closing still
    // succeeds, and the entry added before is the only one in it.
    EXPECT_FALSE(second.Add(temp / "src" / "missing.txt"));
    ASSERT_TRUE(second.Close());
    EXPECT_EQ(second.ZipFileName(), folder / "20210315T142530-2.zip");
    // Exactly two files means that neither run left a part file behind after closing.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    ExpectReadableArchive(temp, second.ZipFileName(), {{BackupEntryName(a), "overwritten"}});

    const std::string zip = backup.ZipFileName().string();
    EXPECT_EQ(RunCommand("unzip -tq '" + zip + "'"), 0);
    // Checks the order of the entries, that they are stored uncompressed, that the comment decodes
    // to the entry name with its slash back, and that CR LF comes through unchanged.
    const std::string check =
        "import base64, sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "infos = z.infolist()\n"
        "assert [i.filename for i in infos] == [sys.argv[2], sys.argv[3]], infos\n"
        "assert all(i.compress_type == zipfile.ZIP_STORED for i in infos)\n"
        "assert base64.b64decode(infos[0].comment).decode() == '/' + sys.argv[2]\n"
        "assert z.read(infos[0]) == b'alpha\\r\\n'\n";
    const fs::path script = temp.Write("check.py", check);
    EXPECT_EQ(RunCommand("python3 '" + script.string() + "' '" + zip + "' '" + BackupEntryName(a) +
                  "' '" + BackupEntryName(b) + "'"),
              0);
}

/// Whether Info-ZIP and Python's zipfile accept the archive, and Python
/// finds exactly the entries AEntries (name, bytes), in this order.
void ExpectReadableArchive(const TTempFolder& ATemp, const fs::path& AZip,
                           const std::vector<std::pair<std::string, std::string>>& AEntries) {
    // Two independent readers are asked, since one may tolerate what the other rejects.
    EXPECT_EQ(RunCommand("unzip -tq '" + AZip.string() + "'"), 0);
    // The script takes the expected entries as alternating arguments: every even position is a
    // name and every odd one its bytes. The lists are compared whole, so an extra, missing or
    // reordered entry fails as well.
    const fs::path script = ATemp.Write("check.py", "import sys, zipfile\n"
                                                    "z = zipfile.ZipFile(sys.argv[1])\n"
                                                    "assert z.testzip() is None\n"
                                                    "pairs = sys.argv[2:]\n"
                                                    "assert z.namelist() == pairs[0::2], z.namelist()\n"
                                                    "for n, b in zip(pairs[0::2], pairs[1::2]):\n"
                                                    "    assert z.read(n) == b.encode(), n\n");
    std::string command = "python3 '" + script.string() + "' '" + AZip.string() + "'";
    // The arguments stand in single quotes, so neither names nor bytes may contain one.
    for (const auto& [name, bytes] : AEntries)
        command += " '" + name + "' '" + bytes + "'";
    EXPECT_EQ(RunCommand(command), 0);
}

TEST(Backup, TheArchiveOfAnInterruptedRunIsCompletedByTheNextRunAndCanBeRestored) {
    const TTempFolder temp;
    const fs::path folder = temp / "Backups";
    fs::create_directories(folder);
    const fs::path a = temp / "src" / "a.txt";
    const fs::path b = temp / "src" / "b.txt";
    const pid_t ended = morvane::testing::PidOfAnEndedProcess();
    ASSERT_GT(ended, 0);
    // A part file carries the final name, the process id of its writer and the ending .part. The
    // id is what tells an abandoned archive from one still being written, so it must belong to a
    // process that has ended.
    const fs::path part = folder / ("20210315T142530.zip." + std::to_string(ended) + ".part");
    {
        // The block destroys the appender without finishing the archive, which leaves the entries
        // on disk but no directory after them.
        TZipAppender interrupted;
        ASSERT_EQ(interrupted.Create(part), 0);
        // An unusual write time with a nanosecond part, so that the check at the end cannot pass
        // by chance or with whole seconds only.
        ASSERT_EQ(interrupted.Append(BackupEntryName(a), BackupEntryComment(a), "old a", true,
                                     timespec{1'500'000'000, 42}),
                  0);
        ASSERT_EQ(interrupted.Append(BackupEntryName(b), BackupEntryComment(b), "old b"), 0);
    } // killed: no directory
    // The run died while appending a third entry: half a header.
    std::ofstream(part, std::ios::binary | std::ios::app) << std::string("PK\x03\x04\x14", 5);
    // A run still going is left alone.
    const fs::path running = folder / ("20210315T142531.zip." + std::to_string(::getpid()) + ".part");
    // This name holds the id of the test process itself, which is alive, so the archive counts as
    // still being written.
    WriteFile(running, "entries being written");

    // Constructing the next backup is enough to complete the abandoned archive; nothing is added
    // to it here.
    const TBackup next(folder, At(u"20210315T150000"));
    EXPECT_FALSE(fs::exists(part));
    const fs::path completed = folder / "20210315T142530.zip";
    ASSERT_TRUE(fs::exists(completed));
    // The two whole entries are kept and the half header after them is dropped.
    ExpectReadableArchive(temp, completed,
                          {{BackupEntryName(a), "old a"}, {BackupEntryName(b), "old b"}});
    EXPECT_EQ(ReadAll(running), "entries being written");

    TRestorer restorer(folder);
    restorer.ReadAvailableBackups();
    // The part file of the running backup is not offered for restoring.
    ASSERT_EQ(restorer.GetBackupCount(), 1);
    restorer.ReadContainedFiles(0);
    ASSERT_EQ(restorer.RestoreList.size(), 2u);
    // The test never created a.txt, b.txt or their folder, so both the contents read below and the
    // folder can only come from the restore.
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(ReadAll(a), "old a");
    EXPECT_EQ(ReadAll(b), "old b");
    // The last write time recorded in the entry survives the completion.
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1'500'000'000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 42);
}

TEST(Backup, EntriesAddedUnflushedCanBeTakenBackAndTheFilesBackedUpAgain) {
    const TTempFolder temp;
    const fs::path a = temp / "src" / "a.txt";
    const fs::path b = temp / "src" / "b.txt";
    const fs::path c = temp / "src" / "c.txt";
    WriteFile(a, "old a");
    WriteFile(b, "old b");
    WriteFile(c, "old c");
    TBackup backup(temp / "Backups", At(u"20210315T142530"));
    EXPECT_FALSE(backup.CanTakeBack()) << "nothing is open yet";
    ASSERT_TRUE(backup.Add(a));
    ASSERT_TRUE(backup.CanTakeBack());
    // One entry, that of a.txt, stands at this point; the count serves as the mark to return to.
    const std::size_t kept = backup.EntryCount();
    // With false the entry is not flushed at once. The Flush below covers both files, and entries
    // can still be taken back after it.
    ASSERT_TRUE(backup.Add(b, false));
    ASSERT_TRUE(backup.Add(c, false));
    ASSERT_TRUE(backup.Flush());
    EXPECT_EQ(backup.EntryCount(), kept + 2);

    // b and c were not overwritten after all; b changed before it was read
    // again, and its new bytes are what the archive must hold.
    ASSERT_TRUE(backup.TakeBackTo(kept));
    EXPECT_EQ(backup.EntryCount(), kept);
    WriteFile(b, "new b");
    ASSERT_TRUE(backup.Add(b));
    ASSERT_TRUE(backup.Close());
    // c.txt is gone from the archive and b.txt is there once, with its new bytes, so nothing of
    // the withdrawn entries may remain.
    ExpectReadableArchive(temp, backup.ZipFileName(),
                          {{BackupEntryName(a), "old a"}, {BackupEntryName(b), "new b"}});

    TBackup empty(temp / "Backups", At(u"20210315T142531"));
    ASSERT_TRUE(empty.Add(a, false));
    // Going back to 0 leaves an open archive without entries. Closing it still succeeds but leaves
    // no file under its name.
    ASSERT_TRUE(empty.TakeBackTo(0));
    EXPECT_FALSE(empty.BackedUpAny()) << "no archive is named for a run that backed up nothing";
    ASSERT_TRUE(empty.Close());
    EXPECT_FALSE(fs::exists(empty.ZipFileName()));
}

TEST(ZipAppender, ManyEntriesGetTheLargeArchiveDirectory) {
    // More entries than the classic directory can count: written by an
    // independent writer as an interrupted archive, then completed.
    const TTempFolder temp;
    const fs::path zip = temp / "many.zip";
    // The script writes only local headers and data, one entry after another, with no directory at
    // the end. 70000 entries exceed the 65535 that the 16-bit counter of the classic directory can
    // hold, so completing the file needs the Zip64 form.
    const fs::path script = temp.Write("write.py", "import struct, sys, zlib\n"
                                                   "with open(sys.argv[1], 'wb') as f:\n"
                                                   "    for i in range(70000):\n"
                                                   "        name = ('e%05d' % i).encode()\n"
                                                   "        data = b'old '\n"
                                                   "        f.write(struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0x800, 0, 0, 0x21,\n"
                                                   "                zlib.crc32(data), len(data), len(data), len(name), 0))\n"
                                                   "        f.write(name + data)\n");
    ASSERT_EQ(RunCommand("python3 '" + script.string() + "' '" + zip.string() + "'"), 0);
    ASSERT_EQ(CompleteZip(zip), 0);
    // Entry e65536 lies just past the 16-bit range, so a count or index cut to 16 bits would miss
    // it or find another.
    const fs::path check = temp.Write("check.py", "import sys, zipfile\n"
                                                  "z = zipfile.ZipFile(sys.argv[1])\n"
                                                  "names = z.namelist()\n"
                                                  "assert len(names) == 70000, len(names)\n"
                                                  "assert names[69999] == 'e69999'\n"
                                                  "assert z.read('e65536') == b'old '\n");
    EXPECT_EQ(RunCommand("python3 '" + check.string() + "' '" + zip.string() + "'"), 0);
    EXPECT_EQ(RunCommand("unzip -tq '" + zip.string() + "'"), 0);

    // The restore's reader finds the entries through the large directory.
    TZipReader reader;
    ASSERT_TRUE(reader.Open(zip));
    ASSERT_EQ(reader.Entries().size(), 70000u);
    // The same entry is looked up by name in the program's own reader, and its four bytes must
    // match what the script wrote.
    const std::optional<std::size_t> index = reader.Find("e65536");
    ASSERT_TRUE(index);
    std::string bytes;
    EXPECT_EQ(reader.ReadChecked(*index, 100, bytes), TZipEntryFault::zefNone);
    EXPECT_EQ(bytes, "old ");
}

TEST(Backup, NamesThatAreNotUtf8AreStoredUnmarkedAndRestoredByteForByte) {
    const TTempFolder temp;
    // The first name has bytes that never occur in UTF-8, the second a lone Latin-1 byte in its
    // folder, the third an encoded surrogate, which strict UTF-8 forbids. The last is valid and
    // must carry the mark, so leaving every name unmarked fails too.
    const std::vector<fs::path> files = {temp / "src" / "\xFF\xFE.txt",
                                         temp / "src" / "caf\xE9" / "in.txt",
                                         temp / "src" / "\xED\xB2\x80",
                                         temp / "src" / "b \xC3\xA4.txt"};
    for (const fs::path& file : files)
        WriteFile(file, "old " + file.filename().string());
    const fs::path folder = temp / "Backups";
    TBackup backup(folder, At(u"20210315T142530"));
    for (const fs::path& file : files)
        ASSERT_TRUE(backup.Add(file)) << file;
    ASSERT_TRUE(backup.Close());

    // A reader that takes the UTF-8 mark at its word (Python's) reads every
    // name as the bytes it was stored with.
    const fs::path script = temp.Write(
        "check.py", "import sys, zipfile\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "assert z.testzip() is None\n"
                    "for i, want in zip(z.infolist(), sys.argv[2:]):\n"
                    "    utf8 = bool(i.flag_bits & 0x800)\n"
                    "    got = i.filename.encode('utf-8' if utf8 else 'cp437')\n"
                    "    assert got == want.encode('utf-8', 'surrogateescape'), (got, want)\n"
                    "    try:\n"
                    "        want.encode('utf-8')\n"
                    "        assert utf8, want\n"
                    "    except UnicodeEncodeError:\n"
                    "        assert not utf8, want\n");
    // Python receives undecodable argument bytes as lone surrogates, so surrogateescape gives the
    // original bytes back while a strict encode fails, which is how the script knows which names
    // must be unmarked. Unmarked names are read as cp437, and encoding them that way again returns
    // the stored bytes.
    std::string command = "python3 '" + script.string() + "' '" + backup.ZipFileName().string() + "'";
    for (const fs::path& file : files)
        command += " '" + BackupEntryName(file) + "'";
    EXPECT_EQ(RunCommand(command), 0);

    for (const fs::path& file : files)
        WriteFile(file, "edited");
    // With the folder gone, the restore has to create it again under the same invalid bytes.
    fs::remove_all(temp / "src" / "caf\xE9");
    TRestorer restorer(folder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    ASSERT_EQ(restorer.GetFileCount(), 4);
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrSuccess);
    for (const fs::path& file : files)
        EXPECT_EQ(ReadAll(file), "old " + file.filename().string()) << file;
}

TEST(Backup, FolderThatCannotBeCreated) {
    const TTempFolder temp;
    // A plain file stands where the parent folder should be, so creating the folder fails whatever
    // rights the test runs with.
    const fs::path file = temp.Write("plain", "x");
    TBackup backup(file / "Backups", At(u"20210315T142530"));
    EXPECT_EQ(backup.Status(), TBackup::kNotPrepared);
    // The failure is kept in the status, and Add refuses instead of trying again.
    EXPECT_FALSE(backup.Add(file));
}

class RestorerTest : public ::testing::Test {
protected:
    // Each test starts with an empty backup folder of its own, which already exists because
    // several tests write archives into it directly.
    void SetUp() override {
        FFolder = FTemp / "Backups";
        fs::create_directories(FFolder);
    }
    TTempFolder FTemp;
    fs::path FFolder;
};

TEST_F(RestorerTest, ListsBackupsNewestFirst) {
    for (const char* name : {"20210315T142530.zip", "20220101T000000.zip", "20210315T1425.zip",
                             "notes.zip", "20200101T000000.zip"})
        WriteFile(FFolder / name, "");
    // The name fits and would be the newest, but it is a folder and must not be listed.
    fs::create_directory(FFolder / "20230101T000000.zip");
    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    std::vector<std::string> names;
    // The files are empty, so this list can rest on names and file type only; contents are read
    // later, for one chosen backup.
    for (const TBackupInfo& info : restorer.BackupList)
        names.push_back(info.FullPath.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"20220101T000000.zip", "20210315T142530.zip",
                                               "20200101T000000.zip"}));
    EXPECT_FALSE(restorer.GetBackupInfo(0).GetReadableDT(rtl::TLanguageType::lngDe).empty());
    EXPECT_EQ(restorer.BackupIndex, 0);

    // A backup folder that does not exist gives an empty list rather than an error.
    TRestorer missing(FTemp / "none");
    missing.ReadAvailableBackups();
    EXPECT_EQ(missing.GetBackupCount(), 0);
}

TEST_F(RestorerTest, RestoresDeletedFilesIntoTheirFolders) {
    const fs::path a = FTemp / "x" / "a.txt";
    // Compared by bytes, the capital D of Deep would sort before a.txt. Ignoring case puts it
    // between a.txt and e.txt, which the three positions below check.
    const fs::path b = FTemp / "x" / "Deep" / "B.txt";
    const fs::path c = FTemp / "x" / "e.txt";
    WriteFile(a, "old a");
    WriteFile(b, "old b");
    WriteFile(c, "old c");
    TBackup backup(FFolder, At(u"20210315T142530"));
    ASSERT_TRUE(backup.Add(a) && backup.Add(b) && backup.Add(c));
    ASSERT_TRUE(backup.Close());
    fs::remove_all(FTemp / "x" / "Deep");
    WriteFile(a, "new a");
    WriteFile(c, "new c");

    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    ASSERT_EQ(restorer.GetFileCount(), 3);
    EXPECT_EQ(restorer.GetRestoreInfo(0).FullPath, a);
    EXPECT_EQ(restorer.GetRestoreInfo(1).FullPath, b); // without regard to case
    EXPECT_EQ(restorer.GetRestoreInfo(2).FullPath, c);
    // An entry that is not checked is skipped: its file keeps the new contents and its state stays
    // ready.
    restorer.GetRestoreInfo(2).Checked = false;

    std::vector<std::int32_t> progress;
    int started = 0;
    int finished = 0;
    restorer.OnRestoringStarted = [&] { ++started; };
    restorer.OnRestoreProgress = [&](std::int32_t APercent) { progress.push_back(APercent); };
    restorer.OnRestoringFinished = [&] { ++finished; };
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(ReadAll(a), "old a");
    EXPECT_EQ(ReadAll(b), "old b");
    EXPECT_EQ(ReadAll(c), "new c");
    // Progress counts only the checked files: after the first of two it is 50, after the second
    // 100.
    EXPECT_EQ(progress, (std::vector<std::int32_t>{50, 100}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(restorer.GetRestoreInfo(0).State, TRestoreState::rstRestored);
    EXPECT_EQ(restorer.GetRestoreInfo(2).State, TRestoreState::rstReady);
    EXPECT_EQ(restorer.GetRestoreInfo(0).GetStateAsString(), u"Wiederhergestellt");
}

TEST_F(RestorerTest, CancelKeepsWhatWasRestored) {
    const fs::path a = FTemp / "x" / "a.txt";
    const fs::path b = FTemp / "x" / "b.txt";
    WriteFile(a, "old a");
    WriteFile(b, "old b");
    TBackup backup(FFolder, At(u"20210315T142530"));
    ASSERT_TRUE(backup.Add(a) && backup.Add(b) && backup.Close());
    WriteFile(a, "new a");
    WriteFile(b, "new b");

    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    // Cancel is called from within the progress report that follows the first file, so a.txt is
    // already written and b.txt has not been started.
    restorer.OnRestoreProgress = [&](std::int32_t) { restorer.Cancel(); };
    const TRestoreResult result = restorer.RestoreFileList();
    EXPECT_EQ(result, TRestoreResult::rsrCancelled);
    EXPECT_EQ(TRestorer::GetRestoreResultAsString(result), u"Wiederherstellung abgebrochen");
    EXPECT_EQ(ReadAll(a), "old a");
    EXPECT_EQ(ReadAll(b), "new b");
}

TEST_F(RestorerTest, CraftedEntriesAreNeverWrittenElsewhere) {
    const fs::path target = FTemp / "victim.txt";
    WriteFile(target, "untouched");
    const std::string victim = target.string();
    // The path runs through a folder x that does not exist and back out to the victim, so it
    // reaches the same file only once the dots are resolved.
    const std::string escape = (FTemp / "x" / ".." / "victim.txt").string();
    WriteCraftedArchive(
        FFolder / "20210315T142530.zip",
        {// the comment names another place than the entry
         {"tmp/elsewhere.txt", rtl::strings::EncodeBase64(victim)},
         // the comment climbs out with ".."
         {BackupEntryName(escape), rtl::strings::EncodeBase64(escape)},
         // a relative path
         {"rel/x.txt", rtl::strings::EncodeBase64("rel/x.txt")}});

    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    // All three entries are listed; the refusal comes when restoring, not when reading.
    ASSERT_EQ(restorer.GetFileCount(), 3);
    const TRestoreResult result = restorer.RestoreFileList();
    EXPECT_EQ(ReadAll(target), "untouched");
    // Not even the folder on the way to a refused path may be created.
    EXPECT_FALSE(fs::exists(FTemp / "x"));
    // The entry whose comment names another place has no entry of that name:
    // it stays ready; the ".." entry exists and fails.
    EXPECT_EQ(result, TRestoreResult::rsrFailed);
    for (const TRestoreInfo& info : restorer.RestoreList)
        EXPECT_NE(info.State, TRestoreState::rstRestored) << info.FullPath;
}

TEST_F(RestorerTest, AnEntryLargerThanAnyBackedUpFileIsNotUnpacked) {
    // 41 MiB of zeros deflate to a few kilobytes: a crafted archive could
    // claim gigabytes the same way.
    const fs::path target = FTemp / "x" / "big.txt";
    WriteFile(target, "current");
    int error = 0;
    zip_t* archive =
        zip_open((FFolder / "20210315T142530.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // One byte over the limit, the smallest size that has to be refused. The string must live
    // until zip_close, which is when libzip reads it.
    const std::string zeros(rtl::strings::kMaxFileSize + 1, '\0');
    zip_source_t* source = zip_source_buffer(archive, zeros.data(), zeros.size(), 0);
    const zip_int64_t index =
        zip_file_add(archive, BackupEntryName(target).c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    const std::string comment = BackupEntryComment(target);
    zip_file_set_comment(archive, static_cast<zip_uint64_t>(index), comment.data(),
                         static_cast<zip_uint16_t>(comment.size()), 0);
    ASSERT_EQ(zip_close(archive), 0);
    // Confirms that the archive really is small, so the refusal cannot come from the size of the
    // ZIP file and must come from that of the entry.
    ASSERT_LT(fs::file_size(FFolder / "20210315T142530.zip"), 1'000'000u);

    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    ASSERT_EQ(restorer.GetFileCount(), 1);
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrFailed);
    EXPECT_EQ(restorer.GetRestoreInfo(0).State, TRestoreState::rstFailed);
    // The failure has to come before the target is opened for writing, or the current contents
    // would be lost.
    EXPECT_EQ(ReadAll(target), "current");
}

TEST_F(RestorerTest, DamagedArchive) {
    // The name is valid and the first bytes look like an entry, but no directory follows. Reading
    // yields no files, and a restore with nothing to do reports no changes instead of a failure.
    WriteFile(FFolder / "20210315T142530.zip", "PK\x03\x04 not really a zip");
    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    EXPECT_EQ(restorer.GetFileCount(), 0);
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrNoChanges);
}

TEST_F(RestorerTest, LimiterDeletesTheOldestToTheTrash) {
    // Moves the desktop trash into the temporary folder for the length of this test, so the
    // archives never reach that of the user.
    const TScopedEnv trashHome("XDG_DATA_HOME", (FTemp / "xdg").c_str());
    for (int day = 1; day <= 22; ++day) {
        char name[32];
        std::snprintf(name, sizeof name, "202101%02dT120000.zip", day);
        WriteFile(FFolder / name, "x");
    }
    // 22 archives with 20 allowed leave a surplus of 2, named oldest first.
    const auto proposed = TBackupLimiter::BackupsToDelete(FFolder, 20);
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0].filename(), "20210101T120000.zip");
    EXPECT_EQ(proposed[1].filename(), "20210102T120000.zip");
    EXPECT_EQ(TBackupLimiter::ConfirmationText(proposed),
              u"Sie haben die automatische L\u00F6schung von Sicherungen aktiviert. Sollen die "
              u"folgenden Sicherungen wirklich gel\u00F6scht werden: \n\n" +
                  rtl::strings::PathToText(proposed[0]) + u"\n" +
                  rtl::strings::PathToText(proposed[1]));

    std::vector<String> asked;
    // Stands for a user who refuses, and records each question so that the test can tell not
    // asking from asking in vain.
    const auto no = [&](StringView AText) {
        asked.emplace_back(AText);
        return false;
    };
    const auto fail = [](StringView) { FAIL() << "no error expected"; };
    // The limit is switched off, so the surplus of two is left alone and nobody is asked.
    EXPECT_EQ(TBackupLimiter::Run(FFolder, false, 20, false, false, no, fail), 0);
    EXPECT_EQ(TBackupLimiter::Run(FFolder, true, 20, true, true, no, fail), 0);
    EXPECT_TRUE(asked.empty()); // command-line mode: nothing asked, nothing deleted
    // Now the question is put once for both archives together, and the refusal leaves the count of
    // deleted ones at 0.
    EXPECT_EQ(TBackupLimiter::Run(FFolder, true, 20, true, false, no, fail), 0);
    EXPECT_EQ(asked.size(), 1u);
    // Without confirmation the command-line mode deletes as well, and the result is the number of
    // archives moved. The callback that refuses is not consulted.
    EXPECT_EQ(TBackupLimiter::Run(FFolder, true, 20, false, true, no, fail), 2);
    EXPECT_FALSE(fs::exists(proposed[0]));
    const fs::path trash = platform::HomeTrashFolder();
    EXPECT_TRUE(fs::exists(trash / "files" / "20210101T120000.zip"));
    const std::string info = ReadAll(trash / "info" / "20210101T120000.zip.trashinfo");
    // The info file records the original full path, which is what a desktop needs to put the
    // archive back.
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + proposed[0].string() + "\nDeletionDate="))
        << info;
    // Exactly 20 are left, and reaching the limit is not exceeding it.
    EXPECT_EQ(TBackupLimiter::BackupsToDelete(FFolder, 20).size(), 0u);

    // A restorer deletes one archive the same way; a second of the same name
    // gets another name in the trash.
    WriteFile(FFolder / "20210101T120000.zip", "again");
    TRestorer restorer(FFolder);
    restorer.ReadAvailableBackups();
    const auto count = restorer.GetBackupCount();
    // The list runs from newest to oldest, so the last index is the archive of 1 January just
    // written again. The 20 kept ones and this one make 21, so index 20 is deleted, and the entry
    // leaves the list together with the file.
    EXPECT_TRUE(restorer.DeleteBackup(count - 1));
    EXPECT_EQ(restorer.GetBackupCount(), count - 1);
    // The first archive of that name is still in the trash, so the second gets .1 appended and
    // neither overwrites the other.
    EXPECT_EQ(ReadAll(trash / "files" / "20210101T120000.zip.1"), "again");
}

} // namespace
} // namespace morvane::app::output
