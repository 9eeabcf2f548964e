#pragma once
// The variables of a run: twenty slots of lines with optional names, filled
// by save actions and read by later actions through references in their
// texts ("{Variable1}" to "{Variable20}", or "{" + name + "}").
//
// One store serves one run at a time; the processor resets it at the start of
// every item and of every free-text run, so nothing carries over from one file
// to the next. It has no lock of its own.

#include "app/actions/RunSettings.h"
#include "rtl/strings/Types.h"
#include "rtl/text/ActionTypes.h"
#include "rtl/text/Lines.h"

#include <array>
#include <cstdint>

namespace morvane::app::actions {

using rtl::strings::String;
using rtl::strings::StringView;
using rtl::text::TEditingType;
using rtl::text::TLines;

class TVariables {
public:
    static constexpr std::int32_t kCount = 20;

    /// Every slot empty and unnamed.
    TVariables();

    /// Empties every slot and clears every name.
    void Reset();

    /// Whether AVarIndex names a slot (0 to 19).
    static bool IsValidIndex(std::int32_t AVarIndex) {
        return AVarIndex >= 0 && AVarIndex < kCount;
    }

    /// The slot's own lines, which the caller may edit in place. For an index
    /// outside 0 to 19 an empty scratch list that belongs to no slot.
    TLines& GetLines(std::int32_t AVarIndex);
    /// The slot's content as one text: each line followed by its own break.
    String GetContentText(std::int32_t AVarIndex) const;

    /// The value of a slot for line ALineIndex or for a whole text:
    /// - editTextOfLines: the text of line ALineIndex (a one-line slot serves
    ///   every line); AIndexInRange tells whether that line exists;
    /// - editFile, editVariable: no value, AIndexInRange false;
    /// - any other target: the whole content; AIndexInRange when the slot has
    ///   a line.
    /// An empty slot never has a value.
    String GetText(std::int32_t AVarIndex, std::int32_t ALineIndex, TEditingType ATargetType,
                   bool& AIndexInRange) const;

    /// AText with every reference replaced by the slot's value for the line
    /// (GetText), references matched without regard to case. Slots are
    /// expanded in order 1 to 20, each on the result so far. At the first
    /// referenced slot without a value the expansion stops, ALineIndexInRange
    /// becomes false, and that slot's and all later references stay as
    /// written. The text "{}" is returned as it is.
    String ExpandText(StringView AText, std::int32_t ALineIndex, TEditingType ATargetType,
                      bool& ALineIndexInRange) const;

    /// AText with every reference replaced by the slot's whole content (empty
    /// slots by nothing), matched with regard to case.
    String ExpandLines(StringView AText) const;

    /// The slot's content becomes a copy of the visible lines of ALines (text
    /// and break of each).
    void SetVariableContent(std::int32_t AIndex, const TLines& ALines);
    /// The slot's content becomes one line without break holding AText (line
    /// breaks inside AText stay inside that line).
    void SetVariableContent(std::int32_t AIndex, StringView AText);
    /// Copies the content of one slot into another.
    void CopyVariable(std::int32_t AFromIndex, std::int32_t AToIndex);

    /// The slot's name; empty when unnamed or for an invalid index.
    const String& GetName(std::int32_t AIndex) const;
    void SetName(std::int32_t AIndex, String AName);

    /// "{Variable" + (AIndex + 1) + "}".
    static String NumberReference(std::int32_t AIndex);
    /// "{" + name + "}" when the name, without surrounding blanks and control
    /// characters, is not empty; else empty.
    String NameReference(std::int32_t AIndex) const;

    /// What the variable actions of the runs that use this store may do
    /// outside the text; Reset leaves it as it is.
    TRunSettings& RunSettings() { return FRunSettings; }
    const TRunSettings& RunSettings() const { return FRunSettings; }

private:
    std::array<TLines, kCount> FDict;
    std::array<String, kCount> FNames;
    TLines FScratch;
    TRunSettings FRunSettings;
};

} // namespace morvane::app::actions
