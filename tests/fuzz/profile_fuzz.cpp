// A profile file of any content: loading must not crash, and what loaded
// (fully or in part) must survive being saved and loaded again.

#include "FuzzInput.h"
#include "app/actions/SerProfile.h"
#include "support/TempFolder.h"

using namespace morvane;
using app::actions::TLoadResult;
using app::actions::TSerInfoList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing::TTempFolder folder;
    const auto file = folder.Write("Fuzz.LxProfile", fuzz::AsBytes(data, size));

    TSerInfoList loaded;
    if (loaded.Load(file) == TLoadResult::ldrError)
        return 0;
    const auto saved = folder / "Saved.LxProfile";
    if (!loaded.Save(saved))
        fuzz::PropertyBroken("a loaded profile cannot be saved");

    TSerInfoList reloaded;
    if (reloaded.Load(saved) != TLoadResult::ldrOk)
        fuzz::PropertyBroken("a saved profile does not load");
    if (reloaded.FList.size() != loaded.FList.size())
        fuzz::PropertyBroken("a saved profile loads with another number of actions");
    return 0;
}
