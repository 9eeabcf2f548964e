#pragma once
// The program's icon, drawn like data/desktop/morvane.svg (the desktop's
// copy), so that the window needs no image plug-in.

#include <QIcon>

namespace morvane::ui::shell {

QIcon ProgramIcon();

} // namespace morvane::ui::shell
