#pragma once
// Numbering sequences: how a value looks (TNumberingInfo) and the counters
// that hand out values, one counter per key (TSequenceInfo).

#include "rtl/strings/StringSettings.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <unordered_map>

namespace morvane::rtl::strings {

/// How sequence values look: the first value, the minimum width of the value
/// text, and a prefix and suffix.
class TNumberingInfo {
public:
    /// First value of every counter.
    std::int32_t MinValue() const { return FMinValue; }
    void SetMinValue(std::int32_t value) { FMinValue = value; }

    /// The start value as given, or for a start value in letters its decimal
    /// value.
    const String& StartValue() const { return FStartValue; }
    /// Sets the start value and derives MinValue and MinLength from it:
    /// - an empty text is taken as "0";
    /// - a text whose first character is "A" to "Z" is read as letters, each
    ///   character c weighing (code of c, lower case read as capitals) - 64 in
    ///   base 26 ('AA' = 27); StartValue becomes the value's decimal text;
    /// - any other text is kept, and MinValue is its decimal value after
    ///   leading "0"s are removed (0 when nothing remains or the rest is not a
    ///   32-bit integer);
    /// - MinLength is the length of the text as given (1 for an empty text).
    /// Values beyond the 32-bit range are clamped to it.
    void SetStartValue(StringView value);

    /// Minimum width of the value text.
    std::int32_t MinLength() const { return FMinLength; }
    void SetMinLength(std::int32_t value) { FMinLength = value; }

    const String& Prefix() const { return FPrefix; }
    void SetPrefix(String value) { FPrefix = std::move(value); }

    const String& Suffix() const { return FSuffix; }
    void SetSuffix(String value) { FSuffix = std::move(value); }

private:
    std::int32_t FMinValue = 0;
    String FStartValue;
    std::int32_t FMinLength = 0;
    String FPrefix;
    String FSuffix;
};

/// The value text of a number: decimal with a minus sign for negative values,
/// padded with "0" to minLength characters; the padding goes behind the minus
/// sign ('-05' for -5 and width 3).
String NumberToSequenceText(std::int32_t value, std::int32_t minLength);

/// The value text in letters, bijective base 26 (1 = 'A', 26 = 'Z',
/// 27 = 'AA'); a value below 1 has no letters. Padded on the left with "A" to
/// minLength characters.
String LettersToSequenceText(std::int32_t value, std::int32_t minLength);

/// A numbering with one counter per key. The key is made from a folder, a
/// file extension and a name, each taking part only when SequenceRestart
/// says so; with an empty restart set there is one counter for everything.
/// A counter starts at NumberingInfo's MinValue when its key is first asked
/// for and lives until Reset.
class TSequenceInfo {
public:
    TNumberingInfo& NumberingInfo() { return FNumberingInfo; }
    const TNumberingInfo& NumberingInfo() const { return FNumberingInfo; }

    /// Which of folder (srFolder), extension (srFileType) and name (srName)
    /// make up the key.
    TSequenceRestartFlags SequenceRestart() const { return FSequenceRestart; }
    void SetSequenceRestart(TSequenceRestartFlags value) { FSequenceRestart = value; }

    /// Step between values, possibly negative (initially 1).
    std::int32_t Increment() const { return FIncrement; }
    void SetIncrement(std::int32_t value) { FIncrement = value; }

    TSequenceFormat SequenceFormat() const { return FSequenceFormat; }
    void SetSequenceFormat(TSequenceFormat value) { FSequenceFormat = value; }

    /// The current value of the key's counter, creating the counter with
    /// MinValue if there is none yet.
    std::int32_t GetCurrentIndex(StringView AFolderName, StringView AExtension, StringView AName);
    /// Sets the key's counter.
    void SetCurrentIndex(StringView AFolderName, StringView AExtension, StringView AName,
                         std::int32_t AIndex);
    /// Removes every counter, so each key starts at MinValue again.
    void Reset() { FDictionary.clear(); }

    /// Prefix + the current value as text (decimal or letters, padded to
    /// MinLength) + Suffix.
    String GetSequenceText(StringView AFolderName, StringView AExtension, StringView AName);
    /// Moves the key's counter by Increment (staying within the 32-bit range).
    void AdvanceSequence(StringView AFolderName, StringView AExtension, StringView AName);

private:
    /// Folder "?" extension "?" name, with extension and name in lower case
    /// and each part empty unless its restart flag is set.
    String MakeKey(StringView AFolderName, StringView AExtension, StringView AName) const;
    std::int32_t& Counter(StringView AFolderName, StringView AExtension, StringView AName);

    TNumberingInfo FNumberingInfo;
    std::unordered_map<String, std::int32_t> FDictionary;
    TSequenceRestartFlags FSequenceRestart;
    std::int32_t FIncrement = 1;
    TSequenceFormat FSequenceFormat = TSequenceFormat::seqNumber;
};

} // namespace morvane::rtl::strings
