#pragma once
// Every German text the windows show, for the translation table.

#include "app/shared/Translation.h"

#include <vector>

namespace morvane::app::forms {

/// The texts of the main window, its commands, the options and the about box.
std::vector<rtl::strings::StringView> WindowTexts();

/// Registers them, so that a missing English text can be listed.
void RegisterWindowTexts(settings::TTranslation& ATranslation);

} // namespace morvane::app::forms
