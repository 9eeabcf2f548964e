#pragma once
// The interfaces through which the action tree reaches the engines, the
// records of its groups and the variables: the engine operations, and the
// provider that hands them to a node while it runs.

#include "rtl/strings/Types.h"
#include "rtl/text/ActionTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace morvane::rtl::text {

class TFilterItemList;
class TLines;
class TRepetitionInfo;
class TTextAction;
class TTextFilter;
class TWorkAreaInfo;

/// True when the current run must stop. An empty function never cancels.
using TFuncIsCanceled = std::function<bool()>;

/// Whether the run is cancelled now.
inline bool IsRunCanceled(const TFuncIsCanceled& ACancel) { return ACancel && ACancel(); }

/// An engine that edits text.
class IAmTextOperation {
public:
    virtual ~IAmTextOperation() = default;
    /// The edited text.
    virtual strings::String EditText(const strings::String& AText) = 0;
    /// Edits the text of every visible line in place. ACancel is the cancel
    /// state read just before the call; when set the lines stay unedited.
    virtual void EditTextOfLines(TLines& ALines, bool ACancel) = 0;
};

/// An engine that edits the list of lines (delete, insert, move, ...).
class IAmLineOperation {
public:
    virtual ~IAmLineOperation() = default;
    /// Edits the visible lines in place.
    virtual void EditLines(TLines& ALines) = 0;
};

/// A variable action: obtaining it performs it.
class IAmVariableOperation {
public:
    virtual ~IAmVariableOperation() = default;
};

/// What a running node needs of the program: its engine operation, the
/// settings of its group and access to the variables. One object serves one
/// top-level action of one item.
class IGetOperation {
public:
    virtual ~IGetOperation() = default;

    /// The editing type of the action's operation.
    virtual TEditingType GetEditingType(const TTextAction& AAction) = 0;
    /// The action's text operation, or null when it has none. ALineBreak is
    /// the break kind of the text being processed.
    virtual std::shared_ptr<IAmTextOperation> GetTextOperation(const TTextAction& AAction,
                                                               strings::TLineBreak ALineBreak) = 0;
    /// The action's line operation, or null.
    virtual std::shared_ptr<IAmLineOperation> GetLineOperation(const TTextAction& AAction) = 0;
    /// Performs the action's variable action; null when it has none.
    virtual std::shared_ptr<IAmVariableOperation>
    GetVariableOperation(const TTextAction& AAction) = 0;
    /// The conditions of a line filter; null when the action has none.
    virtual const TFilterItemList* GetLineFilter(const TTextAction& AAction) = 0;
    /// Copies an area limiter's rules and repetition into AAreaFilter;
    /// leaves it unchanged when the action has no area settings.
    virtual void AssignAreaFilter(const TTextAction& AAction, TWorkAreaInfo& AAreaFilter) = 0;
    /// Copies a repeater's settings into ARepetitionInfo.
    virtual void AssignRepeater(const TTextAction& AAction, TRepetitionInfo& ARepetitionInfo) = 0;
    /// Sets up a content filter's condition; for a variable filter
    /// ATextToValidate becomes the variable's content.
    virtual void AssignTextFilter(const TTextAction& AAction, TTextFilter& ATextFilter,
                                  strings::String& ATextToValidate) = 0;
    /// A variable limiter's variable (0-based) and its content as one text;
    /// -1 and an empty text when the action names no variable.
    virtual std::int32_t GetVariableData(const TTextAction& AAction, strings::String& AVarText) = 0;
    /// The same with a copy of the variable's lines.
    virtual std::int32_t GetVariableData(const TTextAction& AAction, TLines& AVarLines) = 0;
    /// The text split into lines becomes the variable's content.
    virtual void SetVariableData(std::int32_t AVarIndex, const strings::String& AVarText) = 0;
    /// A copy of the visible lines becomes the variable's content.
    virtual void SetVariableData(std::int32_t AVarIndex, const TLines& AVarLines) = 0;
};

} // namespace morvane::rtl::text
