#pragma once
// The properties of a file that filters compare and variables store. The
// ordinal order matters: the flag properties are the members from sokIsFile
// (33) to sokHasNoEmailData (52).

#include "rtl/core/Enum.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <optional>
#include <span>

namespace morvane::rtl::files {

MORVANE_ENUM(
    TFileProperty, sokNone, sokName, sokPath, sokFullPath, sokExtension, sokCreationDate,
    sokCreationDateDayOfWeek, sokCreationTime, sokModificationDate, sokModificationDateDayOfWeek,
    sokModificationTime, sokAccessDate, sokAccessDateDayOfWeek, sokAccessTime, sokSize,
    sokFileCount, sokFolderCount, sokFileAttributes, sokNameWithoutExt, sokPathLength,
    sokNameLength, sokDomainName, sokOwner, sokGeneralData, sokExifData, sokIptcData, sokImageData,
    sokAudioData, sokPdfData, sokDocumentData, sokVideoData, sokEmailData, sokIsType, sokIsFile,
    sokIsFolder, sokHasExifDate, sokHasExifData, sokHasIptcData, sokHasImageData, sokHasAudioData,
    sokHasPdfData, sokHasDocumentData, sokHasVideoData, sokHasEmailData, sokHasNoExifDate,
    sokHasNoExifData, sokHasNoIptcData, sokHasNoImageData, sokHasNoAudioData, sokHasNoPdfData,
    sokHasNoDocumentData, sokHasNoVideoData, sokHasNoEmailData, sokExifDate, sokExifCameraMake,
    sokExifCameraModel, sokExifImageWidth, sokExifImageHeight, sokExifXResolution,
    sokExifYResolution, sokExifFlashFired, sokExifArtist, sokExifImageDescription,
    sokExifUserComment, sokExifApertureValue, sokExifExposureTime, sokExifISOSpeedRating,
    sokExifFocalLength, sokExifFocalLength35mm, sokExifMaxApertureValue, sokExifMeteringMode,
    sokExifSubjectDistance, sokExifFlashMode, sokExifXPAuthor, sokExifXPComment, sokExifXPKeywords,
    sokExifXPRating, sokExifXPSubject, sokExifXPTitle, sokIptcObjectName, sokIptcAuthor,
    sokIptcCity, sokIptcSublocation, sokIptcProvince, sokIptcCountryCode, sokIptcCountryName,
    sokIptcHeadline, sokIptcProvider, sokIptcSource, sokImageWidth, sokImageHeight, sokImageDpiX,
    sokImageDpiY, sokImageBitDepth, sokImageNumberOfImages, sokAudioArtist, sokAudioAlbum,
    sokAudioTitle, sokAudioYear, sokAudioComment, sokAudioTrack, sokAudioGenre, sokAudioBitrate,
    sokAudioDuration, sokAlbumArtist, sokComposer, sokDiscNumber, sokBPM, sokPdfVersion,
    sokPdfAuthor, sokPdfTitle, sokPdfSubject, sokPdfKeywords, sokPdfCreator, sokPdfProducer,
    sokPdfPageCount, sokPdfCreatedTime, sokPdfLastModifiedTime, sokDocAuthor, sokDocTitle,
    sokDocSubject, sokDocDescription, sokDocKeywords, sokDocCategory, sokDocLastModifiedBy,
    sokDocRevision, sokDocTemplate, sokDocCreatedTime, sokDocLastModifiedTime,
    sokDocLastPrintedTime, sokDocApplication, sokDocPageCount, sokDocWordCount,
    sokDocCharacterCount, sokVideoEncodedStartTime, sokVideoEncodedTime, sokVideoWidth,
    sokVideoHeight, sokVideoFrameRate, sokVideoStandard, sokVideoAspectRatio, sokVideoAudioCodec,
    sokVideoCodec, sokVideoOverallBitRate, sokVideoBitRate, sokVideoAudioBitRate,
    sokVideoAudioBitRateMode, sokVideoDuration, sokVideoTitle, sokEMailMessageDate, sokEMailSubject,
    sokEMailSenderName, sokEMailSenderAddress, sokEMailSenderDomain, sokEMailRecipientName,
    sokEMailRecipientAddress, sokEMailRecipientDomain, sokCurrentName, sokNewName, sokCurrentPath,
    sokNewPath, sokCurrentNameWithoutExt, sokCurrentPathLength, sokNewPathLength,
    sokCurrentNameLength, sokNewNameLength, sokCurrentFileAttributes, sokNewFileAttributes,
    sokCurrentCreatedDate, sokNewCreatedDate, sokCurrentModifiedDate, sokNewModifiedDate,
    sokTextEncoding, sokNewTextEncoding, sokNumbering, sokFileNumbering, sokFolderNumbering,
    sokWhiteSpace, sokData1, sokData2, sokData3)

/// The flag properties (true or false for a file), an ordinal range.
constexpr TFileProperty kFirstFlagProperty = TFileProperty::sokIsFile;
constexpr TFileProperty kLastFlagProperty = TFileProperty::sokHasNoEmailData;

/// What a property's value is, which decides how a filter compares it.
MORVANE_ENUM(TFileValueKind, fvkNone, fvkText, fvkInteger, fvkSize, fvkDate)

/// The kind of a property's value: fvkNone for sokNone, the presence and
/// flag properties, the day-of-week and time-of-day properties and sokData1
/// to sokData3; fvkInteger for counts, lengths, widths, heights, resolutions,
/// durations and bit rates; fvkSize for sokSize; fvkDate for the dates;
/// fvkText for everything else.
TFileValueKind GetValueKind(TFileProperty AProperty);

/// sokIsFile to sokHasNoEmailData.
bool IsFlagProperty(TFileProperty AProperty);

/// The German caption of a property this program shows ("Name", "Pfad",
/// "Dateigröße", ...); empty for the others. Callers translate it.
strings::StringView FilePropertyCaption(TFileProperty AProperty);

/// Every non-empty caption, for the translation table.
std::span<const strings::StringView> FilePropertyCaptions();

/// The reader of an object's property values, as filters and sorting see it.
class IAmFilterable {
public:
    virtual ~IAmFilterable() = default;
    /// The value text of a property; empty for a property without a value.
    virtual strings::String GetData(TFileProperty AProperty) const = 0;
};

/// The ordered lists of properties offered in each place.
struct TFilePropertyGroups {
    /// Sort choices of the file list.
    std::span<const TFileProperty> MainList;
    /// The columns of the file list after the name column.
    std::span<const TFileProperty> FileListColumns;
    /// The properties the file-property filter offers.
    std::span<const TFileProperty> GeneralList;
};

/// The application's groups.
const TFilePropertyGroups& FilePropertyGroups();

/// The caption of a sort choice of the main list; empty for a property
/// outside that list.
strings::StringView GetCurrentSortCaption(TFileProperty AMainKind);

/// A file's date and time as its property value: the date in the user's
/// locale with a four-digit year, then the time with seconds (no fraction).
/// The same program reads it back with FileDateFromText.
strings::String FileDateToText(strings::TDateTime AValue);
/// Reads the form FileDateToText writes, as a whole second; nothing for any
/// other text.
std::optional<strings::TDateTime> FileDateFromText(strings::StringView AText);
/// The sort key of a date: 17 digits of local time, year (four digits),
/// month, day, hour, minute, second and milliseconds (three digits).
strings::String FileDateSortKey(strings::TDateTime AValue);

} // namespace morvane::rtl::files
