#include "app/output/ZipArchive.h"

#include "platform/UniqueFd.h"
#include "rtl/strings/PathText.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace morvane::app::output {

void TZipDiscarder::operator()(zip* AArchive) const {
    zip_discard(AArchive);
}

TZipHandle OpenZip(const std::filesystem::path& AFile, int AFlags) {
    int error = 0;
    return TZipHandle(zip_open(AFile.c_str(), AFlags, &error));
}

bool CommitZip(TZipHandle& AArchive, const std::filesystem::path& AFile) {
    if (!AArchive)
        return false;
    if (zip_close(AArchive.get()) != 0)
        return false; // the handle stays open and is discarded with it
    AArchive.release();
    // libzip renames its temporary file over the archive; make both last.
    for (const std::filesystem::path& path : {AFile, AFile.parent_path()}) {
        platform::TUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.IsOpen() || ::fsync(fd.Get()) != 0)
            return false;
    }
    return true;
}

std::int64_t LocateEntry(zip* AArchive, const std::string& AName) {
    if (rtl::strings::IsUtf8Name(AName))
        return zip_name_locate(AArchive, AName.c_str(), ZIP_FL_ENC_UTF_8);
    // The code page flag makes libzip search entry by entry; the raw flag
    // compares the stored bytes.
    return zip_name_locate(AArchive, AName.c_str(), ZIP_FL_ENC_CP437 | ZIP_FL_ENC_RAW);
}

} // namespace morvane::app::output
