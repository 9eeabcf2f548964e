#include "app/actions/SerProfile.h"

namespace morvane::app::actions {

void TSerInfoList::Clear() {
    FList.clear();
    FSerProfile = TProfile{};
}

void TSerInfoList::Delete(std::size_t AIndex) {
    if (AIndex < FList.size())
        FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(AIndex));
}

} // namespace morvane::app::actions
