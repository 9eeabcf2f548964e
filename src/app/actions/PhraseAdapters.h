#pragma once
// The text operations that replace many phrases in one pass: from the
// dictionary or sequence list of a multi-replace action, or from the columns
// of a CSV table. The phrase lists are built once, when the adapter is made.

#include "app/actions/SerTypes.h"
#include "app/actions/Variables.h"
#include "rtl/text/Operations.h"

#include <vector>

namespace morvane::app::actions {

/// The old and new texts of a dictionary or sequence list, entry by entry;
/// entries that cannot be read are left out as a pair.
void FillPhraseArrays(const TStringListData& AData, std::vector<String>& AOldPhrases,
                      std::vector<String>& ANewPhrases);

/// Multi-replace with a dictionary or a sequence list. Before every use each
/// phrase takes the whole contents of the variables it refers to (also in
/// line-text editing); a phrase that refers to a variable without a value
/// stays as written and is searched as such.
class TXTMultiReplacer final : public rtl::text::IAmTextOperation {
public:
    TXTMultiReplacer(const TSerData* ASerL, const TVariables& AVariables);

    String EditText(const String& AText) override;
    void EditTextOfLines(TLines& ALines, bool ACancel) override;

private:
    void ExpandPhrases();

    TStringListData FData;
    const TVariables& FVariables;
    std::vector<String> FOldPhrases;
    std::vector<String> FNewPhrases;
};

/// Replacement with the column pairs of a CSV table. A table that is missing,
/// has no delimiter or has a short row replaces nothing; a file that exists
/// but cannot be read throws std::filesystem::filesystem_error.
class TXTCsvReplacer final : public rtl::text::IAmTextOperation {
public:
    explicit TXTCsvReplacer(const TSerData* ASerL);

    String EditText(const String& AText) override;
    void EditTextOfLines(TLines& ALines, bool ACancel) override;

private:
    TCsvData FData;
    std::vector<String> FOldPhrases;
    std::vector<String> FNewPhrases;
};

} // namespace morvane::app::actions
