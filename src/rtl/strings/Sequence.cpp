/*
 * Formats sequence values as decimal digits or letters and keeps one running counter per key. A
 * start text fixes the first value and the minimum width; the counters take the first value when
 * they are created, and the width applies each time a value is turned into text. Reading a value
 * does not move its counter, so a caller takes the text and then advances the sequence.
 */
#include "rtl/strings/Sequence.h"

#include "rtl/strings/Utils.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace morvane::rtl::strings {

namespace {

// Held in 64 bits so that sums and comparisons just outside the 32-bit range do not overflow.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kMinInt, kMaxInt));
}

/// The decimal text of a number, its minus sign followed by at least
/// `minDigits` digits (padded with "0").
String DecimalText(std::int64_t value, std::int64_t minDigits = 1) {
    std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
    String text; // built backwards
    // Runs at least once, so zero gives "0" and not an empty text.
    do {
        text.push_back(static_cast<Char>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Padding comes before the sign because the text is still backwards: -5 with two digits is
    // built as "50-" and reversed to "-05".
    while (static_cast<std::int64_t>(text.size()) < minDigits)
        text.push_back(u'0');
    if (value < 0)
        text.push_back(u'-');
    std::reverse(text.begin(), text.end());
    return text;
}

/// A 32-bit integer written as an optional sign and decimal digits only.
std::optional<std::int32_t> ParseInt32(StringView text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // An empty text or a lone sign is not a number.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // One above the maximum is let through because it is the magnitude of the smallest
        // negative value; the range check after the loop refuses it without a minus sign. Leaving
        // here also keeps a long run of digits from overflowing.
        if (value > kMaxInt + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < kMinInt || value > kMaxInt)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

/// The letters value of a start text: base 26 with (code - 64) per character.
std::int32_t LettersValue(StringView text) {
    std::int64_t value = 0;
    for (const Char unit : text) {
        // "AA" gives 1, then 1 * 26 + 1 = 27. Other characters are weighed by the same formula:
        // "A1" gives 26 + 49 - 64 = 11.
        const auto code = static_cast<std::int64_t>(UpperCaseChar(unit));
        // Clamping after every step keeps the arithmetic far from overflow.
        value = ClampToInt32(value * 26 + code - 64);
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

void TNumberingInfo::SetStartValue(StringView value) {
    const String text = value.empty() ? String(u"0") : String(value);
    // Taken from the text as given, before zeros are dropped: "007" has width 3 and value 7, so
    // the first number is written "007" again.
    FMinLength = Len(text);
    // The text is not empty here, so it has a first character. Only a capital selects letters;
    // "aa" is handled as a number below and gives 0.
    if (text.front() >= u'A' && text.front() <= u'Z') {
        FMinValue = LettersValue(text);
        FStartValue = DecimalText(FMinValue);
        return;
    }
    FStartValue = text;
    const std::size_t firstNonZero = text.find_first_not_of(u'0');
    const StringView rest =
        firstNonZero == String::npos ? StringView{} : StringView(text).substr(firstNonZero);
    FMinValue = ParseInt32(rest).value_or(0);
}

String NumberToSequenceText(std::int32_t value, std::int32_t minLength) {
    // The minus sign uses up one place of the width, so -5 with width 3 asks for two digits. The
    // subtraction is done in 64 bits and cannot overflow.
    return DecimalText(value, std::int64_t{minLength} - (value < 0 ? 1 : 0));
}

String LettersToSequenceText(std::int32_t value, std::int32_t minLength) {
    String letters; // built backwards
    // The digits run from 1 to 26 with no zero, hence the 1 taken off before both the remainder
    // and the division: 28 gives "B", leaves 27 / 26 = 1, gives "A" and ends as "AB".
    for (std::int64_t rest = value; rest > 0; rest = (rest - 1) / 26)
        letters.push_back(static_cast<Char>(u'A' + (rest - 1) % 26));
    // A value below 1 skips the loop above, so its text is padding alone, or empty when the width
    // is 0.
    while (Len(letters) < minLength)
        letters.push_back(u'A');
    std::reverse(letters.begin(), letters.end());
    return letters;
}

String TSequenceInfo::MakeKey(StringView AFolderName, StringView AExtension,
                              StringView AName) const {
    String key;
    if (FSequenceRestart.Contains(TSequenceRestartFlag::srFolder))
        key.append(AFolderName);
    // Both separators are written even when a part is left out, so a folder and an extension with
    // the same text give different keys. The folder keeps its case.
    key.push_back(u'?');
    if (FSequenceRestart.Contains(TSequenceRestartFlag::srFileType))
        key.append(LowerCase(AExtension));
    key.push_back(u'?');
    if (FSequenceRestart.Contains(TSequenceRestartFlag::srName))
        key.append(LowerCase(AName));
    return key;
}

std::int32_t& TSequenceInfo::Counter(StringView AFolderName, StringView AExtension,
                                     StringView AName) {
    // An existing counter is left untouched, so a later change of MinValue affects only keys
    // created after it. The reference stays valid while other keys are added, but not after Reset.
    return FDictionary.try_emplace(MakeKey(AFolderName, AExtension, AName), FNumberingInfo.MinValue())
        .first->second;
}

std::int32_t TSequenceInfo::GetCurrentIndex(StringView AFolderName, StringView AExtension,
                                            StringView AName) {
    return Counter(AFolderName, AExtension, AName);
}

void TSequenceInfo::SetCurrentIndex(StringView AFolderName, StringView AExtension,
                                    StringView AName, std::int32_t AIndex) {
    Counter(AFolderName, AExtension, AName) = AIndex;
}

String TSequenceInfo::GetSequenceText(StringView AFolderName, StringView AExtension,
                                      StringView AName) {
    const std::int32_t value = Counter(AFolderName, AExtension, AName);
    const std::int32_t minLength = FNumberingInfo.MinLength();
    String text = FNumberingInfo.Prefix();
    switch (FSequenceFormat) {
        using enum TSequenceFormat;
    case seqNumber:
        text.append(NumberToSequenceText(value, minLength));
        break;
    case seqLetters:
        text.append(LettersToSequenceText(value, minLength));
        break;
    }
    text.append(FNumberingInfo.Suffix());
    return text;
}

void TSequenceInfo::AdvanceSequence(StringView AFolderName, StringView AExtension,
                                    StringView AName) {
    std::int32_t& counter = Counter(AFolderName, AExtension, AName);
    // The sum is made in 64 bits and then clamped, so a counter at 2147483647 with step 1 stays
    // there instead of wrapping to a negative value.
    counter = ClampToInt32(std::int64_t{counter} + FIncrement);
}

} // namespace morvane::rtl::strings
