#pragma once
// The parts of the ZIP format that the archive writer and reader share:
// record signatures, the program's own extra fields, little-endian fields
// and the CRC-32 of entry data.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::app::output::zip_format {

inline constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
inline constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
inline constexpr std::uint32_t kEndSignature = 0x06054b50;
inline constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
inline constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndSize = 22;
inline constexpr std::uint16_t kZip64ExtraId = 0x0001;
/// The local extra field that repeats the entry's comment, so that an
/// archive can be completed from its entries alone.
inline constexpr std::uint16_t kCommentExtraId = 0x4D56;
/// The extra field (local and central) with the file's last write time to
/// the nanosecond: seconds since the epoch (signed, 8 bytes), nanoseconds
/// (4 bytes).
inline constexpr std::uint16_t kModifiedExtraId = 0x4D54;
inline constexpr std::size_t kModifiedExtraSize = 12;
inline constexpr std::uint64_t kMax16 = 0xFFFF;
inline constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
/// General purpose flags: encrypted, sizes in a data descriptor.
inline constexpr std::uint16_t kEncryptedFlag = 0x0001;
inline constexpr std::uint16_t kDataDescriptorFlag = 0x0008;

/// The little-endian number of ACount bytes at ABytes.
inline std::uint64_t ReadLittleEndian(const unsigned char* ABytes, int ACount) {
    std::uint64_t value = 0;
    for (int i = ACount - 1; i >= 0; --i)
        value = (value << 8) | ABytes[i];
    return value;
}

inline std::uint64_t ReadLittleEndian(std::string_view ABytes, std::size_t AAt, int ACount) {
    return ReadLittleEndian(reinterpret_cast<const unsigned char*>(ABytes.data()) + AAt, ACount);
}

/// Reads exactly ASize bytes at AOffset of the file. 0, EINVAL when the
/// file ends before, or another errno value.
int ReadAllAt(int AFd, char* ABuffer, std::size_t ASize, std::uint64_t AOffset);

/// The CRC-32 of the bytes, as ZIP entries record it.
std::uint32_t Crc32(std::string_view ABytes);

/// The data of the extra field AId in a block of extra fields; nothing when
/// it is not there or the block is malformed before it.
std::optional<std::string_view> FindExtraField(std::string_view AExtra, std::uint16_t AId);

/// The modified-time field's data for a time.
std::string ModifiedExtraData(const std::timespec& ATime);
/// The time a modified-time field's data holds; nothing when malformed.
std::optional<std::timespec> ModifiedOfExtraData(std::string_view AData);

/// A time as MS-DOS date and time (local time, two-second steps, clamped
/// to the years 1980 to 2107).
void ToDosDateTime(std::time_t ATime, std::uint16_t& ADosTime, std::uint16_t& ADosDate);
/// The time an MS-DOS date and time (local time) give; nothing when they
/// are no valid date.
std::optional<std::time_t> FromDosDateTime(std::uint16_t ADosTime, std::uint16_t ADosDate);

} // namespace morvane::app::output::zip_format
