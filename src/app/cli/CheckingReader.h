#pragma once
// The reader of the command line's run: each file is read once, checked on
// the bytes read (as the check of file parameters would) and decoded for the
// processing, instead of being read and decoded by the check first and read
// again by the processing.

#include "app/actions/Processor.h"

#include <mutex>
#include <set>

namespace morvane::app::cli {

using rtl::strings::String;

class TCheckingTextReader final : public actions::ISourceTextReader {
public:
    /// AFacts gives the code page for pure-ASCII files, as it does to the
    /// check.
    explicit TCheckingTextReader(const sources::TFileInfoReader& AFacts) : FFacts(AFacts) {}

    /// Reads in the code page of the facts, unchecked.
    bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) override;
    /// Reads and checks the file (sources::ReadCheckedText): a file the
    /// check refuses is srdRefused and remembered (Refused).
    actions::TSourceRead ReadSourceText(sources::TFileInfo& AFileInfo, String& AText) override;

    /// Whether the file of APath was refused. Safe from every thread.
    bool Refused(const String& APath) const;

private:
    const sources::TFileInfoReader& FFacts;
    mutable std::mutex FLock;
    std::set<String> FRefused; // guarded by FLock
};

} // namespace morvane::app::cli
