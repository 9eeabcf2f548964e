#include "app/settings/ProgramInfo.h"
#include "platform/Memory.h"

#include <iostream>

int main(int, char**) {
    morvane::platform::KeepLargeBlocksForReuse();
    using namespace morvane::app::settings;
    std::cout << ProgramName() << ' ' << ProgramVersion() << "\n"
              << "Edits the text of many files at once by an action list.\n\n"
              << "Usage: morvane [options]\n"
              << "  The command-line mode (running a profile over files) is not built yet.\n";
    return 0;
}
