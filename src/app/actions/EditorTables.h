#pragma once
// What the property-driven editor of a part type shows: which properties of
// the part type's record appear, with which caption and which kind of
// control, in which limits and with which choices. The editor binds its
// controls to these fields; reading and writing a field goes through the
// record's property table, so the editor never knows the record class.

#include "app/actions/SerTypes.h"
#include "rtl/core/Properties.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane::app::actions {

using rtl::strings::StringView;

/// The control that shows a field.
MORVANE_ENUM(TFieldControl, fcText, fcMultiLineText, fcCheck, fcSpin, fcChoice, fcChecks, fcFile,
             fcFolder)

/// One entry of a drop-down or of a check list: the member's ordinal and its
/// German caption.
struct TFieldChoice {
    int Ordinal = 0;
    StringView Caption;
};

/// One control of an editor.
struct TEditorField {
    /// The property edited; a nested property is named by its path
    /// ("StartInfo.AdjustmentInfo.Value").
    std::string_view Property;
    TFieldControl Control = TFieldControl::fcText;
    /// German; a check box's text, else the label before the control.
    StringView Caption;
    /// The group box the field sits in; empty: none.
    StringView Group;
    /// fcSpin: the range shown.
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    /// fcSpin: the number shown is the stored one plus Offset (a variable
    /// index 0 to 19 shows as 1 to 20).
    std::int32_t Offset = 0;
    /// fcCheck: ticked means the stored flag is false ("Groß-/Kleinschreibung
    /// beachten" over IgnoreCase).
    bool Inverted = false;
    /// fcChoice and fcChecks: the members offered, in display order. A check
    /// list changes only the members it offers; the others keep their state.
    std::vector<TFieldChoice> Choices;
};

/// The editor of one part type; no fields for a record without settings
/// of its own.
struct TEditorDescription {
    TOperationPartType PartType = TOperationPartType::optUnKnown;
    std::vector<TEditorField> Fields;
};

/// The description of a part type's editor; empty for part types without a
/// record.
const TEditorDescription& EditorDescription(TOperationPartType APartType);

/// The value a field's control shows for ARecord: a String for the text
/// and file controls, a bool for a check box, an int32 for a spin box (the
/// offset added), a TEnumValue for a drop-down and a TSetValue for a check
/// list. Nothing when the record has no such property.
std::optional<rtl::TPropertyValue> ReadField(const TSerData& ARecord, const TEditorField& AField);

/// Stores a value of the form ReadField gives into ARecord; false (and the
/// record unchanged) when the record has no such property or refuses the
/// value.
bool WriteField(TSerData& ARecord, const TEditorField& AField, const rtl::TPropertyValue& AValue);

/// Every German text of the editors, each once, for the translation table.
std::vector<StringView> EditorTableTexts();

/// Shown by an editor whose part type has no settings of its own.
inline constexpr StringView kNoSettingsText =
    u"Für diese Auswahl gibt es keine weiteren Einstellungen.";

} // namespace morvane::app::actions
