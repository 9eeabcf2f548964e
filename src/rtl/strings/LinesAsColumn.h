#pragma once
// A column of lines handed out one line per call, for inserting or replacing
// with the next line of a list.

#include "rtl/strings/Types.h"

#include <cstdint>
#include <vector>

namespace morvane::rtl::strings {

class TLinesAsColumnInfo {
public:
    /// The lines, each followed by CR LF (empty for no lines), so that setting
    /// the text read here gives the same lines again.
    String Text() const;
    /// Splits the text into lines at CR LF, CR or LF; a final line break adds
    /// no empty line, empty lines inside are kept. The current line index does
    /// not move.
    void SetText(StringView value);
    const std::vector<String>& Lines() const { return FLines; }

    /// Put before each line.
    const String& Prefix() const { return FPrefix; }
    void SetPrefix(String value) { FPrefix = std::move(value); }

    /// Put after each line.
    const String& Suffix() const { return FSuffix; }
    void SetSuffix(String value) { FSuffix = std::move(value); }

    /// Start again with the first line after the last.
    bool RepeatText() const { return FRepeatText; }
    void SetRepeatText(bool value) { FRepeatText = value; }

    /// Prefix + the current line + Suffix, or empty when the lines have run
    /// out. With RepeatText an index beyond the lines first goes back to the
    /// first line.
    String GetColumnLine();
    /// Moves to the next line, also beyond the last one.
    void NextColumnLine();

private:
    std::vector<String> FLines;
    String FPrefix;
    String FSuffix;
    bool FRepeatText = false;
    std::int32_t FIndex = 0;
};

} // namespace morvane::rtl::strings
