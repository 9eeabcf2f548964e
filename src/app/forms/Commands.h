#pragma once
// The commands of the main window's header and menu, by id: caption,
// shortcut and whether they can be used yet; and the access keys of a row
// of captions.

#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <span>
#include <string_view>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

/// The button of a tool bar for the commands that do not fit.
inline constexpr StringView kMoreCommands = u"Weitere Befehle";

MORVANE_ENUM(TMainCommand, mcNewProfile, mcLoadProfile, mcSaveProfile, mcSaveProfileAs, mcAddFiles,
             mcFileSearch, mcSave, mcRestore, mcOptions, mcAbout, mcQuit, mcHelp)

struct TMainCommandInfo {
    TMainCommand Id;
    /// The stable object name of the command's QAction and button.
    std::string_view ObjectName;
    /// German; translated when shown.
    StringView Caption;
    /// In Qt's portable key-sequence text ("Ctrl+O"); empty for none.
    std::string_view Shortcut;
    /// The window behind the command exists; the others show disabled.
    bool Available;
};

/// Every command of the main window, in the order of its menu.
std::span<const TMainCommandInfo> MainCommands();
const TMainCommandInfo& MainCommandInfo(TMainCommand ACommand);
/// Whether the command can be chosen.
bool IsMainCommandEnabled(TMainCommand ACommand);

/// The captions with an access key each, marked by "&" before it: the first
/// letter or digit of a caption that no caption before it took (compared
/// without case); a caption with none left gets no key. A "&" that is part
/// of a caption is doubled, so that it shows as it is.
std::vector<String> WithAccessKeys(std::span<const String> ACaptions);

} // namespace morvane::app::forms
