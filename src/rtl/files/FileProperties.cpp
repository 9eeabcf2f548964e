/*
 * Classifies file properties by the kind of value they hold, supplies their German captions and
 * display groups, and converts file dates to text, back again and to sort keys. Classification
 * tests fixed sets in turn and falls back to text, while captions and groups come from constant
 * tables that the returned views and spans point into. FileDateToText and FileDateFromText share
 * one ICU formatter per thread, so what one writes the other reads with the same pattern.
 * FileDateSortKey does not use that formatter and builds its digits from the C library's local
 * time.
 */
#include "rtl/files/FileProperties.h"

#include "rtl/core/Set.h"
#include "rtl/strings/IcuDateHandles.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unicode/uloc.h>

namespace morvane::rtl::files {

using strings::String;
using strings::StringView;
using strings::TDateTime;

namespace {

using TProperties = TSet<TFileProperty>;

const TProperties& NoValueProperties() {
    using enum TFileProperty;
    static const TProperties set = [] {
        TProperties s{sokNone,
                      sokCreationDateDayOfWeek,
                      sokCreationTime,
                      sokModificationDateDayOfWeek,
                      sokModificationTime,
                      sokAccessDateDayOfWeek,
                      sokAccessTime,
                      sokData1,
                      sokData2,
                      sokData3};
        // The loop goes by ordinal, from sokIsType (32) to sokHasNoEmailData (52), and adds 21
        // members. A property inserted into this stretch of the enum loses its value kind without
        // being named here.
        for (int i = Ord(sokIsType); i <= Ord(sokHasNoEmailData); ++i)
            s.Include(static_cast<TFileProperty>(i));
        return s;
    }();
    return set;
}

// A numeric property that is not listed falls through to fvkText in GetValueKind, as
// sokVideoFrameRate and sokAudioYear do.
const TProperties& IntegerProperties() {
    using enum TFileProperty;
    static const TProperties set{
        sokFileCount,         sokFolderCount,         sokPathLength,          sokNameLength,
        sokExifImageWidth,    sokExifImageHeight,     sokExifXResolution,     sokExifYResolution,
        sokImageWidth,        sokImageHeight,         sokImageDpiX,           sokImageDpiY,
        sokImageBitDepth,     sokImageNumberOfImages, sokAudioBitrate,        sokAudioDuration,
        sokPdfPageCount,      sokDocPageCount,        sokDocWordCount,        sokDocCharacterCount,
        sokVideoWidth,        sokVideoHeight,         sokVideoOverallBitRate, sokVideoBitRate,
        sokVideoAudioBitRate, sokVideoDuration,       sokCurrentPathLength,   sokNewPathLength,
        sokCurrentNameLength, sokNewNameLength};
    return set;
}

// The filter reads the value of a listed property with FileDateFromText, so that value has to be
// in the form FileDateToText writes.
const TProperties& DateProperties() {
    using enum TFileProperty;
    static const TProperties set{
        sokCreationDate,       sokModificationDate,      sokAccessDate,
        sokExifDate,           sokPdfCreatedTime,        sokPdfLastModifiedTime,
        sokDocCreatedTime,     sokDocLastModifiedTime,   sokDocLastPrintedTime,
        sokVideoEncodedTime,   sokVideoEncodedStartTime, sokEMailMessageDate,
        sokCurrentCreatedDate, sokNewCreatedDate,        sokCurrentModifiedDate,
        sokNewModifiedDate};
    return set;
}

struct TCaption {
    TFileProperty Property;
    StringView Caption;
};

// A caption does not identify a property: "Name" stands for three of them and "Pfad" for two. The
// views refer to string literals and stay valid for the whole run.
constexpr std::array kCaptions{
    TCaption{TFileProperty::sokName, u"Name"},
    TCaption{TFileProperty::sokNameWithoutExt, u"Name"},
    TCaption{TFileProperty::sokPath, u"Pfad"},
    TCaption{TFileProperty::sokFullPath, u"Vollständiger Pfad"},
    TCaption{TFileProperty::sokExtension, u"Dateityp"},
    TCaption{TFileProperty::sokCreationDate, u"Erstellungsdatum"},
    TCaption{TFileProperty::sokModificationDate, u"Änderungsdatum"},
    TCaption{TFileProperty::sokSize, u"Dateigröße"},
    TCaption{TFileProperty::sokTextEncoding, u"Kodierung"},
    TCaption{TFileProperty::sokNewTextEncoding, u"Neue Kodierung"},
    TCaption{TFileProperty::sokCurrentName, u"Name"},
    TCaption{TFileProperty::sokCurrentPath, u"Pfad"},
};

// Membership matters as well as order, because GetCurrentSortCaption searches this list. An entry
// also needs a row in kCaptions to have a caption.
constexpr std::array kMainList{TFileProperty::sokCurrentName,      TFileProperty::sokCurrentPath,
                               TFileProperty::sokExtension,        TFileProperty::sokCreationDate,
                               TFileProperty::sokModificationDate, TFileProperty::sokSize};

// sokData1 to sokData3 have no row in kCaptions, so FilePropertyCaption returns an empty text for
// these columns.
constexpr std::array kFileListColumns{TFileProperty::sokPath,
                                      TFileProperty::sokName,
                                      TFileProperty::sokExtension,
                                      TFileProperty::sokData1,
                                      TFileProperty::sokData2,
                                      TFileProperty::sokData3,
                                      TFileProperty::sokTextEncoding,
                                      TFileProperty::sokNewTextEncoding,
                                      TFileProperty::sokModificationDate,
                                      TFileProperty::sokCreationDate,
                                      TFileProperty::sokSize};

constexpr std::array kGeneralList{TFileProperty::sokNameWithoutExt,
                                  TFileProperty::sokPath,
                                  TFileProperty::sokExtension,
                                  TFileProperty::sokTextEncoding,
                                  TFileProperty::sokCreationDate,
                                  TFileProperty::sokModificationDate,
                                  TFileProperty::sokSize};

// ---------------------------------------------------------------------------
// Date texts

constexpr StringView kFallbackPattern = u"yyyy-MM-dd HH:mm:ss";

/// The locale's pattern for a date with a four-digit year and a time with
/// seconds in the locale's hour cycle.
String LocalePattern(const char* ALocale) {
    UErrorCode status = U_ZERO_ERROR;
    const strings::TUDatePatternGenerator generator(udatpg_open(ALocale, &status));
    if (U_FAILURE(status) || !generator)
        return String(kFallbackPattern);
    // In an ICU skeleton j stands for the hour in the locale's preferred cycle, so a German locale
    // gets a 24-hour clock and a US one a 12-hour clock with a day-period mark.
    constexpr StringView skeleton = u"yyyyMMddjjmmss";
    std::array<UChar, 128> pattern{};
    const int32_t length =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.data()),
                              static_cast<int32_t>(skeleton.size()), pattern.data(),
                              static_cast<int32_t>(pattern.size()), &status);
    // ICU reports a result that fills the buffer exactly as a warning, not a failure, so the
    // length is tested too. The longest pattern accepted is 127 units.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(pattern.size()))
        return String(kFallbackPattern);
    return String(reinterpret_cast<const char16_t*>(pattern.data()),
                  static_cast<std::size_t>(length));
}

// UDAT_PATTERN for both styles makes ICU take APattern, and the null zone selects the default time
// zone. A null result is the cue for FileDateFormat to try its fallback.
strings::TUDateFormat OpenFormat(const char* ALocale, StringView APattern) {
    UErrorCode status = U_ZERO_ERROR;
    strings::TUDateFormat format(udat_open(UDAT_PATTERN, UDAT_PATTERN, ALocale, nullptr, 0,
                                           reinterpret_cast<const UChar*>(APattern.data()),
                                           static_cast<int32_t>(APattern.size()), &status));
    if (U_FAILURE(status))
        return nullptr;
    // With lenient parsing off, an impossible date such as 30 February is rejected instead of
    // rolling over into March.
    udat_setLenient(format.get(), false);
    return format;
}

/// One formatter per thread: ICU formatters must not be shared while in use.
UDateFormat* FileDateFormat() {
    // The initialiser runs at a thread's first call, so the default locale is read once per thread
    // and a later change does not reach an existing formatter.
    thread_local strings::TUDateFormat format = [] {
        const char* locale = uloc_getDefault();
        strings::TUDateFormat opened = OpenFormat(locale, LocalePattern(locale));
        return opened ? std::move(opened) : OpenFormat("en_US_POSIX", kFallbackPattern);
    }();
    // The thread_local keeps ownership, so callers must not close the pointer or pass it to
    // another thread. It is null when both attempts to open a format failed.
    return format.get();
}

// Rounds towards the past on both sides of 1970, where a plain duration_cast would round towards
// zero: -0.5 ms becomes -1, not 0.
std::int64_t MillisecondsOf(TDateTime AValue) {
    return std::chrono::floor<std::chrono::milliseconds>(AValue.time_since_epoch()).count();
}

} // namespace

// The sets do not overlap, so the order of the tests does not affect the answer. Flag properties
// yield fvkNone as well, and a caller needs IsFlagProperty to tell them from the rest.
TFileValueKind GetValueKind(TFileProperty AProperty) {
    if (NoValueProperties().Contains(AProperty))
        return TFileValueKind::fvkNone;
    if (AProperty == TFileProperty::sokSize)
        return TFileValueKind::fvkSize;
    if (IntegerProperties().Contains(AProperty))
        return TFileValueKind::fvkInteger;
    if (DateProperties().Contains(AProperty))
        return TFileValueKind::fvkDate;
    return TFileValueKind::fvkText;
}

bool IsFlagProperty(TFileProperty AProperty) {
    return Ord(AProperty) >= Ord(kFirstFlagProperty) && Ord(AProperty) <= Ord(kLastFlagProperty);
}

StringView FilePropertyCaption(TFileProperty AProperty) {
    for (const TCaption& caption : kCaptions)
        if (caption.Property == AProperty)
            return caption.Caption;
    return {};
}

std::span<const StringView> FilePropertyCaptions() {
    // The captions are copied out of kCaptions once, because a span needs them side by side
    // without the Property fields. Repeated captions stay in, giving 12 entries.
    static const auto captions = [] {
        std::array<StringView, kCaptions.size()> texts{};
        for (std::size_t i = 0; i < kCaptions.size(); ++i)
            texts[i] = kCaptions[i].Caption;
        return texts;
    }();
    return captions;
}

const TFilePropertyGroups& FilePropertyGroups() {
    // The initialisers follow the member order of TFilePropertyGroups. All three members have the
    // same type, so a swap would still compile.
    static const TFilePropertyGroups groups{kMainList, kFileListColumns, kGeneralList};
    return groups;
}

// A caption in kCaptions is not enough here: sokPath has "Pfad" there but is not in kMainList, so
// it gives an empty text.
StringView GetCurrentSortCaption(TFileProperty AMainKind) {
    for (TFileProperty property : kMainList)
        if (property == AMainKind)
            return FilePropertyCaption(property);
    return {};
}

String FileDateToText(TDateTime AValue) {
    UDateFormat* format = FileDateFormat();
    if (!format)
        return {};
    // Flooring drops the fraction towards the past, so 1.9 s becomes 1 and -0.5 s becomes -1.
    // UDate counts milliseconds, hence the factor of 1000 below.
    const std::int64_t seconds =
        std::chrono::floor<std::chrono::seconds>(AValue.time_since_epoch()).count();
    std::array<UChar, 128> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = udat_format(format, static_cast<UDate>(seconds) * 1000.0, buffer.data(),
                                       static_cast<int32_t>(buffer.size()), nullptr, &status);
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(buffer.size()))
        return {};
    return String(reinterpret_cast<const char16_t*>(buffer.data()),
                  static_cast<std::size_t>(length));
}

std::optional<TDateTime> FileDateFromText(StringView AText) {
    UDateFormat* format = FileDateFormat();
    if (!format || AText.empty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    const UDate value = udat_parse(format, reinterpret_cast<const UChar*>(AText.data()),
                                   static_cast<int32_t>(AText.size()), &position, &status);
    // udat_parse accepts a valid beginning and leaves position where it stopped. Comparing it with
    // the full length rejects text with anything after the date.
    if (U_FAILURE(status) || position != static_cast<int32_t>(AText.size()))
        return std::nullopt;
    return TDateTime(std::chrono::milliseconds(static_cast<std::int64_t>(value)));
}

String FileDateSortKey(TDateTime AValue) {
    const std::int64_t ms = MillisecondsOf(AValue);
    std::int64_t seconds = ms / 1000;
    std::int64_t fraction = ms % 1000;
    // Division and remainder truncate towards zero, so times before 1970 need a borrow. For -1 ms
    // they give 0 and -1, which becomes second -1 with fraction 999.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[40];
    // tm_year counts from 1900 and tm_mon from 0. Zero padding keeps the fields at fixed widths,
    // so for four-digit years comparing keys as text orders them by local time.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(fraction));
    return String(buffer, buffer + std::char_traits<char>::length(buffer));
}

} // namespace morvane::rtl::files
