#pragma once
// The properties of a file that filters compare and variables store. The
// ordinal order matters: the flag properties are the members from sokIsFile
// (33) to sokHasNoEmailData (52).

#include "rtl/core/Enum.h"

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

} // namespace morvane::rtl::files
