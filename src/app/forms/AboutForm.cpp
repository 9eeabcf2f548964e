/*
 * Builds the about box's program line from the name and version kept in the settings.
 */
#include "app/forms/AboutForm.h"

#include "app/settings/ProgramInfo.h"

namespace morvane::app::forms {

String AboutProgramLine() {
    const std::string line =
        std::string(settings::ProgramName()) + " " + std::string(settings::ProgramVersion());
    // Widens char by char, so name and version must stay plain ASCII.
    return String(line.begin(), line.end());
}

} // namespace morvane::app::forms
