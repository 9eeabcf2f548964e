#pragma once
// Parameter records and actions for building action lists in tests.

#include "app/actions/ActionList.h"
#include "app/actions/SerTypes.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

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

/// Adds an action with the given records at the end of the top level of
/// AList, or as the last child of AParent. A side given no record keeps the
/// default record of the operation type (or none).
inline app::actions::TSerInfo& AddAction(app::actions::TOpActionList& AList,
                                         app::actions::TOperationType AType,
                                         app::actions::IAmSerializable ALeft,
                                         app::actions::IAmSerializable ARight = nullptr,
                                         app::actions::TSerInfo* AParent = nullptr) {
    auto action = app::actions::TSerInfo::Create(AType);
    if (ALeft)
        action->FFrameLeft = std::move(ALeft);
    if (ARight)
        action->FFrameRight = std::move(ARight);
    if (AParent)
        return AParent->AddChild(std::move(action));
    AList.FSerList.FList.push_back(std::move(action));
    return *AList.FSerList.FList.back();
}

} // namespace morvane::testing
