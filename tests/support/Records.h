#pragma once
// Parameter records for building action lists in tests.

#include "app/actions/SerTypes.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace morvane::testing {

/// A new record of the class a part type uses, set up by the caller. The
/// class must be the part type's (a wrong T is a fault of the test).
template <class T>
std::shared_ptr<T> Record(app::actions::TOperationPartType APartType,
                          const std::function<void(T&)>& ASetUp = {}) {
    std::unique_ptr<app::actions::TSerData> data = app::actions::CreateSerData(APartType);
    auto* typed = dynamic_cast<T*>(data.get());
    if (!typed)
        throw std::logic_error("the record class does not belong to the part type");
    data.release();
    std::shared_ptr<T> record(typed);
    if (ASetUp)
        ASetUp(*record);
    return record;
}

} // namespace morvane::testing
