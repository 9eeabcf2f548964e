#include "rtl/files/SideFile.h"

#include "platform/FileIO.h"

#include <cerrno>
#include <system_error>

namespace morvane::rtl::files {

TSideFileRead ReadSideFile(const std::filesystem::path& APath, std::string& bytes) {
    namespace fs = std::filesystem;
    bytes.clear();
    std::error_code error;
    const fs::file_status status = fs::status(APath, error);
    if (status.type() == fs::file_type::not_found)
        return TSideFileRead::sfrMissing;
    if (error)
        return TSideFileRead::sfrUnreadable;
    // A folder cannot be read as a file at all; devices, pipes and sockets
    // could be read without end.
    if (status.type() == fs::file_type::directory)
        return TSideFileRead::sfrUnreadable;
    if (status.type() != fs::file_type::regular)
        return TSideFileRead::sfrRefused;
    const std::uintmax_t size = fs::file_size(APath, error);
    if (error)
        return TSideFileRead::sfrUnreadable;
    if (size > static_cast<std::uintmax_t>(kMaxSideFileSize))
        return TSideFileRead::sfrRefused;
    // Bounded: the file may have grown, or been replaced, since it was looked at.
    if (const int readError =
            platform::ReadFileHead(APath, static_cast<std::size_t>(kMaxSideFileSize) + 1, bytes)) {
        bytes.clear();
        return readError == ENOENT ? TSideFileRead::sfrMissing : TSideFileRead::sfrUnreadable;
    }
    if (bytes.size() > static_cast<std::size_t>(kMaxSideFileSize)) {
        bytes.clear();
        return TSideFileRead::sfrRefused;
    }
    return TSideFileRead::sfrRead;
}

} // namespace morvane::rtl::files
