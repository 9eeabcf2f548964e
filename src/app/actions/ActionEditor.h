#pragma once
// The editors of the action settings panel as the action list model sees
// them: an editor shows the values of one part type and writes them into a
// record of that part type.

#include "app/actions/SerTypes.h"

#include <memory>

namespace morvane::app::actions {

class IAmActionEditor {
public:
    virtual ~IAmActionEditor() = default;
    /// The part type whose record the editor shows.
    virtual TOperationPartType PartType() const = 0;
    /// Writes the values shown into ARecord, a record of PartType().
    virtual void SaveToRecord(TSerData& ARecord) const = 0;
};

/// An editor's values held as a record of its part type: the state behind
/// an editor whose controls are bound to the record's properties.
class TRecordEditor final : public IAmActionEditor {
public:
    /// Starts with the built-in defaults of the part type's record; a part
    /// type without a record has no values and saves nothing.
    explicit TRecordEditor(TOperationPartType APartType);

    /// Shows the values of a record of the editor's part type; false (and
    /// nothing changed) for any other record.
    bool Load(const TSerData& ARecord);
    /// Back to the built-in defaults.
    void Reset();
    /// The values shown, for the controls to edit; null without a record.
    TSerData* Values() { return FValues.get(); }
    const TSerData* Values() const { return FValues.get(); }

    TOperationPartType PartType() const override { return FPartType; }
    void SaveToRecord(TSerData& ARecord) const override;

private:
    TOperationPartType FPartType;
    std::unique_ptr<TSerData> FValues;
};

} // namespace morvane::app::actions
