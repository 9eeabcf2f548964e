/*
 * Turns a point in time into text by walking a pattern of date-time letters from left to right.
 * The time is first broken into local calendar fields, and the names are taken from ICU over
 * English defaults. FormatDateTime then joins the two, replacing runs of known letters by fields
 * whose form depends on the run's length. Two choices need more than the run itself: an m after an
 * hour is a minute, and an hour looks ahead for an am/pm marker.
 */
#include "rtl/strings/DateTimePattern.h"

#include "rtl/strings/IcuDateHandles.h"

#include <array>
#include <chrono>
#include <ctime>
#include <unicode/uloc.h>

namespace morvane::rtl::strings {

namespace {

Char Upper(Char AChar) {
    return AChar >= u'a' && AChar <= u'z' ? static_cast<Char>(AChar - u'a' + u'A') : AChar;
}

bool IsLetter(Char AChar) {
    const Char upper = Upper(AChar);
    return upper >= u'A' && upper <= u'Z';
}

/// Whether APattern continues at APos with AWord, letters compared without
/// regard to case.
bool StartsWithAt(StringView APattern, std::size_t APos, StringView AWord) {
    // APos must not lie beyond the end of the pattern, because the unsigned subtraction would wrap
    // to a huge length. This check also keeps the loop from reading past the end.
    if (APattern.size() - APos < AWord.size())
        return false;
    for (std::size_t i = 0; i < AWord.size(); ++i)
        if (Upper(APattern[APos + i]) != Upper(AWord[i]))
            return false;
    return true;
}

/// The length of the run of the letter at APos (either case).
std::size_t RunLength(StringView APattern, std::size_t APos) {
    const Char letter = Upper(APattern[APos]);
    std::size_t end = APos;
    while (end < APattern.size() && Upper(APattern[end]) == letter)
        ++end;
    return end - APos;
}

// AMinDigits only pads and never cuts: 7 with two digits gives "07", but 2026 stays "2026", so a
// caller wanting a two-digit year must reduce it first.
void AppendNumber(String& AOut, int AValue, int AMinDigits) {
    const std::string digits = std::to_string(AValue);
    for (int i = static_cast<int>(digits.size()); i < AMinDigits; ++i)
        AOut += u'0';
    AOut.append(digits.begin(), digits.end());
}

/// Whether an hour at APos is shown on the 12-hour clock: an am/pm marker
/// follows before the next hour or the next other "a".
bool UsesTwelveHourClock(StringView APattern, std::size_t APos) {
    bool quoted = false;
    for (std::size_t i = APos; i < APattern.size(); ++i) {
        const Char c = APattern[i];
        if (c == u'\'' || c == u'"') {
            quoted = !quoted;
        } else if (!quoted && Upper(c) == u'A') {
            // The first unquoted "a" settles the answer, even when it starts no marker; the search
            // does not go on to a later one.
            return StartsWithAt(APattern, i, u"am/pm") || StartsWithAt(APattern, i, u"a/p") ||
                   StartsWithAt(APattern, i, u"ampm");
        } else if (!quoted && Upper(c) == u'H') {
            return false;
        }
    }
    return false;
}

/// Appends an am/pm marker at APos; the number of pattern characters used,
/// 0 when no marker starts there.
std::size_t AppendMarker(String& AOut, StringView APattern, std::size_t APos, bool AAfternoon,
                         const TDateNames& ANames) {
    if (StartsWithAt(APattern, APos, u"am/pm")) {
        // Copying from the pattern keeps its letter case: for "AM/PM" the morning takes two
        // characters from offset 0, the afternoon two from offset 3, past "AM/".
        AOut.append(APattern.substr(AAfternoon ? APos + 3 : APos, 2));
        return 5;
    }
    if (StartsWithAt(APattern, APos, u"a/p")) {
        AOut += APattern[AAfternoon ? APos + 2 : APos];
        return 3;
    }
    if (StartsWithAt(APattern, APos, u"ampm")) {
        AOut += AAfternoon ? ANames.PmText : ANames.AmText;
        return 4;
    }
    return 0;
}

String Symbol(UDateFormat* AFormat, UDateFormatSymbolType AType, int32_t AIndex) {
    std::array<UChar, 64> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = udat_getSymbols(AFormat, AType, AIndex, buffer.data(),
                                           static_cast<int32_t>(buffer.size()), &status);
    // A name that fills the buffer completely is refused along with longer ones and errors; the
    // empty result makes LocaleDateNames keep its English name.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(buffer.size()))
        return {};
    return String(reinterpret_cast<const Char*>(buffer.data()), static_cast<std::size_t>(length));
}

} // namespace

TDateTimeParts LocalDateTimeParts(TDateTime AWhen) {
    const auto milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(AWhen.time_since_epoch()).count();
    auto seconds = milliseconds / 1000;
    auto fraction = milliseconds % 1000;
    // Division rounds toward zero, so a time before 1970 can leave a negative remainder. One
    // second is then borrowed: -1 ms gives second 0 and fraction -1, which become second -1 and
    // fraction 999.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    TDateTimeParts parts;
    parts.Year = local.tm_year + 1900;
    parts.Month = local.tm_mon + 1;
    parts.Day = local.tm_mday;
    parts.DayOfWeek = local.tm_wday;
    parts.Hour = local.tm_hour;
    parts.Minute = local.tm_min;
    parts.Second = local.tm_sec;
    parts.Millisecond = static_cast<int>(fraction);
    return parts;
}

TDateNames LocaleDateNames(const char* ALocale) {
    TDateNames names{
        {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
         u"Dec"},
        {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
         u"September", u"October", u"November", u"December"},
        {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
        {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
        u"AM",
        u"PM"};
    UErrorCode status = U_ZERO_ERROR;
    const TUDateFormat format(udat_open(UDAT_DEFAULT, UDAT_DEFAULT,
                                        ALocale ? ALocale : uloc_getDefault(), nullptr, 0, nullptr,
                                        0, &status));
    if (U_FAILURE(status) || !format)
        return names;
    // Each name is replaced on its own, so one that ICU cannot supply keeps its English default
    // while the others are localised.
    const auto take = [&](String& ADest, UDateFormatSymbolType AType, int32_t AIndex) {
        if (String symbol = Symbol(format.get(), AType, AIndex); !symbol.empty())
            ADest = std::move(symbol);
    };
    for (int32_t i = 0; i < 12; ++i) {
        take(names.ShortMonths[static_cast<std::size_t>(i)], UDAT_SHORT_MONTHS, i);
        take(names.LongMonths[static_cast<std::size_t>(i)], UDAT_MONTHS, i);
    }
    // ICU counts the week days from 1 (Sunday).
    for (int32_t i = 0; i < 7; ++i) {
        take(names.ShortDays[static_cast<std::size_t>(i)], UDAT_SHORT_WEEKDAYS, i + 1);
        take(names.LongDays[static_cast<std::size_t>(i)], UDAT_WEEKDAYS, i + 1);
    }
    take(names.AmText, UDAT_AM_PMS, 0);
    take(names.PmText, UDAT_AM_PMS, 1);
    return names;
}

String FormatDateTime(StringView APattern, const TDateTimeParts& AWhen, const TDateNames& ANames) {
    String out;
    // The last unquoted letter handled, with an m after an hour recorded as N. Punctuation and
    // quoted text leave it alone, so in "hh:mm:mm" the first mm still sees the H and is the
    // minute, while the second sees N and is the month.
    Char lastLetter = 0;
    const bool afternoon = AWhen.Hour >= 12;
    std::size_t pos = 0;
    while (pos < APattern.size()) {
        const Char c = APattern[pos];
        if (c == u'\'' || c == u'"') {
            const std::size_t close = APattern.find(c, pos + 1);
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            // Without a closing quote the rest of the pattern is literal.
            const std::size_t end = close == StringView::npos ? APattern.size() : close;
            out.append(APattern.substr(pos + 1, end - pos - 1));
            pos = end == APattern.size() ? end : end + 1;
            continue;
        }
        if (!IsLetter(c)) {
            out += c;
            ++pos;
            continue;
        }
        Char letter = Upper(c);
        if (letter == u'M' && lastLetter == u'H')
            letter = u'N';
        lastLetter = letter;
        if (letter == u'A') {
            if (const std::size_t used = AppendMarker(out, APattern, pos, afternoon, ANames)) {
                pos += used;
                continue;
            }
            // An "a" that starts no marker is copied singly, not as a run, so that a marker right
            // after it is still found, as in "aam/pm".
            out += c;
            ++pos;
            continue;
        }
        const std::size_t count = RunLength(APattern, pos);
        const int digits = count >= 2 ? 2 : 1;
        switch (letter) {
        case u'D':
            if (count <= 2)
                AppendNumber(out, AWhen.Day, digits);
            else
                out += (count == 3 ? ANames.ShortDays
                                   : ANames.LongDays)[static_cast<std::size_t>(AWhen.DayOfWeek)];
            break;
        case u'M':
            if (count <= 2)
                AppendNumber(out, AWhen.Month, digits);
            else
                out += (count == 3 ? ANames.ShortMonths
                                   : ANames.LongMonths)[static_cast<std::size_t>(AWhen.Month - 1)];
            break;
        case u'Y':
            if (count <= 2)
                AppendNumber(out, AWhen.Year % 100, 2);
            else
                AppendNumber(out, AWhen.Year, 4);
            break;
        case u'H': {
            int hour = AWhen.Hour;
            // The look-ahead starts behind this run, since its own h would end the search with
            // false. On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
            if (UsesTwelveHourClock(APattern, pos + count))
                hour = hour % 12 == 0 ? 12 : hour % 12;
            AppendNumber(out, hour, digits);
            break;
        }
        case u'N':
            AppendNumber(out, AWhen.Minute, digits);
            break;
        case u'S':
            AppendNumber(out, AWhen.Second, digits);
            break;
        case u'Z':
            // Two letters already give the padded form: 5 ms shows as "5" for z and as "005" for
            // zz or zzz.
            AppendNumber(out, AWhen.Millisecond, count >= 2 ? 3 : 1);
            break;
        default:
            // An unknown letter is copied as a whole run in its own case. It has also replaced
            // lastLetter, so an m after it is a month even if an hour came before.
            out.append(APattern.substr(pos, count));
            break;
        }
        pos += count;
    }
    return out;
}

} // namespace morvane::rtl::strings
