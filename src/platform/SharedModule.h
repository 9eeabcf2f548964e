#pragma once
// Parts of the program kept in a shared module of their own and loaded only
// when they are wanted, so that a run that never needs them never loads the
// libraries they link (the windows: Qt, X11, GL and the rest).

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace morvane::platform {

/// The files a module is looked for at, in order: AProgramFolder / folder /
/// AFileName for each of ARelativeFolders (relative to the program's folder,
/// e.g. "." beside the program, "../lib/morvane" in an installed layout).
std::vector<std::filesystem::path>
ModuleCandidates(const std::filesystem::path& AProgramFolder,
                 std::span<const std::filesystem::path> ARelativeFolders,
                 const std::filesystem::path& AFileName);

/// A function of a loaded module, or why there is none.
struct TModuleFunction {
    void* Address = nullptr;
    /// The file it came from (empty when none could be loaded).
    std::filesystem::path File;
    /// Empty when found; otherwise which files were tried and what failed,
    /// in the system's words.
    std::string Problem;
};

/// Loads the first of ACandidates that exists and loads (a module stays
/// loaded until the process ends) and looks up the function AName in it.
/// A candidate that exists but cannot be loaded (not a module, a library it
/// needs is missing) is passed over for the next; its reason is kept for
/// the problem.
TModuleFunction LoadModuleFunction(std::span<const std::filesystem::path> ACandidates,
                                   const char* AName);

} // namespace morvane::platform
