// A defaults file of any content: loading must not crash, and defaults that
// loaded must survive being saved and loaded again.

#include "FuzzInput.h"
#include "app/actions/SerDefaults.h"
#include "support/TempFolder.h"

using namespace morvane;
using app::actions::TDefaultSerValues;
using app::actions::TOperationPartType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing::TTempFolder folder;
    const auto file = folder.Write("DefaultValues.xml", fuzz::AsBytes(data, size));

    TDefaultSerValues loaded;
    if (!loaded.Load(file))
        return 0;
    const auto saved = folder / "Saved.xml";
    if (!loaded.Save(saved))
        fuzz::PropertyBroken("loaded defaults cannot be saved");

    TDefaultSerValues reloaded;
    if (!reloaded.Load(saved))
        fuzz::PropertyBroken("saved defaults do not load");
    for (const TOperationPartType type : rtl::EnumMembers<TOperationPartType>())
        if ((loaded.StoredDefault(type) == nullptr) != (reloaded.StoredDefault(type) == nullptr))
            fuzz::PropertyBroken("saved defaults load with another set of part types");
    return 0;
}
