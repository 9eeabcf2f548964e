#pragma once
// Removing something from a text: an occurrence, a class occurrence, a part,
// a position range, blanks at the ends, line breaks, or everything.

#include "rtl/strings/PartLocators.h"
#include "rtl/strings/StringSettings.h"
#include "rtl/strings/TextInfo.h"
#include "rtl/strings/Trim.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// What to delete: a part, a search text (OccurrenceInfo) or blanks at the
/// ends (TrimInfo); DeleteOperation chooses which of the settings is used.
class TDeleteInfo : public TPartLocators {
public:
    /// deoDeleteOccurrences.
    TTextInfo& OccurrenceInfo() { return FOcrInfo; }
    const TTextInfo& OccurrenceInfo() const { return FOcrInfo; }
    /// deoDeleteSpaces.
    TTrimInfo& TrimInfo() { return FTrimInfo; }
    const TTrimInfo& TrimInfo() const { return FTrimInfo; }

    TDeleteOperation DeleteOperation() const { return FDeleteOperation; }
    void SetDeleteOperation(TDeleteOperation value) { FDeleteOperation = value; }

private:
    TTextInfo FOcrInfo;
    TTrimInfo FTrimInfo;
    TDeleteOperation FDeleteOperation = TDeleteOperation::deoDeleteOccurrences;
};

/// The text without every CR LF, then without every CR and every LF.
String DeleteLineBreaks(StringView text);

/// The text without its final line break: two units for CR LF, one for a
/// lone CR or LF; unchanged when it does not end with a break.
String DeleteTrailingLineBreak(StringView text);

/// The delete engine.
class TStringDeleterV2 {
public:
    TDeleteInfo& DeleteInfo() { return FDeleteInfo; }
    const TDeleteInfo& DeleteInfo() const { return FDeleteInfo; }

    /// The text with what DeleteInfo locates replaced by nothing:
    ///   deoDeleteOccurrences  the selected occurrence or match, or all of them
    ///                         with octAll
    ///   deoDeleteType         the selected class occurrence, or all with octAll
    ///   deoDeletePartText, deoDeletePartType, deoDeletePartPos
    ///                         the part, with its repetitions (a repeated
    ///                         removal stops at the first pass that changes
    ///                         nothing, so at the first empty part)
    ///   deoDeletePartRegex    the first match, or every match with ReplaceAll
    ///   deoDeleteSpaces       TrimText with TrimInfo
    ///   deoDeleteLineBreaks, deoDeleteTrailingLineBreak  see the functions above
    ///   deoDeleteWholeText    everything
    /// Nothing found leaves the text unchanged. The folder and extension are
    /// accepted for the common engine signature and not used.
    String Delete(StringView AStrToProcess, StringView AFolderName = {},
                  StringView AExtension = {});

private:
    TDeleteInfo FDeleteInfo;
};

} // namespace morvane::rtl::strings
