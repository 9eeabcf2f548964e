#include "app/output/ZipArchive.h"

#include "platform/UniqueFd.h"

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

} // namespace morvane::app::output
