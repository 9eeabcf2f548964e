#pragma once
// The processor's view of one top-level action while it runs on one item:
// the settings of its groups, read from the records, and the variables.

#include "app/actions/SerInfo.h"
#include "app/actions/Variables.h"
#include "app/sources/SourceInfo.h"
#include "rtl/text/Operations.h"

namespace morvane::app::actions {

/// Reads the records of the action tree's nodes for the node runs and makes
/// their engine operations: a fresh adapter for every text, line and variable
/// operation (TextAdapters.h, PhraseAdapters.h, LineAdapters.h,
/// VariableController.h) each time an action runs.
class TOpHelper : public rtl::text::IGetOperation {
public:
    TOpHelper(sources::TSourceInfo& AItem, TVariables& AVariables);

    /// The editing type of the action's operation type.
    TEditingType GetEditingType(const rtl::text::TTextAction& AAction) override;
    std::shared_ptr<rtl::text::IAmTextOperation>
    GetTextOperation(const rtl::text::TTextAction& AAction,
                     rtl::strings::TLineBreak ALineBreak) override;
    /// A fresh line adapter for the line operation types (the lines to a
    /// variable included); null for every other type.
    std::shared_ptr<rtl::text::IAmLineOperation>
    GetLineOperation(const rtl::text::TTextAction& AAction) override;
    /// Performs a variable action (a file property is taken from the item);
    /// null for every other type.
    std::shared_ptr<rtl::text::IAmVariableOperation>
    GetVariableOperation(const rtl::text::TTextAction& AAction) override;
    /// The conditions of a line filter's TLineFilterData, decoded first when
    /// needed; null for any other record.
    const rtl::text::TFilterItemList* GetLineFilter(const rtl::text::TTextAction& AAction) override;
    /// From a TAreaFilterData: start rule, end rule, repetition and count.
    void AssignAreaFilter(const rtl::text::TTextAction& AAction,
                          rtl::text::TWorkAreaInfo& AAreaFilter) override;
    /// From a TRepetitionData: AllowedNumberOfNoChanges, RepetitionType and
    /// RepetitionCount.
    void AssignRepeater(const rtl::text::TTextAction& AAction,
                        rtl::text::TRepetitionInfo& ARepetitionInfo) override;
    /// From a TTextFilterData: value, comparison, ignore case and whole
    /// words; a variable filter tests the variable's content as one text.
    void AssignTextFilter(const rtl::text::TTextAction& AAction,
                          rtl::text::TTextFilter& ATextFilter, String& ATextToValidate) override;
    /// From a TVariableData with a slot index 0 to 19; -1 otherwise.
    std::int32_t GetVariableData(const rtl::text::TTextAction& AAction, String& AVarText) override;
    std::int32_t GetVariableData(const rtl::text::TTextAction& AAction, TLines& AVarLines) override;
    void SetVariableData(std::int32_t AVarIndex, const String& AVarText) override;
    void SetVariableData(std::int32_t AVarIndex, const TLines& AVarLines) override;

protected:
    /// The left record of an action of the program's action lists, if it is
    /// of class T.
    template <class T> static T* LeftRecord(const rtl::text::TTextAction& AAction) {
        return dynamic_cast<T*>(static_cast<const TSerInfo&>(AAction).FFrameLeft.get());
    }

    sources::TSourceInfo& FItem;
    TVariables& FVariables;
};

} // namespace morvane::app::actions
