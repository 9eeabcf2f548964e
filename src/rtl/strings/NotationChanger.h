#pragma once
// TStringNotationChanger: the change-of-case engine, for a whole string or
// for an area of it located by TNotationAreaInfo.

#include "rtl/core/Enum.h"
#include "rtl/strings/ReplaceInfo.h"
#include "rtl/strings/StringSettings.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// The kind of area whose case is changed.
MORVANE_ENUM(TNotationArea, noaEntireText, noaText, noaRegexOccurrences, noaCharType, noaPartText,
             noaPartType, noaPartPos, noaPartRegex)

/// The area to change: the locators of TReplaceInfo (whose ReplaceOperation
/// plays no part) chosen by NotationArea.
class TNotationAreaInfo : public TReplaceInfo {
public:
    TNotationArea NotationArea() const { return FNotationArea; }
    void SetNotationArea(TNotationArea value) { FNotationArea = value; }

    /// StartPos and Length of the area in AStr (StartPos 0 when there is
    /// none); the range may reach beyond the text:
    /// - noaEntireText: the whole text;
    /// - noaText: the selected occurrence of OccurrenceInfo, with octAll the
    ///   FOcrIndex-th from the start;
    /// - noaRegexOccurrences: RegExInfo gets OccurrenceInfo's text as its
    ///   pattern and its IgnoreCase; the match selected by OccurrenceInfo's
    ///   occurrence (octAll counting from the end);
    /// - noaCharType, noaPartText, noaPartType, noaPartPos: the located
    ///   occurrence or part;
    /// - noaPartRegex: the first match of RegExInfo.
    TRangeInfo LocateArea(StringView AStr);

private:
    TNotationArea FNotationArea = TNotationArea::noaEntireText;
};

/// Changes the case of a string, or of an area of it. Never lowers a
/// character in upper-case mode; every conversion maps one UTF-16 unit to one
/// unit (a surrogate pair to a pair), so lengths and positions stay.
class TStringNotationChanger {
public:
    TStringNotationChanger() = default;
    virtual ~TStringNotationChanger() = default;
    // ChangeNotationOfArea binds RegExInfo's function to this object.
    TStringNotationChanger(const TStringNotationChanger&) = delete;
    TStringNotationChanger& operator=(const TStringNotationChanger&) = delete;

    TCaseType CaseType() const { return FCaseType; }
    void SetCaseType(TCaseType value) { FCaseType = value; }

    TNotationOperation Operation() const { return FOperation; }
    void SetOperation(TNotationOperation value) { FOperation = value; }

    TNotationAreaInfo& NotationAreaInfo() { return FNotationAreaInfo; }
    const TNotationAreaInfo& NotationAreaInfo() const { return FNotationAreaInfo; }

    /// The string with its case changed:
    /// - catLowerCase: all of it in lower case, whatever the Operation;
    /// - catUpperCase with nooUpAfterSpaces: the first character and every
    ///   character after a space (U+0020) in upper case;
    /// - nooUpAfterNonLit: the first character and every character after a
    ///   non-word character in upper case, except a character after an
    ///   apostrophe that stands between two word characters ("don't");
    /// - nooUpAll: all of it in upper case;
    /// - nooUpFirstLetter: the first word character in upper case;
    /// - nooUpFirstChar: the first character in upper case.
    String ChangeNotation(StringView AStrToProcess) const;

    /// The string with the case of its area changed (see
    /// TNotationAreaInfo::LocateArea); unchanged when there is no area or it
    /// is empty. With octAll, noaText changes every occurrence of the first
    /// occurrence's characters (ignoring case and whole words as
    /// OccurrenceInfo says) into that occurrence's changed text, and
    /// noaRegexOccurrences changes every match on its own.
    String ChangeNotationOfArea(StringView AStrToProcess);

private:
    TCaseType FCaseType = TCaseType::catUpperCase;
    TNotationOperation FOperation = TNotationOperation::nooUpAfterSpaces;
    TNotationAreaInfo FNotationAreaInfo;
};

} // namespace morvane::rtl::strings
