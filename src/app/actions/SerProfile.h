#pragma once
// A profile in memory: the top-level actions of an action list and the
// profile's own settings.

#include "app/actions/SerInfo.h"
#include "rtl/core/Enum.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace morvane::app::actions {

/// The settings a profile carries besides its actions.
struct TProfile {
    /// The profile's description.
    String FInfoText;
};

/// Outcome of loading a profile; ldrIncompatibleExtOp is never returned by
/// loading and is kept for callers that name it.
MORVANE_ENUM(TLoadResult, ldrOk, ldrIncompatible, ldrError, ldrIncompatibleExtOp)

class TSerInfoList {
public:
    using TLoadResult = actions::TLoadResult;

    /// The top-level actions in order, owned.
    std::vector<std::unique_ptr<TSerInfo>> FList;
    TProfile FSerProfile;

    /// Removes every action and the profile's settings.
    void Clear();
    /// Removes the top-level action at AIndex; an index past the end does
    /// nothing.
    void Delete(std::size_t AIndex);
};

} // namespace morvane::app::actions
