// Files an action reads besides its source are read only when they are
// regular files within the limit: devices, pipes and huge files are refused
// without being read.

#include "rtl/files/SideFile.h"

#include "rtl/files/Csv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace morvane::rtl::files {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;
using enum TSideFileRead;

/// A file of the size that reads as zeros without taking the space.
fs::path SparseFile(const TTempFolder& AFolder, const char* AName, std::uintmax_t ASize) {
    const fs::path path = AFolder / AName;
    TTempFolder::WriteFile(path, "");
    fs::resize_file(path, ASize);
    return path;
}

// Each case gives a path, the expected result and the number of bytes left in the output. The
// links show that the target decides: one to a regular file is read, one to a device is refused.
TEST(SideFile, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
    const TTempFolder folder;
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zeros");
    TTempFolder::WriteFile(folder / "small.csv", "a;b\n");
    fs::create_symlink(folder / "small.csv", folder / "link.csv");
    // The limit itself is still allowed: a file of exactly this size is read, one byte more is
    // refused.
    const auto limit = static_cast<std::uintmax_t>(kMaxSideFileSize);

    struct TCase {
        const char* Why;
        fs::path Path;
        TSideFileRead Expected;
        std::size_t Size;
    };
    // 4ull << 30 is 4294967296, whose low 32 bits are all zero, so a size cut to 32 bits would
    // pass as an empty file.
    const TCase cases[] = {
        {"a small file", folder / "small.csv", sfrRead, 4},
        {"through a link", folder / "link.csv", sfrRead, 4},
        {"exactly the limit", SparseFile(folder, "limit", limit), sfrRead, limit},
        {"one byte more", SparseFile(folder, "over", limit + 1), sfrRefused, 0},
        {"four gigabytes", SparseFile(folder, "huge", 4ull << 30), sfrRefused, 0},
        {"the zero device", "/dev/zero", sfrRefused, 0},
        {"a link to it", folder / "zeros", sfrRefused, 0},
        {"a pipe nobody writes to (read, it would block)", fifo, sfrRefused, 0},
        {"a folder", folder.Path(), sfrUnreadable, 0},
        {"nothing", folder / "missing.csv", sfrMissing, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        // The nine characters put in beforehand show that old content goes in every case:
        // small.csv must give 4 bytes, not 13, and a refused or missing file 0.
        std::string bytes = "left over";
        EXPECT_EQ(ReadSideFile(c.Path, bytes), c.Expected);
        EXPECT_EQ(bytes.size(), c.Size);
    }
}

TEST(SideFile, ACsvTableThatIsRefusedHasNoRows) {
    TCsvReader reader;
    // The device never reports an end, so the refusal has to come before any attempt to read it
    // whole.
    EXPECT_EQ(reader.LoadFromFile("/dev/zero", TCsvEncodingType::cetUTF8),
              TCsvLoadResult::clrRefused);
    EXPECT_EQ(reader.Count(), 0);
}

} // namespace
} // namespace morvane::rtl::files
