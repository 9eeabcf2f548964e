/*
 * Supplies the program's name and version as views of string literals.
 */
#include "app/settings/ProgramInfo.h"

namespace morvane::app::settings {

std::string_view ProgramName() { return "Morvane"; }
std::string_view ProgramVersion() { return "1.0.0"; }

} // namespace morvane::app::settings
