#include "app/output/ZipAppender.h"

#include "app/output/ZipFormat.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::app::output {

namespace {

using namespace zip_format;

constexpr std::uint16_t kUtf8NamesFlag = 0x0800;
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionNeededZip64 = 45;
constexpr std::uint16_t kVersionMadeByUnix = (3 << 8) | 45;
constexpr std::uint32_t kRegularFileAttributes = 0100644u << 16;

class TLittleEndian {
public:
    TLittleEndian& U16(std::uint64_t AValue) { return Bytes(AValue, 2); }
    TLittleEndian& U32(std::uint64_t AValue) { return Bytes(AValue, 4); }
    TLittleEndian& U64(std::uint64_t AValue) { return Bytes(AValue, 8); }
    TLittleEndian& Text(std::string_view AText) {
        FData.append(AText);
        return *this;
    }
    const std::string& Data() const { return FData; }

private:
    TLittleEndian& Bytes(std::uint64_t AValue, int ACount) {
        for (int i = 0; i < ACount; ++i)
            FData.push_back(static_cast<char>((AValue >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string FData;
};

int Sync(int AFd) {
    while (::fdatasync(AFd) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

/// The extra field with the entry's last write time; empty without one.
std::string ModifiedExtra(const TZipEntryRecord& AEntry) {
    if (!AEntry.Modified)
        return {};
    TLittleEndian field;
    field.U16(kModifiedExtraId).U16(kModifiedExtraSize).Text(ModifiedExtraData(*AEntry.Modified));
    return field.Data();
}

/// The flags of an entry: its name is marked as UTF-8 only when it is; a
/// name of other bytes is stored as it is, unmarked.
std::uint16_t NameFlags(const std::string& AName) {
    return rtl::strings::IsUtf8Name(AName) ? kUtf8NamesFlag : 0;
}

std::string LocalHeader(const TZipEntryRecord& AEntry) {
    TLittleEndian header;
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
        .U16(4 + AEntry.Comment.size() + ModifiedExtra(AEntry).size())
        .Text(AEntry.Name)
        .U16(kCommentExtraId)
        .U16(AEntry.Comment.size())
        .Text(AEntry.Comment)
        .Text(ModifiedExtra(AEntry));
    return header.Data();
}

void AddCentralHeader(TLittleEndian& ADirectory, const TZipEntryRecord& AEntry) {
    const bool farOffset = AEntry.Offset >= kMax32;
    const std::string modified = ModifiedExtra(AEntry);
    ADirectory.U32(kCentralHeaderSignature)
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
        .U16((farOffset ? 12 : 0) + modified.size())
        .U16(AEntry.Comment.size())
        .U16(0)  // disk
        .U16(0)  // internal attributes
        .U32(kRegularFileAttributes)
        .U32(farOffset ? kMax32 : AEntry.Offset)
        .Text(AEntry.Name);
    if (farOffset)
        ADirectory.U16(kZip64ExtraId).U16(8).U64(AEntry.Offset);
    ADirectory.Text(modified).Text(AEntry.Comment);
}

/// The central directory and its end record(s) for entries ending at AStart.
std::string Directory(const std::vector<TZipEntryRecord>& AEntries, std::uint64_t AStart) {
    TLittleEndian directory;
    for (const TZipEntryRecord& entry : AEntries)
        AddCentralHeader(directory, entry);
    const std::uint64_t size = directory.Data().size();
    const std::uint64_t count = AEntries.size();
    const bool zip64 = count >= kMax16 || size >= kMax32 || AStart >= kMax32;
    if (zip64) {
        const std::uint64_t recordOffset = AStart + size;
        directory.U32(kZip64EndSignature)
            .U64(44)
            .U16(kVersionMadeByUnix)
            .U16(kVersionNeededZip64)
            .U32(0)
            .U32(0)
            .U64(count)
            .U64(count)
            .U64(size)
            .U64(AStart)
            .U32(kZip64LocatorSignature)
            .U32(0)
            .U64(recordOffset)
            .U32(1);
    }
    directory.U32(kEndSignature)
        .U16(0)
        .U16(0)
        .U16(zip64 ? kMax16 : count)
        .U16(zip64 ? kMax16 : count)
        .U32(zip64 ? kMax32 : size)
        .U32(zip64 ? kMax32 : AStart)
        .U16(0);
    return directory.Data();
}

int WriteDirectory(int AFd, const std::vector<TZipEntryRecord>& AEntries, std::uint64_t AStart) {
    const std::string directory = Directory(AEntries, AStart);
    if (const int error = platform::WriteAllAt(AFd, directory, AStart))
        return error;
    if (::ftruncate(AFd, static_cast<off_t>(AStart + directory.size())) != 0)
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
    if (dataStart > AFileSize || AFileSize - dataStart < size)
        return false;
    std::string names(nameSize + extraSize, '\0');
    std::string bytes(size, '\0');
    if (ReadAllAt(AFd, names.data(), names.size(), AOffset + kLocalHeaderSize) != 0 ||
        ReadAllAt(AFd, bytes.data(), bytes.size(), dataStart) != 0 ||
        Crc32(bytes) != field(14, 4))
        return false;
    AEntry.Name = names.substr(0, nameSize);
    const std::string_view extra = std::string_view(names).substr(nameSize);
    AEntry.Comment = std::string(FindExtraField(extra, kCommentExtraId).value_or(""));
    const auto modified = FindExtraField(extra, kModifiedExtraId);
    AEntry.Modified = modified ? ModifiedOfExtraData(*modified) : std::nullopt;
    AEntry.Crc = static_cast<std::uint32_t>(field(14, 4));
    AEntry.Size = static_cast<std::uint32_t>(size);
    AEntry.Offset = AOffset;
    AEntry.DosTime = static_cast<std::uint16_t>(field(10, 2));
    AEntry.DosDate = static_cast<std::uint16_t>(field(12, 2));
    AEnd = dataStart + size;
    return true;
}

} // namespace

int TZipAppender::Create(const std::filesystem::path& AFile) {
    FFile.Reset(::open(AFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!FFile.IsOpen())
        return errno;
    FEnd = 0;
    FEntries.clear();
    FNames.clear();
    return 0;
}

int TZipAppender::Append(const std::string& AName, std::string_view AComment,
                         std::string_view ABytes, bool AFlush,
                         std::optional<std::timespec> AModified) {
    if (!FFile.IsOpen())
        return EBADF;
    if (ABytes.size() >= kMax32)
        return EFBIG;
    if (AName.size() > kMax16 || AComment.size() > kMax16 - 8 - kModifiedExtraSize)
        return ENAMETOOLONG;
    TZipEntryRecord entry;
    entry.Name = AName;
    entry.Comment = std::string(AComment);
    entry.Crc = Crc32(ABytes);
    entry.Size = static_cast<std::uint32_t>(ABytes.size());
    entry.Offset = FEnd;
    entry.Modified = AModified;
    ToDosDateTime(AModified ? AModified->tv_sec : std::time(nullptr), entry.DosTime, entry.DosDate);
    const std::string header = LocalHeader(entry);
    if (const int error = platform::WriteAllAt(FFile.Get(), header, FEnd))
        return error;
    if (const int error = platform::WriteAllAt(FFile.Get(), ABytes, FEnd + header.size()))
        return error;
    if (const int error = AFlush ? Sync(FFile.Get()) : 0)
        return error;
    FEnd += header.size() + ABytes.size();
    FNames.insert(entry.Name);
    FEntries.push_back(std::move(entry));
    return 0;
}

int TZipAppender::Flush() {
    return FFile.IsOpen() ? Sync(FFile.Get()) : EBADF;
}

int TZipAppender::TakeBackTo(std::size_t ACount) {
    if (!FFile.IsOpen())
        return EBADF;
    if (ACount >= FEntries.size())
        return 0;
    const std::uint64_t end = FEntries[ACount].Offset;
    if (::ftruncate(FFile.Get(), static_cast<off_t>(end)) != 0)
        return errno;
    for (std::size_t i = ACount; i < FEntries.size(); ++i)
        FNames.erase(FEntries[i].Name);
    FEntries.resize(ACount);
    FEnd = end;
    return Sync(FFile.Get());
}

int TZipAppender::Finish() {
    if (!FFile.IsOpen())
        return EBADF;
    int error = WriteDirectory(FFile.Get(), FEntries, FEnd);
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
    std::vector<TZipEntryRecord> entries;
    std::uint64_t end = 0;
    for (TZipEntryRecord entry; ReadEntry(file.Get(), end, fileSize, entry, end);)
        entries.push_back(entry);
    int error = WriteDirectory(file.Get(), entries, end);
    if (const int closeError = file.Close(); !error)
        error = closeError;
    return error;
}

} // namespace morvane::app::output
