#include "app/output/ZipArchive.h"

#include "app/output/ZipFormat.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>

namespace morvane::app::output {

using namespace zip_format;

namespace {

constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;

/// Reads ASize bytes at AOffset into AText; false when they are not there.
bool ReadAt(int AFd, std::uint64_t AFileSize, std::uint64_t AOffset, std::uint64_t ASize,
            std::string& AText) {
    if (AOffset > AFileSize || AFileSize - AOffset < ASize)
        return false;
    AText.assign(static_cast<std::size_t>(ASize), '\0');
    return ReadAllAt(AFd, AText.data(), AText.size(), AOffset) == 0;
}

/// Replaces the fields that a ZIP64 extra field holds (those at their
/// maximum, in the format's order) by its values; false when it lacks one.
bool ApplyZip64Extra(std::string_view AExtra, std::uint64_t* const AFields[], std::size_t ACount) {
    const std::optional<std::string_view> zip64 = FindExtraField(AExtra, kZip64ExtraId);
    std::size_t at = 0;
    for (std::size_t i = 0; i < ACount; ++i) {
        if (*AFields[i] != kMax32)
            continue;
        if (!zip64 || zip64->size() < at + 8)
            return false;
        *AFields[i] = ReadLittleEndian(*zip64, at, 8);
        at += 8;
    }
    return true;
}

} // namespace

std::optional<std::timespec> TZipEntryInfo::ModificationTime() const {
    if (Modified)
        return Modified;
    const std::optional<std::time_t> dos = FromDosDateTime(DosTime, DosDate);
    if (!dos)
        return std::nullopt;
    std::timespec time{};
    time.tv_sec = *dos;
    return time;
}

bool TZipReader::Open(const std::filesystem::path& AFile) {
    FEntries.clear();
    FLocalOffsets.clear();
    FFirstByName.clear();
    FFile.Reset(::open(AFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (!FFile.IsOpen() || ::fstat(FFile.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    FFileSize = static_cast<std::uint64_t>(st.st_size);
    const bool read = ReadDirectory();
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        FLocalOffsets.push_back(FEntries[i].LocalHeaderOffset);
        FFirstByName.try_emplace(FEntries[i].Name, i);
    }
    std::ranges::sort(FLocalOffsets);
    FLocalOffsets.erase(std::unique(FLocalOffsets.begin(), FLocalOffsets.end()),
                        FLocalOffsets.end());
    return read;
}

bool TZipReader::ReadDirectory() {
    // The end record: the last signature behind which its comment fits.
    const std::uint64_t tailSize = std::min<std::uint64_t>(FFileSize, kEndSize + kMax16);
    std::string tail;
    if (tailSize < kEndSize ||
        !ReadAt(FFile.Get(), FFileSize, FFileSize - tailSize, tailSize, tail))
        return false;
    std::optional<std::size_t> end;
    for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;)
        if (ReadLittleEndian(tail, at, 4) == kEndSignature &&
            at + kEndSize + ReadLittleEndian(tail, at + 20, 2) <= tail.size()) {
            end = at;
            break;
        }
    if (!end)
        return false;
    const std::uint64_t endOffset = FFileSize - tailSize + *end;
    std::uint64_t count = ReadLittleEndian(tail, *end + 10, 2);
    std::uint64_t size = ReadLittleEndian(tail, *end + 12, 4);
    std::uint64_t offset = ReadLittleEndian(tail, *end + 16, 4);
    std::uint64_t directoryEnd = endOffset;
    if (count == kMax16 || size == kMax32 || offset == kMax32) {
        std::string locator;
        std::string record;
        if (endOffset < kZip64LocatorSize ||
            !ReadAt(FFile.Get(), FFileSize, endOffset - kZip64LocatorSize, kZip64LocatorSize,
                    locator) ||
            ReadLittleEndian(locator, 0, 4) != kZip64LocatorSignature)
            return false;
        const std::uint64_t recordOffset = ReadLittleEndian(locator, 8, 8);
        if (!ReadAt(FFile.Get(), FFileSize, recordOffset, kZip64EndSize, record) ||
            ReadLittleEndian(record, 0, 4) != kZip64EndSignature)
            return false;
        count = ReadLittleEndian(record, 32, 8);
        size = ReadLittleEndian(record, 40, 8);
        offset = ReadLittleEndian(record, 48, 8);
        directoryEnd = recordOffset;
    }
    std::string directory;
    if (offset > directoryEnd || directoryEnd - offset < size ||
        !ReadAt(FFile.Get(), FFileSize, offset, size, directory))
        return false;
    FDirectoryOffset = offset;

    std::string_view rest = directory;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (rest.size() < kCentralHeaderSize ||
            ReadLittleEndian(rest, 0, 4) != kCentralHeaderSignature)
            return false;
        const std::size_t nameSize = ReadLittleEndian(rest, 28, 2);
        const std::size_t extraSize = ReadLittleEndian(rest, 30, 2);
        const std::size_t commentSize = ReadLittleEndian(rest, 32, 2);
        if (rest.size() - kCentralHeaderSize < nameSize + extraSize + commentSize)
            return false;
        TZipEntryInfo entry;
        entry.Flags = static_cast<std::uint16_t>(ReadLittleEndian(rest, 8, 2));
        entry.Method = static_cast<std::uint16_t>(ReadLittleEndian(rest, 10, 2));
        entry.DosTime = static_cast<std::uint16_t>(ReadLittleEndian(rest, 12, 2));
        entry.DosDate = static_cast<std::uint16_t>(ReadLittleEndian(rest, 14, 2));
        entry.Crc = static_cast<std::uint32_t>(ReadLittleEndian(rest, 16, 4));
        entry.CompressedSize = ReadLittleEndian(rest, 20, 4);
        entry.Size = ReadLittleEndian(rest, 24, 4);
        entry.LocalHeaderOffset = ReadLittleEndian(rest, 42, 4);
        entry.Name = std::string(rest.substr(kCentralHeaderSize, nameSize));
        const std::string_view extra = rest.substr(kCentralHeaderSize + nameSize, extraSize);
        entry.Comment =
            std::string(rest.substr(kCentralHeaderSize + nameSize + extraSize, commentSize));
        std::uint64_t* const fields[] = {&entry.Size, &entry.CompressedSize,
                                         &entry.LocalHeaderOffset};
        if (!ApplyZip64Extra(extra, fields, std::size(fields)))
            return false;
        if (const auto modified = FindExtraField(extra, kModifiedExtraId))
            entry.Modified = ModifiedOfExtraData(*modified);
        FEntries.push_back(std::move(entry));
        rest.remove_prefix(kCentralHeaderSize + nameSize + extraSize + commentSize);
    }
    return true;
}

std::optional<std::size_t> TZipReader::Find(std::string_view AName) const {
    const auto found = FFirstByName.find(std::string(AName));
    if (found == FFirstByName.end())
        return std::nullopt;
    return found->second;
}

std::uint64_t TZipReader::NextRecordAfter(std::uint64_t AOffset) const {
    const auto next = std::ranges::upper_bound(FLocalOffsets, AOffset);
    return next != FLocalOffsets.end() && *next < FDirectoryOffset ? *next : FDirectoryOffset;
}

std::uint64_t TZipReader::DataDescriptorAt(std::uint64_t AAt, std::uint64_t ALimit,
                                           const TZipEntryInfo& AEntry) const {
    // With or without its signature, with 4- or 8-byte sizes.
    for (const std::uint64_t length : {16, 24, 12, 20}) {
        std::string record;
        if (ALimit < AAt || ALimit - AAt != length ||
            !ReadAt(FFile.Get(), FFileSize, AAt, length, record))
            continue;
        const bool signed_ = length == 16 || length == 24;
        if (signed_ && ReadLittleEndian(record, 0, 4) != kDataDescriptorSignature)
            continue;
        const std::size_t at = signed_ ? 4 : 0;
        const int sizeBytes = length >= 20 ? 8 : 4;
        if (ReadLittleEndian(record, at, 4) == AEntry.Crc &&
            ReadLittleEndian(record, at + 4, sizeBytes) == AEntry.CompressedSize &&
            ReadLittleEndian(record, at + 4 + sizeBytes, sizeBytes) == AEntry.Size)
            return length;
    }
    return 0;
}

TZipEntryFault TZipReader::ReadChecked(std::size_t AIndex, std::uint64_t AMaxSize,
                                       std::string& ABytes) const {
    using enum TZipEntryFault;
    ABytes.clear();
    if (AIndex >= FEntries.size() || !FFile.IsOpen())
        return zefReadError;
    const TZipEntryInfo& entry = FEntries[AIndex];
    if ((entry.Flags & kEncryptedFlag) || entry.Method != 0)
        return zefUnsupported;
    if (entry.CompressedSize != entry.Size)
        return zefSizeMismatch; // stored data is its own size
    if (entry.Size > AMaxSize)
        return zefTooLarge;

    const std::uint64_t offset = entry.LocalHeaderOffset;
    std::string header;
    if (offset >= FDirectoryOffset ||
        !ReadAt(FFile.Get(), FFileSize, offset, kLocalHeaderSize, header) ||
        ReadLittleEndian(header, 0, 4) != kLocalHeaderSignature)
        return zefBadHeader;
    const auto flags = static_cast<std::uint16_t>(ReadLittleEndian(header, 6, 2));
    const std::uint64_t nameSize = ReadLittleEndian(header, 26, 2);
    const std::uint64_t extraSize = ReadLittleEndian(header, 28, 2);
    std::string names;
    if (!ReadAt(FFile.Get(), FFileSize, offset + kLocalHeaderSize, nameSize + extraSize, names) ||
        std::string_view(names).substr(0, nameSize) != entry.Name ||
        ReadLittleEndian(header, 8, 2) != 0 || (flags & kEncryptedFlag))
        return zefBadHeader;
    std::uint32_t crc = static_cast<std::uint32_t>(ReadLittleEndian(header, 14, 4));
    std::uint64_t compressedSize = ReadLittleEndian(header, 18, 4);
    std::uint64_t size = ReadLittleEndian(header, 22, 4);
    std::uint64_t* const fields[] = {&size, &compressedSize};
    if (!ApplyZip64Extra(std::string_view(names).substr(nameSize), fields, std::size(fields)))
        return zefBadHeader;
    // With a data descriptor the local header may leave its facts at zero.
    const bool deferred =
        (flags & kDataDescriptorFlag) && crc == 0 && compressedSize == 0 && size == 0;
    if (!deferred &&
        (crc != entry.Crc || compressedSize != entry.CompressedSize || size != entry.Size))
        return zefBadHeader;

    const std::uint64_t dataStart = offset + kLocalHeaderSize + nameSize + extraSize;
    const std::uint64_t limit = NextRecordAfter(offset);
    if (dataStart > limit || limit - dataStart < entry.Size)
        return zefSizeMismatch; // the data would run into the next record
    std::uint64_t dataEnd = dataStart + entry.Size;
    if (flags & kDataDescriptorFlag)
        dataEnd += DataDescriptorAt(dataEnd, limit, entry);
    if (dataEnd != limit)
        return zefSizeMismatch; // bytes that the recorded size leaves out

    if (!ReadAt(FFile.Get(), FFileSize, dataStart, entry.Size, ABytes))
        return zefReadError;
    if (Crc32(ABytes) != entry.Crc) {
        ABytes.clear();
        return zefCrcMismatch;
    }
    return zefNone;
}

} // namespace morvane::app::output
