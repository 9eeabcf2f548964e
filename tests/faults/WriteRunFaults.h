#pragma once
// What the fault tests of write runs share: a profile under which every
// changed file grows (LF becomes CR LF), the program run over a tree, and
// the checks of what a run leaves behind (temporary files, archives).

#include "app/actions/ActionList.h"
#include "app/actions/SerTypes.h"
#include "support/CrLfProfile.h"
#include "support/ExternalTool.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvane::faults {

namespace fs = std::filesystem;

using testing::SaveCrLfProfile;
using testing::WithCrLf;

/// The program run with the profile over AFolder, with more options.
inline testing::TProgramResult RunProfileOver(const fs::path& AProfile, const fs::path& AFolder,
                                              const std::vector<std::string>& AMore = {}) {
    std::vector<std::string> arguments{"/profilefilename", AProfile.string(), AFolder.string()};
    arguments.insert(arguments.end(), AMore.begin(), AMore.end());
    return testing::RunProgram(MORVANE_EXECUTABLE, arguments);
}

/// Whether a name is one a safe write gives its temporary file.
inline bool IsTempFileName(const std::string& AName) {
    return AName.starts_with(".morvane-") && AName.ends_with(".tmp");
}

/// The temporary files of safe writes anywhere below ARoot.
inline std::vector<fs::path> TempFilesBelow(const fs::path& ARoot) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(ARoot, error), end; !error && it != end;
         it.increment(error))
        if (IsTempFileName(it->path().filename().string()))
            found.push_back(it->path());
    return found;
}

/// The files named as finished archives ("*.zip") in AFolder.
inline std::vector<fs::path> ArchivesIn(const fs::path& AFolder) {
    std::vector<fs::path> archives;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(AFolder, error))
        if (entry.path().extension() == ".zip")
            archives.push_back(entry.path());
    return archives;
}

/// Every finished archive in AFolder is one `unzip -t` accepts.
inline void ExpectArchivesIntact(const fs::path& AFolder) {
    for (const fs::path& archive : ArchivesIn(AFolder))
        EXPECT_EQ(testing::RunExternalTool({"unzip", "-tq", archive.string()}), 0)
            << archive << " is not a complete archive";
}

/// The entries of the archives (each by the full path it was backed up
/// from, with its bytes) as Python's zipfile reads them; the later archive
/// wins for a path in two. Fails the test when an archive cannot be read.
inline std::map<fs::path, std::string> ReadArchiveEntries(const std::vector<fs::path>& AArchives) {
    std::map<fs::path, std::string> entries;
    if (AArchives.empty())
        return entries;
    std::vector<std::string> command{
        "python3", "-c",
        "import sys, zipfile\n"
        "for name in sys.argv[1:]:\n"
        "    with zipfile.ZipFile(name) as z:\n"
        "        for i in z.infolist():\n"
        "            sys.stdout.write('/%s\\t%s\\n' % (i.filename, z.read(i).hex()))\n"};
    for (const fs::path& archive : AArchives)
        command.push_back(archive.string());
    testing::TTempFolder listing;
    EXPECT_EQ(testing::RunExternalTool(command, listing / "entries"), 0) << "unreadable archives";
    std::istringstream lines(testing::TTempFolder::Read(listing / "entries"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || (line.size() - tab - 1) % 2 != 0) {
            ADD_FAILURE() << "unexpected listing line: " << line;
            continue;
        }
        std::string bytes;
        for (std::size_t i = tab + 1; i < line.size(); i += 2)
            bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        entries[line.substr(0, tab)] = std::move(bytes);
    }
    return entries;
}

} // namespace morvane::faults
