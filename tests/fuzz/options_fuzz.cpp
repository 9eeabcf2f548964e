// An options or settings file of any content: loading must not crash, and
// what loaded must survive being saved and loaded again.

#include "FuzzInput.h"
#include "app/settings/Options.h"
#include "app/settings/Settings.h"
#include "support/TempFolder.h"

using namespace morvane;

namespace {

/// Saving replaces the fuzzed file by what was read from it.
template <class TFile> void LoadSaveAndReload(const std::filesystem::path& AFile) {
    TFile loaded(AFile);
    if (!loaded.Load())
        return;
    if (!loaded.Save())
        fuzz::PropertyBroken("a loaded file cannot be saved");
    TFile reloaded(AFile);
    if (!reloaded.Load())
        fuzz::PropertyBroken("a saved file does not load");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing::TTempFolder folder;
    const auto bytes = fuzz::AsBytes(data, size);
    LoadSaveAndReload<app::settings::TOptions>(folder.Write("Options.xml", bytes));
    LoadSaveAndReload<app::settings::TSettings>(folder.Write("Settings.xml", bytes));
    return 0;
}
