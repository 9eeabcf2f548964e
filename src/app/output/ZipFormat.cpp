/*
 * Holds the low-level pieces for reading and writing ZIP data: exact reads at an offset, the
 * checksum, the search through extra fields, and two forms of a file time. ModifiedExtraData and
 * ModifiedOfExtraData are a pair that keeps nanoseconds, while the MS-DOS pair works in local time
 * and steps of two seconds. The functions share no state.
 */
#include "app/output/ZipFormat.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <unistd.h>
#include <zlib.h>

namespace morvane::app::output::zip_format {

int ReadAllAt(int AFd, char* ABuffer, std::size_t ASize, std::uint64_t AOffset) {
    while (ASize > 0) {
        const ssize_t got = ::pread(AFd, ABuffer, ASize, static_cast<off_t>(AOffset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return EINVAL; // shorter than its headers say
        ABuffer += got;
        ASize -= static_cast<std::size_t>(got);
        AOffset += static_cast<std::uint64_t>(got);
    }
    return 0;
}

// zlib takes the length as a uInt, so a longer text is fed in pieces, each going on from the
// checksum so far. Empty input gives 0.
std::uint32_t Crc32(std::string_view ABytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (!ABytes.empty()) {
        const auto chunk = static_cast<uInt>(
            std::min<std::size_t>(ABytes.size(), std::numeric_limits<uInt>::max()));
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(ABytes.data()), chunk);
        ABytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<std::string_view> FindExtraField(std::string_view AExtra, std::uint16_t AId) {
    while (AExtra.size() >= 4) {
        const std::uint64_t id = ReadLittleEndian(AExtra, 0, 2);
        const std::uint64_t length = ReadLittleEndian(AExtra, 2, 2);
        // A field that claims more than is left ends the search. The subtraction cannot wrap,
        // because the loop guarantees the 4 header bytes.
        if (length > AExtra.size() - 4)
            return std::nullopt;
        if (id == AId)
            return AExtra.substr(4, length);
        AExtra.remove_prefix(4 + length);
    }
    return std::nullopt;
}

std::string ModifiedExtraData(const std::timespec& ATime) {
    std::string data;
    // Going through a signed 64-bit value keeps times before 1970: -1 becomes eight FF bytes and
    // is read back as -1.
    const auto seconds = static_cast<std::uint64_t>(static_cast<std::int64_t>(ATime.tv_sec));
    const auto nanoseconds = static_cast<std::uint64_t>(ATime.tv_nsec);
    for (int i = 0; i < 8; ++i)
        data.push_back(static_cast<char>((seconds >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<char>((nanoseconds >> (8 * i)) & 0xFF));
    return data;
}

std::optional<std::timespec> ModifiedOfExtraData(std::string_view AData) {
    if (AData.size() != kModifiedExtraSize)
        return std::nullopt;
    const std::uint64_t nanoseconds = ReadLittleEndian(AData, 8, 4);
    if (nanoseconds >= 1'000'000'000)
        return std::nullopt;
    std::timespec time{};
    time.tv_sec =
        static_cast<std::time_t>(static_cast<std::int64_t>(ReadLittleEndian(AData, 0, 8)));
    time.tv_nsec = static_cast<long>(nanoseconds);
    return time;
}

void ToDosDateTime(std::time_t ATime, std::uint16_t& ADosTime, std::uint16_t& ADosDate) {
    std::tm local{};
    ::localtime_r(&ATime, &local);
    int year = local.tm_year + 1900;
    if (year < 1980) {
        ADosTime = 0;
        ADosDate = (1 << 5) | 1; // 1980-01-01
        return;
    }
    // The 7-bit year ends at 1980 + 127 = 2107, so later times become the last moment of that
    // year.
    if (year > 2107) {
        year = 2107;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 59;
    }
    // 10:30:45 gives (10 << 11) | (30 << 5) | 22 = 21462; the odd second is lost, and reading it
    // back gives 10:30:44.
    ADosTime = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                          (local.tm_sec / 2));
    ADosDate = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                          local.tm_mday);
}

std::optional<std::time_t> FromDosDateTime(std::uint16_t ADosTime, std::uint16_t ADosDate) {
    std::tm local{};
    local.tm_year = ((ADosDate >> 9) & 0x7F) + 1980 - 1900;
    local.tm_mon = ((ADosDate >> 5) & 0x0F) - 1;
    local.tm_mday = ADosDate & 0x1F;
    local.tm_hour = (ADosTime >> 11) & 0x1F;
    local.tm_min = (ADosTime >> 5) & 0x3F;
    local.tm_sec = (ADosTime & 0x1F) * 2;
    local.tm_isdst = -1;
    // Checked here because mktime would carry values out of range over into the next unit instead
    // of failing.
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday == 0 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 59)
        return std::nullopt;
    const std::time_t time = std::mktime(&local);
    if (time == static_cast<std::time_t>(-1))
        return std::nullopt;
    return time;
}

} // namespace morvane::app::output::zip_format
