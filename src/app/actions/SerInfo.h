#pragma once
// The node of the program's action lists: an action tree node with an
// operation type, its parameter records, a caption and a comment.

#include "app/actions/OperationTypes.h"
#include "app/actions/SerTypes.h"
#include "rtl/core/Properties.h"
#include "rtl/text/Actions.h"

#include <functional>
#include <memory>

namespace morvane::app::actions {

/// Supplies the record a new action or a changed side starts with: the
/// user's stored default for the part type, or a new record with the
/// constructor's defaults. Empty for part types without a record.
using TGetDefaultSer = std::function<IAmSerializable(TOperationPartType)>;

/// A new record for the part type with the constructor's defaults.
IAmSerializable NewDefaultSer(TOperationPartType AOpPartType);

class TSerInfo final : public rtl::text::TTextAction, public rtl::TPersistent {
public:
    /// An empty, checked action of kind tatAction with operation otUnknown, as
    /// a reader creates it before reading its properties.
    TSerInfo();
    /// A new action of an operation type: its action kind, its caption and
    /// the records of its default part types from AGetDefault (the
    /// constructor's defaults when none is given).
    static std::unique_ptr<TSerInfo> Create(TOperationType AOpType,
                                            const TGetDefaultSer& AGetDefault = {});

    IAmSerializable FFrameLeft;
    IAmSerializable FFrameRight;
    TOperationType FOpType = TOperationType::otUnknown;
    String FCaption;
    String FInfoText;
    bool FChecked = true;
    bool FValid = true;

    /// Child actions, owned, in tree order.
    TSerInfo& Child(std::size_t AIndex) const { return static_cast<TSerInfo&>(Items(AIndex)); }
    TSerInfo* ParentInfo() const { return static_cast<TSerInfo*>(Parent()); }
    /// Inserts at AIndex (appends when past the end) and returns the child.
    TSerInfo& InsertChild(std::size_t AIndex, std::unique_ptr<TSerInfo> AChild);
    TSerInfo& AddChild(std::unique_ptr<TSerInfo> AChild) {
        return InsertChild(Count(), std::move(AChild));
    }
    /// Takes a child out of the tree; null for an index past the end.
    std::unique_ptr<TSerInfo> ExtractChild(std::size_t AIndex);
    using TTextAction::IndexOfChild;

    /// A deep copy: the node, copies of both records and of all children.
    /// With ALinkToOriginal every copy's OriginalData is the node it was
    /// copied from (snapshots for a run); otherwise each copy is its own
    /// original (a copy in the list).
    std::unique_ptr<TSerInfo> CopyTree(bool ALinkToOriginal) const;

    /// The editing type of the operation type.
    TEditingType EditingType() const { return GetEditingType(FOpType); }
    /// The record slot of a side (tftLeft or tftRight); null for tftBoth.
    IAmSerializable* Frame(TFrameType ASide);
    const IAmSerializable* Frame(TFrameType ASide) const;

    std::string_view ClassName() const override { return "TSerInfo"; }
    const rtl::TPropertyList& Properties() const override { return PropertyList(); }
    /// OpType, Caption, Checked, ActionType, InfoText.
    static const rtl::TPropertyList& PropertyList();

private:
    TTextActionType GetActionType() const { return ActionType(); }
    void PutActionType(TTextActionType AValue) { SetActionType(AValue); }
};

} // namespace morvane::app::actions
