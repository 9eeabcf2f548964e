#pragma once
// The kinds of node in an action tree and the ways an operation looks at the
// text.

#include "rtl/core/Enum.h"

namespace morvane::rtl::text {

/// Kind of node in the action tree. All kinds but tatAction and tatFileAction
/// are groups that own child actions.
MORVANE_ENUM(TTextActionType, tatAction, tatAreaLimiter, tatLineFilter, tatVariableLimiter,
             tatContentFilter, tatFileAction, tatRepeater)

/// How an operation looks at the text: every line's text separately, the
/// whole text as one string, the list of lines, a property of the output
/// file, or only variables.
MORVANE_ENUM(TEditingType, editUnknown, editTextOfLines, editText, editLines, editFile,
             editVariable)

} // namespace morvane::rtl::text
