#pragma once
// The two file actions that run after all text actions of a file: the
// change of the encoding it is written in and the change of its line breaks.

#include "app/sources/FileInfo.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::app::sources {

/// The file is written in `codePage` from now on: UTF-16 and UTF-32 with
/// their BOM, UTF-8 with a BOM only when `writeBom` is set, any other code
/// page without. The text is not touched.
void ApplyEncodingChange(TFileInfo& info, std::uint32_t codePage, bool writeBom);

/// Every line break of the text (CR LF, CR or LF) becomes `kind` (lbr1310,
/// lbr13 or lbr10; lbrAuto gives CR LF); a last line without a break stays
/// without. Every other character, U+0000 included, is kept. lbrNone leaves
/// the text as it is.
rtl::strings::String ChangeLineBreaks(rtl::strings::StringView text, rtl::strings::TLineBreak kind);

} // namespace morvane::app::sources
