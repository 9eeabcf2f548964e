#pragma once
// How a CSV file of replacement pairs is read: its delimiter and encoding.

#include "rtl/core/Enum.h"

namespace morvane::rtl::files {

/// cdtOther takes the delimiter from a separate text.
MORVANE_ENUM(TCsvDelimType, cdtUnknown, cdtComma, cdtTab, cdtColon, cdtSemicolon, cdtOther)

MORVANE_ENUM(TCsvEncodingType, cetANSI, cetASCII, cetUnicode, cetBigEndianUnicode, cetUTF8, cetUTF7)

} // namespace morvane::rtl::files
