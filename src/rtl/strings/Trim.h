#pragma once
// Trimming blanks and control characters from the ends of a text.
//
// A character is trimmable under the options when trmSpaces is set and it is
// U+0020, when trmTabs is set and it is U+0009, or when trmControlChars is set
// and it is U+0000 to U+0008 or U+000A to U+001F (CR and LF are control
// characters; the tab is not).

#include "rtl/strings/StringSettings.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Whether the unit is trimmable under the options.
bool IsTrimmable(Char c, TTrimOptions options);

/// The text without its leading trimmable characters.
String TrimLeftChars(StringView text, TTrimOptions options);

/// The text without its trailing trimmable characters.
String TrimRightChars(StringView text, TTrimOptions options);

/// TrimLeftChars, then TrimRightChars.
String TrimBothChars(StringView text, TTrimOptions options);

/// The text unchanged if it holds any character above U+0020, otherwise
/// TrimBothChars of it: empties texts of nothing but blanks and control
/// characters, as far as the options allow.
String TrimIfNoText(StringView text, TTrimOptions options);

/// Which ends to trim (initially both) and what counts as trimmable
/// (initially nothing).
class TTrimInfo {
public:
    TTrimType TrimType() const { return FTrimType; }
    void SetTrimType(TTrimType value) { FTrimType = value; }

    TTrimOptions TrimOptions() const { return FTrimOptions; }
    void SetTrimOptions(TTrimOptions value) { FTrimOptions = value; }

private:
    TTrimType FTrimType = TTrimType::trtBoth;
    TTrimOptions FTrimOptions;
};

/// trtBoth TrimBothChars, trtBegin TrimLeftChars, trtEnd TrimRightChars,
/// trtLinesWoText TrimIfNoText, each with the info's options.
String TrimText(StringView text, const TTrimInfo& trimInfo);

} // namespace morvane::rtl::strings
