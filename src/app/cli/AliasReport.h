#pragma once
// The other names of the files of a command-line run: each file is taken
// once, under one path; its hard links and the symbolic links to it that
// were added too are named so that nobody misses them.

#include "app/output/OutputInfo.h"

#include <cstddef>
#include <ostream>

namespace morvane::app::cli {

/// One line per alias of the run's files ("morvane: alias: PATH is another
/// name of FILE"), in list order; the number of aliases.
std::size_t ReportAliases(const output::TOutputInfoList& AList, std::ostream& AErrors);

} // namespace morvane::app::cli
