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
    const auto path = folder.Write("big", content + "end");
    std::string bytes = "stale";
    EXPECT_EQ(ReadFileBytes(path, bytes), 0);
    EXPECT_EQ(bytes, content + "end");
    EXPECT_EQ(ReadFileHead(path, 4, bytes), 0);
    EXPECT_EQ(bytes, "xxxx");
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
    const int held = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::write(held, "abc", 3), 3);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero")}) {
        std::string bytes = "stale";
        ASSERT_EQ(ReadFileHead(path, 3, bytes), EINVAL) << path;
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(ReadFileBytes(path, bytes), EINVAL) << path;
        EXPECT_EQ(ReadFileChunks(path, 4, [](std::string_view) { return true; }), EINVAL) << path;
    }
    char left[4] = {};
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
                                 return false;
                             }),
              0);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10}));
    sizes.clear();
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
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
            EXPECT_EQ(sizes[i], chunkSize) << chunkSize;
    }
}

TEST(FileIO, FactsOfFilesAndFolders) {
    TTempFolder folder;
    const auto path = folder.Write("file", "12345");
    TFileFacts facts;
    ASSERT_EQ(QueryFileFacts(path, facts), 0);
    EXPECT_EQ(facts.Size, 5);
    EXPECT_TRUE(facts.IsRegularFile);
    EXPECT_FALSE(facts.IsDirectory);
    EXPECT_LE(facts.Created, facts.LastModified + std::chrono::seconds(1));
    const auto now = std::chrono::system_clock::now();
    EXPECT_LT(now - facts.LastModified, std::chrono::minutes(5));
    ASSERT_EQ(QueryFileFacts(folder.Path(), facts), 0);
    EXPECT_TRUE(facts.IsDirectory);
    EXPECT_EQ(QueryFileFacts(folder / "missing", facts), ENOENT);
}

} // namespace
} // namespace morvane::platform
