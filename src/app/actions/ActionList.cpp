#include "app/actions/ActionList.h"

#include <functional>

namespace morvane::app::actions {

namespace {

/// Calls AVisit for every node in tree order until it returns false; returns
/// false when stopped.
bool VisitInOrder(const TSerInfo& ANode, const std::function<bool(const TSerInfo&)>& AVisit) {
    if (!AVisit(ANode))
        return false;
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        if (!VisitInOrder(ANode.Child(i), AVisit))
            return false;
    return true;
}

bool IsWithin(const TSerInfo* ANode, const TSerInfo* AAncestor) {
    for (const rtl::text::TTextAction* node = ANode; node; node = node->Parent())
        if (node == AAncestor)
            return true;
    return false;
}

} // namespace

TOpActionList::TOpActionList(TGetDefaultSer AGetDefault) : FGetDefault(std::move(AGetDefault)) {}

IAmSerializable TOpActionList::DefaultSer(TOperationPartType AOpPartType) const {
    return FGetDefault ? FGetDefault(AOpPartType) : NewDefaultSer(AOpPartType);
}

bool TOpActionList::Contains(const TSerInfo* ANode) const {
    if (!ANode)
        return false;
    const rtl::text::TTextAction* top = ANode;
    while (top->Parent())
        top = top->Parent();
    for (const auto& action : FSerList.FList)
        if (action.get() == top)
            return true;
    return false;
}

void TOpActionList::SelectAction(TSerInfo* ASerInfo) {
    FSelInfo = Contains(ASerInfo) ? ASerInfo : nullptr;
    FOpType = FSelInfo ? FSelInfo->FOpType : TOperationType::otUnknown;
}

TSerInfo& TOpActionList::AddAction(TOperationType AOpType) {
    auto action =
        TSerInfo::Create(AOpType, [this](TOperationPartType pt) { return DefaultSer(pt); });
    auto* target = static_cast<TSerInfo*>(rtl::text::TTextAction::FindInsertTarget(
        FSelInfo, action->ActionType(), action->EditingType()));
    FChanged = true;
    if (target)
        return target->AddChild(std::move(action));
    FSerList.FList.push_back(std::move(action));
    return *FSerList.FList.back();
}

bool TOpActionList::DeleteAction(const TSerInfo* ASerInfo) {
    if (!Contains(ASerInfo))
        return false;
    if (IsWithin(FSelInfo, ASerInfo))
        SelectAction(nullptr);
    if (TSerInfo* parent = ASerInfo->ParentInfo()) {
        parent->ExtractChild(parent->IndexOfChild(ASerInfo));
    } else {
        auto& list = FSerList.FList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == ASerInfo) {
                FSerList.Delete(i);
                break;
            }
    }
    if (FSerList.FList.empty())
        FProfileName = String(kNewProfileName);
    FChanged = true;
    return true;
}

bool TOpActionList::CopyAction(std::size_t AItemIndex) {
    auto& list = FSerList.FList;
    if (AItemIndex >= list.size())
        return false;
    auto copy = list[AItemIndex]->CopyTree(false);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(AItemIndex), std::move(copy));
    FChanged = true;
    return true;
}

void TOpActionList::RenameAction(const String& ANewCaption, TSerInfo& ASerInfo) {
    ASerInfo.FCaption = ANewCaption;
    FChanged = true;
}

void TOpActionList::UpdateInfoText(const String& ANewInfoText) {
    FSerList.FSerProfile.FInfoText = ANewInfoText;
    FChanged = true;
}

void TOpActionList::UpdateInfoText(const String& ANewInfoText, TSerInfo& ASerInfo) {
    ASerInfo.FInfoText = ANewInfoText;
    FChanged = true;
}

void TOpActionList::ChangeFrame(TFrameType ASide, TOperationPartType AOpPartType,
                                TSerInfo& ASerInfo) {
    *ASerInfo.Frame(ASide) = DefaultSer(AOpPartType);
    FChanged = true;
}

void TOpActionList::ChangeLeftAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo) {
    ChangeFrame(TFrameType::tftLeft, AOpPartType, ASerInfo);
}

void TOpActionList::ChangeRightAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo) {
    ChangeFrame(TFrameType::tftRight, AOpPartType, ASerInfo);
}

void TOpActionList::ClearList() {
    SelectAction(nullptr);
    FSerList.Clear();
    FProfileName = String(kNewProfileName);
    FChanged = false;
}

String TOpActionList::GetCurrentVariableName(std::int32_t AVarIndex) const {
    String name;
    for (const auto& action : FSerList.FList) {
        const bool goOn = VisitInOrder(*action, [&](const TSerInfo& node) {
            if (&node == FSelInfo)
                return false;
            const auto* variable = dynamic_cast<const TVariableData*>(node.FFrameRight.get());
            if (variable && variable->OpPartType == TOperationPartType::optSaveToVariable &&
                variable->Value == AVarIndex)
                name = variable->Name;
            return true;
        });
        if (!goOn)
            break;
    }
    return name.empty() ? String(kUnnamedVariable) : name;
}

} // namespace morvane::app::actions
