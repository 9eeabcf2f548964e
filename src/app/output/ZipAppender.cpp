/*
 * Builds a ZIP of stored entries from front to back. Append turns an entry into a local header and
 * data, which wait in FPending or go through WriteOut to the file at FWrittenEnd, and adds its
 * central header to FDirectory; Sync then raises FDurableCount. FEntries, FDirectory, FPending and
 * FNameSlots describe the same entries, so they have to be cut together. Create comes first, and
 * Finish writes the directory and closes the file. CompleteZip does that last step for an
 * unfinished file, reading the local headers back with ReadEntry.
 */
#include "app/output/ZipAppender.h"

#include "app/output/ZipFormat.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace morvane::app::output {

namespace {

using namespace zip_format;

constexpr std::uint16_t kUtf8NamesFlag = 0x0800;
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionNeededZip64 = 45;
// The high byte 3 names Unix as the host, so that readers take the upper half of the external
// attributes as a Unix mode; the low byte is format version 4.5.
constexpr std::uint16_t kVersionMadeByUnix = (3 << 8) | 45;
constexpr std::uint32_t kRegularFileAttributes = 0100644u << 16;
/// How many bytes of entries are gathered before they are written: many
/// small entries go to the file in one call, and a large one is written
/// from where it is without being copied.
constexpr std::size_t kMaxPendingBytes = std::size_t{1} << 20;

/// Little-endian fields appended to a text.
class TLittleEndian {
public:
    explicit TLittleEndian(std::string& AData) : FData(AData) {}
    TLittleEndian& U16(std::uint64_t AValue) { return Bytes(AValue, 2); }
    TLittleEndian& U32(std::uint64_t AValue) { return Bytes(AValue, 4); }
    TLittleEndian& U64(std::uint64_t AValue) { return Bytes(AValue, 8); }
    TLittleEndian& Text(std::string_view AText) {
        FData.append(AText);
        return *this;
    }

private:
    // Emits the low ACount bytes, lowest first, so U16(0x1234) appends 34 12. Higher bytes are
    // dropped without notice: a value must fit its field before it gets here.
    TLittleEndian& Bytes(std::uint64_t AValue, int ACount) {
        char bytes[8];
        for (int i = 0; i < ACount; ++i)
            bytes[i] = static_cast<char>((AValue >> (8 * i)) & 0xFF);
        FData.append(bytes, static_cast<std::size_t>(ACount));
        return *this;
    }
    std::string& FData;
};

/// What the headers say of one entry.
struct TEntryFacts {
    std::string_view Name;
    std::string_view Comment;
    std::uint32_t Crc = 0;
    std::uint32_t Size = 0;
    std::uint64_t Offset = 0; ///< of the local header
    std::uint16_t DosTime = 0;
    std::uint16_t DosDate = 0;
    /// The backed-up file's last write time, when it was recorded.
    std::optional<std::timespec> Modified;
};

/// An entry read back from an archive being completed.
struct TZipEntryRecord {
    std::string Name;
    std::string Comment;
    TEntryFacts Facts;
};

int SyncData(int AFd) {
    while (::fdatasync(AFd) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

/// Writes all the parts, one after the other, at AOffset, going on after
/// short writes and interruptions.
int WriteAllAt(int AFd, std::initializer_list<std::string_view> AParts, std::uint64_t AOffset) {
    std::array<iovec, 4> vectors{};
    std::size_t count = 0;
    // Empty parts are left out because one at the end would never be used up: a write of zero
    // bytes leaves count above zero. At most four parts with bytes fit; at() throws on a fifth.
    for (const std::string_view part : AParts)
        if (!part.empty())
            vectors.at(count++) = iovec{const_cast<char*>(part.data()), part.size()};
    iovec* next = vectors.data();
    while (count > 0) {
        const ssize_t written =
            ::pwritev(AFd, next, static_cast<int>(count), static_cast<off_t>(AOffset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        AOffset += static_cast<std::uint64_t>(written);
        // Skips what was written. With parts of 10 and 20 bytes and 15 written, the first is used
        // up and the second goes on 5 bytes in, with 15 left.
        for (auto left = static_cast<std::size_t>(written); left > 0;) {
            const std::size_t taken = std::min(left, next->iov_len);
            next->iov_base = static_cast<char*>(next->iov_base) + taken;
            next->iov_len -= taken;
            left -= taken;
            if (next->iov_len == 0) {
                ++next;
                --count;
            }
        }
    }
    return 0;
}

/// The extra field with the entry's last write time; nothing without one.
void AddModifiedExtra(TLittleEndian& AOut, const TEntryFacts& AEntry) {
    if (AEntry.Modified)
        AOut.U16(kModifiedExtraId)
            .U16(kModifiedExtraSize)
            .Text(ModifiedExtraData(*AEntry.Modified));
}

std::size_t ModifiedExtraSize(const TEntryFacts& AEntry) {
    return AEntry.Modified ? 4 + kModifiedExtraSize : 0;
}

/// The flags of an entry: its name is marked as UTF-8 only when it is; a
/// name of other bytes is stored as it is, unmarked.
std::uint16_t NameFlags(std::string_view AName) {
    return rtl::strings::IsUtf8Name(AName) ? kUtf8NamesFlag : 0;
}

// ReadEntry reads these fields back at fixed offsets, so their order and widths must stay in step
// with it. The comment's extra field is written even when the comment is empty; with a comment of
// 10 bytes and no time, the extra length is 4 + 10 = 14.
void AddLocalHeader(std::string& AOut, const TEntryFacts& AEntry) {
    TLittleEndian header(AOut);
    header.U32(kLocalHeaderSignature)
        .U16(kVersionNeeded)
        .U16(NameFlags(AEntry.Name))
        .U16(0) // stored
        .U16(AEntry.DosTime)
        .U16(AEntry.DosDate)
        .U32(AEntry.Crc)
        .U32(AEntry.Size)
        .U32(AEntry.Size)
        .U16(AEntry.Name.size())
        .U16(4 + AEntry.Comment.size() + ModifiedExtraSize(AEntry))
        .Text(AEntry.Name)
        .U16(kCommentExtraId)
        .U16(AEntry.Comment.size())
        .Text(AEntry.Comment);
    AddModifiedExtra(header, AEntry);
}

void AddCentralHeader(std::string& AOut, const TEntryFacts& AEntry) {
    // An offset equal to kMax32 counts as far too, because that value in the 32-bit field tells
    // readers to look in the ZIP64 extra field.
    const bool farOffset = AEntry.Offset >= kMax32;
    TLittleEndian directory(AOut);
    directory.U32(kCentralHeaderSignature)
        .U16(kVersionMadeByUnix)
        .U16(farOffset ? kVersionNeededZip64 : kVersionNeeded)
        .U16(NameFlags(AEntry.Name))
        .U16(0)
        .U16(AEntry.DosTime)
        .U16(AEntry.DosDate)
        .U32(AEntry.Crc)
        .U32(AEntry.Size)
        .U32(AEntry.Size)
        .U16(AEntry.Name.size())
        .U16((farOffset ? 12 : 0) + ModifiedExtraSize(AEntry))
        .U16(AEntry.Comment.size())
        .U16(0) // disk
        .U16(0) // internal attributes
        .U32(kRegularFileAttributes)
        .U32(farOffset ? kMax32 : AEntry.Offset)
        .Text(AEntry.Name);
    if (farOffset)
        directory.U16(kZip64ExtraId).U16(8).U64(AEntry.Offset);
    AddModifiedExtra(directory, AEntry);
    directory.Text(AEntry.Comment);
}

/// The end record(s) behind a central directory of ACount entries and
/// ASize bytes that starts at AStart.
std::string DirectoryEnd(std::uint64_t ACount, std::uint64_t ASize, std::uint64_t AStart) {
    std::string end;
    TLittleEndian record(end);
    // One value too large for its classic field is enough: the classic record then holds markers
    // for count, size and start alike, and readers take the real ones from the ZIP64 record.
    const bool zip64 = ACount >= kMax16 || ASize >= kMax32 || AStart >= kMax32;
    if (zip64) {
        const std::uint64_t recordOffset = AStart + ASize;
        // The length 44 leaves out the signature and the length field itself: 2 + 2 + 4 + 4 bytes
        // and four 64-bit values. The locator behind it points back to this record.
        record.U32(kZip64EndSignature)
            .U64(44)
            .U16(kVersionMadeByUnix)
            .U16(kVersionNeededZip64)
            .U32(0)
            .U32(0)
            .U64(ACount)
            .U64(ACount)
            .U64(ASize)
            .U64(AStart)
            .U32(kZip64LocatorSignature)
            .U32(0)
            .U64(recordOffset)
            .U32(1);
    }
    record.U32(kEndSignature)
        .U16(0)
        .U16(0)
        .U16(zip64 ? kMax16 : ACount)
        .U16(zip64 ? kMax16 : ACount)
        .U32(zip64 ? kMax32 : ASize)
        .U32(zip64 ? kMax32 : AStart)
        .U16(0);
    return end;
}

/// Writes AEntries (unwritten local records, may be empty), then the central
/// directory ADirectory of ACount entries behind them at AStart, cuts the
/// file there and flushes it.
int WriteTail(int AFd, std::string_view AEntries, std::string_view ADirectory, std::uint64_t ACount,
              std::uint64_t AStart) {
    const std::uint64_t directoryStart = AStart + AEntries.size();
    const std::string end = DirectoryEnd(ACount, ADirectory.size(), directoryStart);
    if (const int error = WriteAllAt(AFd, {AEntries, ADirectory, end}, AStart))
        return error;
    // The file may reach beyond the new end, for example with a torn entry. Cutting before the
    // flush lets the flush cover both steps.
    if (::ftruncate(AFd, static_cast<off_t>(directoryStart + ADirectory.size() + end.size())) != 0)
        return errno;
    return platform::SyncFd(AFd);
}

/// The entry whose local header starts at AOffset, when it is whole and its
/// bytes match their checksum.
bool ReadEntry(int AFd, std::uint64_t AOffset, std::uint64_t AFileSize, TZipEntryRecord& AEntry,
               std::uint64_t& AEnd) {
    if (AFileSize - AOffset < kLocalHeaderSize)
        return false;
    unsigned char header[kLocalHeaderSize];
    if (ReadAllAt(AFd, reinterpret_cast<char*>(header), sizeof header, AOffset) != 0 ||
        ReadLittleEndian(header, 4) != kLocalHeaderSignature)
        return false;
    const auto field = [&](int AAt, int ACount) { return ReadLittleEndian(header + AAt, ACount); };
    if (field(8, 2) != 0 || field(18, 4) != field(22, 4))
        return false; // only stored entries are written here
    const std::uint64_t nameSize = field(26, 2);
    const std::uint64_t extraSize = field(28, 2);
    const std::uint64_t size = field(22, 4);
    const std::uint64_t dataStart = AOffset + kLocalHeaderSize + nameSize + extraSize;
    // Checked before the buffers are made, so a damaged size field cannot ask for more memory than
    // the file has bytes.
    if (dataStart > AFileSize || AFileSize - dataStart < size)
        return false;
    std::string names(nameSize + extraSize, '\0');
    std::string bytes(size, '\0');
    if (ReadAllAt(AFd, names.data(), names.size(), AOffset + kLocalHeaderSize) != 0 ||
        ReadAllAt(AFd, bytes.data(), bytes.size(), dataStart) != 0 || Crc32(bytes) != field(14, 4))
        return false;
    AEntry.Name = names.substr(0, nameSize);
    const std::string_view extra = std::string_view(names).substr(nameSize);
    AEntry.Comment = std::string(FindExtraField(extra, kCommentExtraId).value_or(""));
    TEntryFacts& facts = AEntry.Facts;
    const auto modified = FindExtraField(extra, kModifiedExtraId);
    facts.Modified = modified ? ModifiedOfExtraData(*modified) : std::nullopt;
    facts.Crc = static_cast<std::uint32_t>(field(14, 4));
    facts.Size = static_cast<std::uint32_t>(size);
    facts.Offset = AOffset;
    facts.DosTime = static_cast<std::uint16_t>(field(10, 2));
    facts.DosDate = static_cast<std::uint16_t>(field(12, 2));
    // Set only on success: after a failed read the caller's end still marks the end of the last
    // whole entry.
    AEnd = dataStart + size;
    return true;
}

} // namespace

int TZipAppender::Create(const std::filesystem::path& AFile) {
    FFile.Reset(::open(AFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!FFile.IsOpen())
        return errno;
    FWrittenEnd = 0;
    FPending.clear();
    FDirectory.clear();
    FEntries.clear();
    FDurableCount = 0;
    FFailure = 0;
    FNameSlots.clear();
    return 0;
}

// Names are not stored twice: this one is read from the central header, where it follows the fixed
// part. The view is void once FDirectory changes.
std::string_view TZipAppender::NameOf(std::size_t AIndex) const {
    const TEntrySpot& spot = FEntries[AIndex];
    return std::string_view(FDirectory)
        .substr(spot.DirectoryAt + kCentralHeaderSize, spot.NameSize);
}

// Finds entries still in memory as well as written ones. With 16 slots, hash 35 starts at 35 & 15
// = 3, then tries 4 and so on. The walk ends because a table at most half full has a free slot.
bool TZipAppender::Contains(std::string_view AName) const {
    if (FNameSlots.empty())
        return false;
    const std::size_t mask = FNameSlots.size() - 1;
    const std::size_t hash = std::hash<std::string_view>{}(AName);
    for (std::size_t slot = hash & mask; FNameSlots[slot] != 0; slot = (slot + 1) & mask)
        if (NameOf(FNameSlots[slot] - 1) == AName)
            return true;
    return false;
}

// FEntries and FDirectory must hold the entry already, as NameOf reads both. Eight entries fit in
// 16 slots; the ninth gives 18 > 16 and the table is rebuilt with 32.
void TZipAppender::IndexName(std::size_t AIndex) {
    if (2 * FEntries.size() > FNameSlots.size()) {
        RebuildNameIndex(); // indexes every entry, this one too
        return;
    }
    const std::size_t mask = FNameSlots.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(NameOf(AIndex)) & mask;
    while (FNameSlots[slot] != 0)
        slot = (slot + 1) & mask;
    FNameSlots[slot] = static_cast<std::uint32_t>(AIndex + 1);
}

void TZipAppender::RebuildNameIndex() {
    std::size_t size = 16;
    while (size < 2 * FEntries.size())
        size *= 2;
    FNameSlots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        std::size_t slot = std::hash<std::string_view>{}(NameOf(i)) & mask;
        while (FNameSlots[slot] != 0)
            slot = (slot + 1) & mask;
        FNameSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

// Leaves the bytes in FPending and in the file for the caller to cut. Central headers lie in entry
// order, so one resize removes them. The name table is rebuilt because emptying single slots would
// break searches that walk past them.
void TZipAppender::DropEntriesFrom(std::size_t ACount) {
    if (ACount >= FEntries.size())
        return;
    FDirectory.resize(FEntries[ACount].DirectoryAt);
    FEntries.resize(ACount);
    FDurableCount = std::min(FDurableCount, ACount);
    RebuildNameIndex();
}

// Keeps the first error, and only if accepted entries are not yet durable. An entry that Append is
// still flushing is not in FEntries, so its failure alone does not block later calls.
void TZipAppender::FailAcceptedEntries(int AError) {
    if (FDurableCount < FEntries.size() && !FFailure)
        FFailure = AError;
}

int TZipAppender::WriteOut(std::string_view AHeader, std::string_view AData) {
    const std::uint64_t size = FPending.size() + AHeader.size() + AData.size();
    if (size == 0)
        return 0;
    if (const int error = WriteAllAt(FFile.Get(), {FPending, AHeader, AData}, FWrittenEnd)) {
        // Whatever part of it reached the file is cut off again: the file
        // ends with the last whole entry written before. The entries that
        // were waiting are lost, although their Append succeeded.
        const auto firstPending = std::ranges::lower_bound(
            FEntries, FWrittenEnd, {}, [](const TEntrySpot& AEntry) { return AEntry.Offset; });
        // Offsets ascend, so the search splits written entries from waiting ones: with FWrittenEnd
        // 500 and offsets 0, 200, 500 and 620, kept is 2. If nothing was waiting, only the new
        // entry failed and FFailure is left alone.
        const auto kept = static_cast<std::size_t>(firstPending - FEntries.begin());
        if (kept < FEntries.size() && !FFailure)
            FFailure = error;
        DropEntriesFrom(kept);
        FPending.clear();
        (void)::ftruncate(FFile.Get(), static_cast<off_t>(FWrittenEnd));
        return error;
    }
    FWrittenEnd += size;
    FPending.clear();
    return 0;
}

int TZipAppender::Sync() {
    if (const int error = SyncData(FFile.Get())) {
        // A failed flush may have dropped what it could not write: the
        // entries since the last flush cannot be relied on.
        FailAcceptedEntries(error);
        return error;
    }
    FDurableCount = FEntries.size();
    return 0;
}

int TZipAppender::Append(const std::string& AName, std::string_view AComment,
                         std::string_view ABytes, bool AFlush,
                         std::optional<std::timespec> AModified) {
    if (!FFile.IsOpen())
        return EBADF;
    if (FFailure)
        return FFailure;
    if (ABytes.size() >= kMax32)
        return EFBIG;
    // The comment shares a 16-bit extra length with two field headers of 4 bytes each and the time
    // data, whose room is kept even when there is no time.
    if (AName.size() > kMax16 || AComment.size() > kMax16 - 8 - kModifiedExtraSize)
        return ENAMETOOLONG;
    TEntryFacts entry{.Name = AName,
                      .Comment = AComment,
                      .Crc = Crc32(ABytes),
                      .Size = static_cast<std::uint32_t>(ABytes.size()),
                      .Offset = End(),
                      .Modified = AModified};
    ToDosDateTime(AModified ? AModified->tv_sec : std::time(nullptr), entry.DosTime, entry.DosDate);
    FHeader.clear();
    AddLocalHeader(FHeader, entry);
    // With 1,000,000 bytes waiting, an entry of 60,000 would make 1,060,000, more than 1,048,576,
    // so both are written in one call and FPending is empty again.
    if (!AFlush && FPending.size() + FHeader.size() + ABytes.size() <= kMaxPendingBytes) {
        FPending.append(FHeader).append(ABytes);
    } else {
        if (const int error = WriteOut(FHeader, ABytes))
            return error;
        if (AFlush) {
            if (const int error = Sync()) {
                // Not added: the next entry takes its place in the file.
                FWrittenEnd = entry.Offset;
                return error;
            }
        }
    }
    // Listed only once its bytes are buffered or written. DirectoryAt has to be taken before
    // AddCentralHeader grows FDirectory, and IndexName needs both to be in place.
    FEntries.push_back(TEntrySpot{.Offset = entry.Offset,
                                  .DirectoryAt = FDirectory.size(),
                                  .NameSize = static_cast<std::uint16_t>(AName.size())});
    AddCentralHeader(FDirectory, entry);
    IndexName(FEntries.size() - 1);
    // Sync took its count before this entry was in the list, so it is taken again.
    if (AFlush)
        FDurableCount = FEntries.size();
    return 0;
}

int TZipAppender::Flush() {
    if (!FFile.IsOpen())
        return EBADF;
    if (FFailure)
        return FFailure;
    if (const int error = WriteOut())
        return error;
    return Sync();
}

int TZipAppender::TakeBackTo(std::size_t ACount) {
    if (!FFile.IsOpen())
        return EBADF;
    // To be called after entries are dropped, so that it sees the new counts. With 10 entries, 6
    // of them durable, going back to 6 clears the failure and going back to 8 does not. An ACount
    // above what is left means that entries the caller counts on are lost, so the failure stays.
    const auto endFailure = [&] {
        // Every entry left is on disk: the archive can go on.
        if (ACount <= FEntries.size() && FDurableCount == FEntries.size())
            FFailure = 0;
    };
    if (ACount >= FEntries.size()) {
        endFailure();
        return 0;
    }
    const std::uint64_t end = FEntries[ACount].Offset;
    DropEntriesFrom(ACount);
    endFailure();
    // The cut falls within FPending: with FWrittenEnd 500 and end 620, its first 120 bytes stay.
    if (end >= FWrittenEnd) {
        FPending.resize(static_cast<std::size_t>(end - FWrittenEnd));
        return 0; // they never reached the file
    }
    FPending.clear();
    if (::ftruncate(FFile.Get(), static_cast<off_t>(end)) != 0)
        return errno;
    FWrittenEnd = end;
    return SyncData(FFile.Get());
}

int TZipAppender::Finish() {
    if (!FFile.IsOpen())
        return EBADF;
    int error = WriteTail(FFile.Get(), FPending, FDirectory, FEntries.size(), FWrittenEnd);
    if (!error) {
        FWrittenEnd += FPending.size();
        FPending.clear();
        FDurableCount = FEntries.size();
    }
    // Close runs whatever happened before; its error is returned only when there was no earlier
    // one.
    if (const int closeError = FFile.Close(); !error)
        error = closeError;
    return error;
}

int CompleteZip(const std::filesystem::path& AFile) {
    platform::TUniqueFd file(::open(AFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!file.IsOpen())
        return errno;
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0)
        return errno;
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    std::string directory;
    std::uint64_t count = 0;
    std::uint64_t end = 0;
    // end is passed by value as the start and by reference for the result, so each entry begins
    // where the last one ended. If two whole entries end at 500 and a third is torn, the loop
    // stops with count 2 and end 500. A central directory stops it too, as its signature differs.
    for (TZipEntryRecord entry; ReadEntry(file.Get(), end, fileSize, entry, end); ++count) {
        entry.Facts.Name = entry.Name;
        entry.Facts.Comment = entry.Comment;
        AddCentralHeader(directory, entry.Facts);
    }
    int error = WriteTail(file.Get(), {}, directory, count, end);
    if (const int closeError = file.Close(); !error)
        error = closeError;
    return error;
}

} // namespace morvane::app::output
