// The archive writer gathers entries and writes many at a time: what it
// writes must not depend on when it writes, and a write that fails or a run
// that dies in the middle must leave an archive of whole entries.

#include "app/output/ZipAppender.h"
#include "app/output/ZipArchive.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <zip.h>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;

struct TEntry {
    std::string Name;
    std::string Comment;
    std::string Bytes;
};

/// An entry of about ASize bytes that differ from those of every other.
TEntry MakeEntry(std::size_t AIndex, std::size_t ASize) {
    std::string bytes;
    bytes.reserve(ASize);
    while (bytes.size() < ASize)
        bytes += "entry " + std::to_string(AIndex) + " line " + std::to_string(bytes.size()) + "\n";
    bytes.resize(ASize);
    return {"tree/d" + std::to_string(AIndex % 7) + "/f" + std::to_string(AIndex) + ".txt",
            "comment of " + std::to_string(AIndex), bytes};
}

std::timespec TimeOf(std::size_t AIndex) {
    return std::timespec{1'600'000'000 + static_cast<std::time_t>(AIndex) * 3,
                         static_cast<long>(AIndex * 1000)};
}

/// The entries every archive of these tests is made of: many small ones
/// (more than are gathered before a write), an empty one, one too large to
/// be gathered and a name that is not UTF-8.
std::vector<TEntry> SampleEntries() {
    std::vector<TEntry> entries;
    for (std::size_t i = 0; i < 400; ++i)
        entries.push_back(MakeEntry(i, i == 17 ? 0 : 3000 + i * 7));
    entries.insert(entries.begin() + 150, MakeEntry(1000, 3 << 20));
    entries[200].Name = "tree/caf\xE9.txt";
    return entries;
}

/// Whether libzip opens the archive and finds exactly AEntries, in this
/// order, with their bytes and comments; and the restore's reader agrees.
void ExpectArchiveHolds(const fs::path& AZip, const std::vector<TEntry>& AEntries) {
    int error = 0;
    zip_t* archive = zip_open(AZip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << "libzip error " << error;
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(AEntries.size()));
    for (std::size_t i = 0; i < AEntries.size(); ++i) {
        const char* name = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name, AEntries[i].Name) << i;
        zip_uint32_t commentSize = 0;
        const char* comment = zip_file_get_comment(archive, i, &commentSize, ZIP_FL_ENC_RAW);
        EXPECT_EQ(std::string(comment ? comment : "", commentSize), AEntries[i].Comment) << i;
    }
    zip_close(archive);
    EXPECT_EQ(std::system(("unzip -tq '" + AZip.string() + "' >/dev/null 2>&1").c_str()), 0);

    TZipReader reader;
    ASSERT_TRUE(reader.Open(AZip));
    ASSERT_EQ(reader.Entries().size(), AEntries.size());
    for (std::size_t i = 0; i < AEntries.size(); ++i) {
        std::string bytes;
        ASSERT_EQ(reader.ReadChecked(i, 8 << 20, bytes), TZipEntryFault::zefNone) << i;
        EXPECT_EQ(bytes, AEntries[i].Bytes) << i;
        ASSERT_TRUE(reader.Entries()[i].Modified) << i;
    }
}

TEST(ZipAppender, EntriesGatheredAndWrittenTogetherGiveTheArchiveOfEntriesWrittenOneByOne) {
    const TTempFolder temp;
    const std::vector<TEntry> entries = SampleEntries();

    // One entry after the other, each on disk before the next.
    TZipAppender single;
    ASSERT_EQ(single.Create(temp / "single.zip"), 0);
    std::vector<TEntry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TEntry& entry = entries[i];
        ASSERT_EQ(single.Append(entry.Name, entry.Comment, entry.Bytes, true, TimeOf(i)), 0) << i;
        kept.push_back(entry);
        if (i == 300) {
            ASSERT_EQ(single.TakeBackTo(295), 0);
            kept.resize(295);
        }
    }
    ASSERT_EQ(single.Finish(), 0);

    // The same entries gathered, flushed now and then, with the same entries
    // taken back: some of them were written, others were still waiting.
    TZipAppender gathered;
    ASSERT_EQ(gathered.Create(temp / "gathered.zip"), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TEntry& entry = entries[i];
        ASSERT_FALSE(gathered.Contains(entry.Name)) << i;
        ASSERT_EQ(gathered.Append(entry.Name, entry.Comment, entry.Bytes, i % 97 == 5, TimeOf(i)),
                  0)
            << i;
        EXPECT_TRUE(gathered.Contains(entry.Name)) << i;
        if (i % 64 == 63) {
            ASSERT_EQ(gathered.Flush(), 0);
        }
        if (i == 300) {
            ASSERT_EQ(gathered.TakeBackTo(295), 0);
            for (std::size_t gone = 295; gone <= 300; ++gone)
                EXPECT_FALSE(gathered.Contains(entries[gone].Name)) << gone;
            EXPECT_TRUE(gathered.Contains(entries[294].Name));
        }
    }
    // Taken back while waiting, then appended again: once in the archive.
    const std::size_t count = gathered.Count();
    ASSERT_EQ(gathered.Append("again", "", "first", false), 0);
    ASSERT_EQ(gathered.TakeBackTo(count), 0);
    EXPECT_FALSE(gathered.Contains("again"));
    ASSERT_EQ(gathered.Finish(), 0);

    EXPECT_EQ(TTempFolder::Read(temp / "gathered.zip"), TTempFolder::Read(temp / "single.zip"))
        << "the same bytes, however the entries were written";
    ExpectArchiveHolds(temp / "gathered.zip", kept);
}

TEST(ZipAppender, TheArchiveOfARunThatDiedWhileEntriesWaitedHoldsTheFlushedOnes) {
    const TTempFolder temp;
    const fs::path part = temp / "died.zip.part";
    const std::vector<TEntry> entries = SampleEntries();
    {
        TZipAppender appender;
        ASSERT_EQ(appender.Create(part), 0);
        for (std::size_t i = 0; i < 100; ++i)
            ASSERT_EQ(appender.Append(entries[i].Name, entries[i].Comment, entries[i].Bytes, false,
                                      TimeOf(i)),
                      0);
        ASSERT_EQ(appender.Flush(), 0);
        // Waiting when the run dies: not in the file, and no file was
        // overwritten in their trust.
        for (std::size_t i = 100; i < 110; ++i)
            ASSERT_EQ(appender.Append(entries[i].Name, entries[i].Comment, entries[i].Bytes, false,
                                      TimeOf(i)),
                      0);
    } // no Finish
    ASSERT_EQ(CompleteZip(part), 0);
    ExpectArchiveHolds(part, std::vector<TEntry>(entries.begin(), entries.begin() + 100));
}

/// Lets the process write files up to ABytes long for its lifetime: a write
/// beyond fails with EFBIG (the signal it would raise is ignored).
class TScopedFileSizeLimit {
public:
    explicit TScopedFileSizeLimit(rlim_t ABytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = ABytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
    TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST(ZipAppender, AWriteThatFailsInTheMiddleLosesOnlyTheWaitingEntriesAndFailsUntilTakenBack) {
    const TTempFolder temp;
    const fs::path zip = temp / "failed.zip";
    const std::vector<TEntry> entries = SampleEntries();
    TZipAppender appender;
    ASSERT_EQ(appender.Create(zip), 0);
    for (std::size_t i = 0; i < 50; ++i)
        ASSERT_EQ(appender.Append(entries[i].Name, entries[i].Comment, entries[i].Bytes, false,
                                  TimeOf(i)),
                  0);
    ASSERT_EQ(appender.Flush(), 0);
    const std::uint64_t flushedSize = fs::file_size(zip);
    {
        // Room for a few more entries, not for all that wait.
        const TScopedFileSizeLimit limit(flushedSize + 20'000);
        for (std::size_t i = 50; i < 60; ++i)
            ASSERT_EQ(appender.Append(entries[i].Name, entries[i].Comment, entries[i].Bytes, false,
                                      TimeOf(i)),
                      0);
        EXPECT_EQ(appender.Flush(), EFBIG);
        EXPECT_EQ(fs::file_size(zip), flushedSize) << "the part written is cut off again";
        EXPECT_EQ(appender.Count(), 50u);
        EXPECT_FALSE(appender.Contains(entries[55].Name));
        // Entries accepted before were lost: nothing more is accepted, or a
        // file could be overwritten that has no backup.
        EXPECT_EQ(appender.Append(entries[60].Name, entries[60].Comment, entries[60].Bytes, true,
                                  TimeOf(60)),
                  EFBIG);
        EXPECT_EQ(appender.Flush(), EFBIG);
    }
    EXPECT_EQ(appender.Append("tiny", "", "x", true), EFBIG) << "also once there is room again";

    // Taken back to the entries on disk, the archive goes on.
    ASSERT_EQ(appender.TakeBackTo(50), 0);
    std::vector<TEntry> kept(entries.begin(), entries.begin() + 50);
    ASSERT_EQ(
        appender.Append(entries[70].Name, entries[70].Comment, entries[70].Bytes, true, TimeOf(70)),
        0);
    kept.push_back(entries[70]);
    ASSERT_EQ(appender.Finish(), 0);
    ExpectArchiveHolds(zip, kept);
}

TEST(ZipAppender, AFailedWriteOfTheArchiveEndLeavesWholeEntriesForTheCompletion) {
    const TTempFolder temp;
    const fs::path zip = temp / "unfinished.zip";
    const std::vector<TEntry> entries = SampleEntries();
    TZipAppender appender;
    ASSERT_EQ(appender.Create(zip), 0);
    for (std::size_t i = 0; i < 20; ++i)
        ASSERT_EQ(appender.Append(entries[i].Name, entries[i].Comment, entries[i].Bytes, i < 10,
                                  TimeOf(i)),
                  0);
    std::uint64_t waiting = 0;
    for (std::size_t i = 10; i < 20; ++i) // local header, name, comment, time, data
        waiting += 30 + entries[i].Name.size() + 4 + entries[i].Comment.size() + 16 +
                   entries[i].Bytes.size();
    {
        // The waiting entries fit, their directory does not.
        const TScopedFileSizeLimit limit(fs::file_size(zip) + waiting + 10);
        EXPECT_EQ(appender.Finish(), EFBIG);
    }
    ASSERT_EQ(CompleteZip(zip), 0);
    ExpectArchiveHolds(zip, std::vector<TEntry>(entries.begin(), entries.begin() + 20));
}

} // namespace
} // namespace morvane::app::output
