#pragma once
// Name and version of the program as shown to the user and used in paths.

#include <string_view>

namespace morvane::app::settings {

std::string_view ProgramName();
std::string_view ProgramVersion();

} // namespace morvane::app::settings
