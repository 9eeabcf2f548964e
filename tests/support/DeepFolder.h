#pragma once
// A chain of folders whose full path is longer than the system takes in one
// call (PATH_MAX), made and removed folder by folder through their handles,
// with one file at its bottom.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::testing {

class TDeepFolder {
public:
    /// Folders named by AName repeated until the path of the bottom folder
    /// is at least AMinBytes long, below ARoot; in the bottom folder a file
    /// AFileName with ABytes.
    TDeepFolder(const std::filesystem::path& ARoot, const std::string& AName, std::size_t AMinBytes,
                const std::string& AFileName, const std::string& ABytes)
        : FRoot(ARoot), FName(AName), FFileName(AFileName) {
        std::string path = ARoot.string();
        int folder = ::open(ARoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            std::abort();
        while (path.size() < AMinBytes) {
            if (::mkdirat(folder, AName.c_str(), 0700) != 0)
                std::abort();
            const int next = ::openat(folder, AName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            if (next < 0)
                std::abort();
            folder = next;
            path += "/" + AName;
            ++FDepth;
        }
        const int file =
            ::openat(folder, AFileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0 || ::write(file, ABytes.data(), ABytes.size()) !=
                            static_cast<ssize_t>(ABytes.size()))
            std::abort();
        ::close(file);
        ::close(folder);
        FFolder = path;
    }
    ~TDeepFolder() {
        // Down to the bottom through handles, then up again, removing.
        std::vector<int> folders{::open(FRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        for (std::size_t i = 0; i < FDepth && folders.back() >= 0; ++i)
            folders.push_back(
                ::openat(folders.back(), FName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folders.back() >= 0)
            ::unlinkat(folders.back(), FFileName.c_str(), 0);
        for (std::size_t i = folders.size() - 1; i > 0; --i) {
            if (folders[i] >= 0)
                ::close(folders[i]);
            if (folders[i - 1] >= 0)
                ::unlinkat(folders[i - 1], FName.c_str(), AT_REMOVEDIR);
        }
        if (folders[0] >= 0)
            ::close(folders[0]);
    }
    TDeepFolder(const TDeepFolder&) = delete;
    TDeepFolder& operator=(const TDeepFolder&) = delete;

    /// The path of the bottom folder (too long for one system call when
    /// AMinBytes is above PATH_MAX).
    const std::string& Folder() const { return FFolder; }
    std::string File() const { return FFolder + "/" + FFileName; }

private:
    std::filesystem::path FRoot;
    std::string FName;
    std::string FFileName;
    std::size_t FDepth = 0;
    std::string FFolder;
};

} // namespace morvane::testing
