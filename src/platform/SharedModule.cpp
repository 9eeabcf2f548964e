/*
 * Finds a function in a shared module that may lie in one of several places. ModuleCandidates
 * builds the paths without touching the disk; LoadModuleFunction tries them in order and stops at
 * the first that yields the function. Each failed candidate leaves a reason, and the reasons are
 * returned only if all fail.
 */
#include "platform/SharedModule.h"

#include <dlfcn.h>

namespace morvane::platform {

std::vector<std::filesystem::path>
ModuleCandidates(const std::filesystem::path& AProgramFolder,
                 std::span<const std::filesystem::path> ARelativeFolders,
                 const std::filesystem::path& AFileName) {
    std::vector<std::filesystem::path> candidates;
    candidates.reserve(ARelativeFolders.size());
    // Normalised as text only: "/opt/bin", "../lib" and "m.so" give "/opt/lib/m.so".
    for (const std::filesystem::path& folder : ARelativeFolders)
        candidates.push_back((AProgramFolder / folder / AFileName).lexically_normal());
    return candidates;
}

namespace {

std::string LastLoaderError() {
    // Reading dlerror also clears it, so it is called once and the pointer kept.
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

TModuleFunction LoadModuleFunction(std::span<const std::filesystem::path> ACandidates,
                                   const char* AName) {
    std::string failures;
    auto note = [&failures](const std::string& AFailure) {
        if (!failures.empty())
            failures += "; ";
        failures += AFailure;
    };
    for (const std::filesystem::path& candidate : ACandidates) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) {
            note(candidate.string() + ": not found");
            continue;
        }
        // The module's own copies of what it links stay its own (RTLD_LOCAL),
        // and it is never unloaded: its code may still run at exit.
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            note(LastLoaderError());
            continue;
        }
        (void)::dlerror();
        // The loader's error was cleared just before, so a message read after this belongs to this
        // lookup.
        void* address = ::dlsym(module, AName);
        if (!address) {
            note(candidate.string() + ": " + LastLoaderError());
            continue;
        }
        return {address, candidate, {}};
    }
    // Every failed candidate adds a note, so this is empty only when there were no candidates.
    if (failures.empty())
        failures = "no place to look";
    return {nullptr, {}, failures};
}

} // namespace morvane::platform
