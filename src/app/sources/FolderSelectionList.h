#pragma once
// Folder selection lists (".fsl"): the folders chosen in the folder
// selection, saved one per line, each followed by "*".

#include "rtl/strings/Types.h"

#include <filesystem>
#include <span>
#include <vector>

namespace morvane::app::sources {

using rtl::strings::String;
using rtl::strings::StringView;

/// The file filter of the save and open dialogs.
inline constexpr StringView kFolderSelectionListFilter = u"Folder Selection List (*.fsl)|*.fsl";

/// Writes one line per folder, the folder followed by "*", lines ending in
/// CR LF, as UTF-8 with a byte-order mark (so that every path reads back as
/// it was). False when the file cannot be written; an old file then stays.
bool WriteFolderSelectionList(const std::filesystem::path& AFile, std::span<const String> AFolders);

/// Reads the paths of a list: each line without the "*" that ends it (or,
/// in a line that does not end with one, without its first "*"); empty lines
/// are skipped. The text is read in the encoding its byte-order mark names,
/// as UTF-8 when it is valid UTF-8, else in the ANSI code page. False (and no
/// paths) when the file cannot be read.
bool ReadFolderSelectionList(const std::filesystem::path& AFile, std::vector<String>& AFolders);

} // namespace morvane::app::sources
