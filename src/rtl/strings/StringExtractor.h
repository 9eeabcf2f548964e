#pragma once
// Reducing a text to one located part of it (the extract action and saving a
// part of the text into a variable).

#include "rtl/core/Enum.h"
#include "rtl/strings/PartLocators.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Which locator gives the part to keep.
MORVANE_ENUM(TExtractOperation, extExtractType, extExtractPartText, extExtractPartType,
             extExtractPartPos, extExtractPartRegex, extExtractWholeText)

/// The extract engine; the locators are its own settings.
class TStringExtractor : public TPartLocators {
public:
    TExtractOperation ExtractOperation() const { return FExtractOperation; }
    void SetExtractOperation(TExtractOperation value) { FExtractOperation = value; }

    /// The located part: the selected class occurrence; the part by
    /// delimiter texts (with repetitions, all parts joined without
    /// separator); the first part by classes; the part by positions; the
    /// first regular-expression match; or the whole text. Empty when the part
    /// is not found.
    String Extract(StringView AStrToProcess);

private:
    TExtractOperation FExtractOperation = TExtractOperation::extExtractType;
};

} // namespace morvane::rtl::strings
