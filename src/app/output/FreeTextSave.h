#pragma once
// Saving the free text: in free-text mode the save command writes the
// result of the action list on the text of the source view to a file the
// user chooses, in the encoding chosen from the encoding list. No backup is
// made and no output list is involved.

#include "app/actions/ActionList.h"
#include "app/actions/Processor.h"
#include "app/sources/SourceInfo.h"
#include "rtl/strings/EncodingGroups.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace morvane::app::output {

using rtl::strings::String;
using rtl::strings::StringView;

/// Texts of the save command (German; translated when shown).
namespace save_texts {
/// Shown instead of saving while the debug mode is on.
inline constexpr StringView kDebugModeRefusal =
    u"Das Speichern von Änderungen ist bei aktiven Debug-Modus nicht möglich!";
inline constexpr StringView kDefaultExtension = u".txt";
inline constexpr StringView kTextFilesFilter = u"Textdateien (*.txt)|*.txt";
inline constexpr StringView kAllFilesFilter = u"Alle Dateien (*.*)|*.*";
} // namespace save_texts

/// How the file dialog of the free-text save opens.
struct TFreeTextSaveDialog {
    String DefaultExtension;
    /// The file types, translated, in the order offered.
    std::vector<String> Filters;
    /// The entry of the encoding list chosen at first: the one of the free
    /// text's output code page.
    std::size_t EncodingIndex = 0;
};

TFreeTextSaveDialog
FreeTextSaveDialog(const sources::TSourceInfo& AFreeText,
                   const std::vector<rtl::strings::TEncodingListEntry>& AEncodings);

struct TFreeTextSaveResult {
    bool Saved = false;
    /// Why it was not saved (the system's words, or "Unbekannter Konflikt");
    /// empty when saved.
    String ErrorMsg;
};

/// Runs the checked actions of AActionList on the free text (its original
/// text, with CR LF as its line-break kind) and writes the result to AFile
/// in the code page and with the byte-order mark of AEncoding, safely: when
/// anything fails, a file that was there stays as it was. The free-text
/// entry itself is not changed, and the run uses a variable store of its
/// own, so a preview of the free text may go on meanwhile. AEnvironment
/// supplies the rest of what the processor needs.
TFreeTextSaveResult SaveFreeText(actions::TOpActionList& AActionList,
                                 const sources::TSourceInfo& AFreeText,
                                 const std::filesystem::path& AFile,
                                 const rtl::strings::TEncodingListEntry& AEncoding,
                                 actions::TProcessorEnvironment AEnvironment = {});

} // namespace morvane::app::output
