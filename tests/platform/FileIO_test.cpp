/*
 * Runs the file readers and the fact queries on real files in a temporary folder, on a FIFO and on
 * system paths, checking both the returned code and what was delivered. The calls return 0 or an
 * errno value. ReadFileBytes and ReadFileHead replace the content of the caller's string, which is
 * why some tests put "stale" into it first. ReadFileChunks instead hands pieces to a callback
 * whose result decides whether reading goes on.
 */
#include "platform/FileIO.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace morvane::platform {
namespace {

using morvane::testing::TTempFolder;

TEST(FileIO, ReadsWholeFilesAndHeads) {
    TTempFolder folder;
    const std::string content(200'000, 'x');
    // The different ending makes a lost tail visible in the 200,003 bytes.
    const auto path = folder.Write("big", content + "end");
    std::string bytes = "stale";
    EXPECT_EQ(ReadFileBytes(path, bytes), 0);
    EXPECT_EQ(bytes, content + "end");
    EXPECT_EQ(ReadFileHead(path, 4, bytes), 0);
    EXPECT_EQ(bytes, "xxxx");
    // A head longer than the file is no error: the two bytes there are the result.
    EXPECT_EQ(ReadFileHead(folder.Write("short", "ab"), 4, bytes), 0);
    EXPECT_EQ(bytes, "ab");
    EXPECT_EQ(ReadFileBytes(folder.Write("empty", ""), bytes), 0);
    EXPECT_TRUE(bytes.empty());
}

TEST(FileIO, ReadErrorsGiveErrnoAndNoBytes) {
    TTempFolder folder;
    std::string bytes = "stale";
    EXPECT_EQ(ReadFileBytes(folder / "missing", bytes), ENOENT);
    EXPECT_TRUE(bytes.empty());
    bytes = "stale";
    // On Linux a folder can be opened for reading, so a successful open alone must not count as
    // success.
    EXPECT_EQ(ReadFileBytes(folder.Path(), bytes), EISDIR);
    EXPECT_TRUE(bytes.empty());
}

TEST(FileIO, FifosAndDevicesAreRefusedUnread) {
    // Reading a FIFO waits for its writer, /dev/zero never ends: each reader
    // refuses both. The test holds the FIFO open itself with bytes in it, so
    // that a reader that did read would take them instead of waiting.
    TTempFolder folder;
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening for both reading and writing does not wait for another process on Linux, and it lets
    // the test put bytes in and later look for them through the same descriptor.
    const int held = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::write(held, "abc", 3), 3);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero")}) {
        std::string bytes = "stale";
        // The bounded read comes first and ends the test on failure, since a ReadFileBytes that
        // accepted /dev/zero would never return.
        ASSERT_EQ(ReadFileHead(path, 3, bytes), EINVAL) << path;
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(ReadFileBytes(path, bytes), EINVAL) << path;
        EXPECT_EQ(ReadFileChunks(path, 4, [](std::string_view) { return true; }), EINVAL) << path;
    }
    char left[4] = {};
    // With O_NONBLOCK an emptied FIFO gives an error here instead of hanging the test.
    EXPECT_EQ(::read(held, left, sizeof left), 3) << "the FIFO's bytes were taken";
    ::close(held);
}

TEST(FileIO, ChunksAreFullExceptTheLastAndReadingStopsOnRequest) {
    TTempFolder folder;
    const auto path = folder.Write("file", std::string(25, 'a'));
    std::vector<std::size_t> sizes;
    EXPECT_EQ(ReadFileChunks(path, 10,
                             [&](std::string_view chunk) {
                                 sizes.push_back(chunk.size());
                                 return true;
                             }),
              0);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
    sizes.clear();
    EXPECT_EQ(ReadFileChunks(path, 10,
                             [&](std::string_view chunk) {
                                 sizes.push_back(chunk.size());
                                 // Stopping on request is not a failure: the result is still 0,
                                 // and the 15 bytes left are not delivered.
                                 return false;
                             }),
              0);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10}));
    sizes.clear();
    // Where the size is a multiple of the chunk size, no empty chunk may follow the last full one.
    EXPECT_EQ(ReadFileChunks(folder.Write("exact", std::string(20, 'b')), 10,
                             [&](std::string_view chunk) {
                                 sizes.push_back(chunk.size());
                                 return true;
                             }),
              0);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10}));
}

TEST(FileIO, ChunksLargerThanTheFirstReadHoldEveryByteInOrder) {
    // The reading room starts below the chunk size and grows while a chunk
    // fills: no byte may be lost or repeated where it grew.
    TTempFolder folder;
    std::string content;
    // Counting numbers make a lost or repeated stretch show up in the comparison. The loop ends at
    // 300,002 bytes, so chunks of 100,000 come as three full ones and one of 2 bytes, while the
    // larger chunk size takes the file in one piece.
    for (int i = 0; content.size() < 300'000; ++i)
        content += std::to_string(i) + ',';
    const auto path = folder.Write("file", content);
    for (const std::size_t chunkSize : {std::size_t{1} << 20, std::size_t{100'000}}) {
        std::string joined;
        std::vector<std::size_t> sizes;
        EXPECT_EQ(ReadFileChunks(path, chunkSize,
                                 [&](std::string_view chunk) {
                                     sizes.push_back(chunk.size());
                                     joined += chunk;
                                     return true;
                                 }),
                  0);
        EXPECT_EQ(joined, content) << chunkSize;
        // Leaves out the last chunk, which may be short. Writing i + 1 on the left avoids the
        // wrap-around that size() - 1 would give on an empty list.
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
            EXPECT_EQ(sizes[i], chunkSize) << chunkSize;
    }
}

TEST(FileIO, EveryByteIsReadAtEverySizeAroundTheReadingRoom) {
    // A read that ends at the size the open file had ends the reading: no
    // byte may be lost where a read fills its room exactly or just fails to.
    TTempFolder folder;
    // The sizes lie one below, at and one above 65,536, and 131,075 is twice that plus 3.
    for (const std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{65'535},
                                   std::size_t{65'536}, std::size_t{65'537}, std::size_t{131'075}}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // The pattern repeats every 26 bytes, which does not divide 65,536, so a block of that
        // size put in the wrong place changes the content.
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 26);
        const auto path = folder.Write("file" + std::to_string(size), content);
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), 0);
        EXPECT_EQ(bytes, content);
        EXPECT_EQ(ReadFileHead(path, size + 10, bytes), 0);
        EXPECT_EQ(bytes, content);
        bytes.reserve(size + 1); // as the checking reader reserves
        // Here the limit is just one byte above the file size, so the read must still notice the
        // end and add nothing.
        EXPECT_EQ(ReadFileHead(path, size + 1, bytes), 0);
        EXPECT_EQ(bytes, content);
        for (const std::size_t chunkSize : {std::size_t{65'536}, std::size_t{1} << 20}) {
            std::string joined;
            EXPECT_EQ(ReadFileChunks(path, chunkSize,
                                     [&](std::string_view chunk) {
                                         joined += chunk;
                                         return true;
                                     }),
                      0);
            EXPECT_EQ(joined, content) << chunkSize;
        }
    }
}

TEST(FileIO, FilesThatGiveNoSizeAreReadToTheirEnd) {
    // Files of /proc say they are empty and hold text all the same.
    std::string bytes;
    ASSERT_EQ(ReadFileBytes("/proc/self/status", bytes), 0);
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
    // The closing newline shows that the text was not cut off within its last line.
    EXPECT_TRUE(bytes.ends_with('\n'));
    std::string chunks;
    ASSERT_EQ(ReadFileChunks("/proc/self/status", 1 << 16,
                             [&](std::string_view chunk) {
                                 chunks += chunk;
                                 return true;
                             }),
              0);
    EXPECT_NE(chunks.find("Pid:"), std::string::npos);
}

TEST(FileIO, FactsOfAnOpenFileAreThoseOfItsPath) {
    TTempFolder folder;
    const auto path = folder.Write("file", "12345");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    TFileFacts open;
    TFileOwner owner;
    // Asks through the descriptor while it is open; the path is queried only after it is closed,
    // and nothing is written in between, so the times must agree.
    ASSERT_EQ(QueryOpenFileFacts(fd, open, &owner), 0);
    ::close(fd);
    TFileFacts named;
    ASSERT_EQ(QueryFileFacts(path, named), 0);
    EXPECT_EQ(open.Size, 5);
    EXPECT_EQ(open.LastModified, named.LastModified);
    EXPECT_EQ(open.Created, named.Created);
    EXPECT_EQ(open.Device, named.Device);
    // Device and inode together identify a file, as inode numbers are unique only within one file
    // system.
    EXPECT_EQ(open.Inode, named.Inode);
    EXPECT_TRUE(open.IsRegularFile);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The owner is compared with what stat itself reports, not with another result of the tested
    // functions.
    EXPECT_EQ(owner.User, st.st_uid);
    EXPECT_EQ(owner.Group, st.st_gid);
    EXPECT_EQ(QueryOpenFileFacts(-1, open), EBADF);
}

TEST(FileIO, FactsOfFilesAndFolders) {
    TTempFolder folder;
    const auto path = folder.Write("file", "12345");
    TFileFacts facts;
    ASSERT_EQ(QueryFileFacts(path, facts), 0);
    EXPECT_EQ(facts.Size, 5);
    EXPECT_TRUE(facts.IsRegularFile);
    EXPECT_FALSE(facts.IsDirectory);
    // A creation time up to one second after the last change still passes.
    EXPECT_LE(facts.Created, facts.LastModified + std::chrono::seconds(1));
    const auto now = std::chrono::system_clock::now();
    // A time counted from too early an epoch would miss by far more than five minutes.
    EXPECT_LT(now - facts.LastModified, std::chrono::minutes(5));
    // The same object is used again, so IsDirectory, false for the file, has to be set anew by
    // this call.
    ASSERT_EQ(QueryFileFacts(folder.Path(), facts), 0);
    EXPECT_TRUE(facts.IsDirectory);
    EXPECT_EQ(QueryFileFacts(folder / "missing", facts), ENOENT);
}

} // namespace
} // namespace morvane::platform
