#pragma once
// The actions that only write a variable: copying another variable, a fixed
// value, the content of a file (optionally after running a script), the
// current date and time, or a property of the file being processed. Making
// the controller performs the action.

#include "app/actions/SerTypes.h"
#include "app/actions/Variables.h"
#include "app/sources/SourceInfo.h"
#include "rtl/text/Operations.h"

#include <filesystem>

namespace morvane::app::actions {

class TXTVariableController final : public rtl::text::IAmVariableOperation {
public:
    /// Performs the action of the left record's part type on the variable the
    /// right record (TVariableData) names: its content is set and it gets the
    /// right record's name. Nothing happens without a right record naming a
    /// slot or with a left record that does not fit the part type. A file
    /// property saved through this constructor is empty (there is no file).
    TXTVariableController(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                          TVariables& AVariables);
    /// The same, with the item whose file properties are saved.
    TXTVariableController(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                          TVariables& AVariables, const sources::TSourceInfo& AItem);

private:
    static void Perform(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                        TVariables& AVariables, const sources::TSourceInfo* AItem);
};

/// The value a file-information action saves: the name with extension, the
/// folder (with a trailing separator), the full path, the extension, or the
/// name without extension of the item's file. Empty for every other property
/// and for an item without a file (free text).
String FileInfoValue(const sources::TSourceInfo& AItem, rtl::files::TFileProperty AProperty);

/// Runs the script of a file-content record when it asks for one and the
/// script exists: only when ASettings allows scripts, only an executable file,
/// in its own folder, waiting at most ASettings.ScriptTimeout. Every case in
/// which it does not run to its end is reported to ASettings' warning
/// receiver.
void RunContentScript(const TFileContentData& ARecord, const TRunSettings& ASettings);

/// The text of a file, its code page detected with ADefaultCodePage for
/// ambiguous content; empty when it is missing or cannot be read. A path that
/// names no regular file, or a file larger than kMaxSideFileSize, is not
/// read: the text is empty and the run's fault is rfkSideFileRefused.
String ReadFileText(const std::filesystem::path& APath, std::uint32_t ADefaultCodePage);

} // namespace morvane::app::actions
