/*
 * Builds, copies and rearranges the nodes of an action tree, each of which owns a left and a right
 * parameter record besides its children. PropertyList exposes the plain fields to generic property
 * code but neither the records nor FValid. Children are cast down from the base class, which
 * requires every node in the tree to be a TSerInfo.
 */
#include "app/actions/SerInfo.h"

namespace morvane::app::actions {

IAmSerializable NewDefaultSer(TOperationPartType AOpPartType) {
    return CreateSerData(AOpPartType);
}

TSerInfo::TSerInfo() : TTextAction(TTextActionType::tatAction) {}

std::unique_ptr<TSerInfo> TSerInfo::Create(TOperationType AOpType,
                                           const TGetDefaultSer& AGetDefault) {
    const TOperationTypeInfo& info = OperationTypeInfo(AOpType);
    auto action = std::make_unique<TSerInfo>();
    action->SetActionType(info.ActionType);
    action->FOpType = AOpType;
    action->FCaption = String(info.Caption);
    // An empty function tests false and is replaced by NewDefaultSer. The reference keeps the
    // resulting temporary alive until Create returns.
    const TGetDefaultSer& getDefault = AGetDefault ? AGetDefault : TGetDefaultSer(NewDefaultSer);
    if (info.DefaultLeft != TOperationPartType::optUnKnown)
        action->FFrameLeft = getDefault(info.DefaultLeft);
    if (info.DefaultRight != TOperationPartType::optUnKnown)
        action->FFrameRight = getDefault(info.DefaultRight);
    return action;
}

TSerInfo& TSerInfo::InsertChild(std::size_t AIndex, std::unique_ptr<TSerInfo> AChild) {
    return static_cast<TSerInfo&>(TTextAction::InsertChild(AIndex, std::move(AChild)));
}

// Ownership moves from the base pointer to the derived one; a null result passes through the cast
// as null.
std::unique_ptr<TSerInfo> TSerInfo::ExtractChild(std::size_t AIndex) {
    return std::unique_ptr<TSerInfo>(
        static_cast<TSerInfo*>(TTextAction::ExtractChild(AIndex).release()));
}

std::unique_ptr<TSerInfo> TSerInfo::CopyTree(bool ALinkToOriginal) const {
    // Fields are copied one by one, so a field added to the class must be added here too, or
    // copies keep its initial value.
    auto copy = std::make_unique<TSerInfo>();
    copy->SetActionType(ActionType());
    copy->FFrameLeft = CopySerData(FFrameLeft.get());
    copy->FFrameRight = CopySerData(FFrameRight.get());
    copy->FOpType = FOpType;
    copy->FCaption = FCaption;
    copy->FInfoText = FInfoText;
    copy->FChecked = FChecked;
    copy->FValid = FValid;
    if (ALinkToOriginal)
        copy->SetOriginalData(this);
    for (std::size_t i = 0; i < Count(); ++i)
        copy->AddChild(Child(i).CopyTree(ALinkToOriginal));
    return copy;
}

IAmSerializable* TSerInfo::Frame(TFrameType ASide) {
    switch (ASide) {
    case TFrameType::tftLeft:
        return &FFrameLeft;
    case TFrameType::tftRight:
        return &FFrameRight;
    case TFrameType::tftBoth:
        break;
    }
    return nullptr;
}

const IAmSerializable* TSerInfo::Frame(TFrameType ASide) const {
    // Casting const away is harmless here because the other overload only returns an address and
    // changes nothing.
    return const_cast<TSerInfo*>(this)->Frame(ASide);
}

const rtl::TPropertyList& TSerInfo::PropertyList() {
    using C = TSerInfo;
    // Built once, on the first call. ActionType goes through accessors because its value is held
    // by the base class.
    static const rtl::TPropertyList list{
        rtl::Field("OpType", &C::FOpType), rtl::Field("Caption", &C::FCaption),
        rtl::Field("Checked", &C::FChecked),
        rtl::Accessor("ActionType", &C::GetActionType, &C::PutActionType),
        rtl::Field("InfoText", &C::FInfoText)};
    return list;
}

} // namespace morvane::app::actions
