// A CSV table of any content, read in any encoding with any delimiter: rows
// and phrase lists must come out without a crash and consistent.

#include "FuzzInput.h"
#include "rtl/core/Enum.h"
#include "rtl/files/Csv.h"
#include "support/TempFolder.h"

#include <array>

using namespace morvane;
using namespace morvane::rtl::files;

// Writes the input after its first byte to a table file and reads it twice, row by row through the
// reader and then as phrase lists, under settings drawn from that byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    // One byte drives all three settings: 200 gives 200 / 8 = 25 before the delimiter's modulo
    // and, being at least 128, sets ignoreFirstRow. Empty input gives 0 and an empty table.
    const std::uint8_t choice = fuzz::TakeByte(bytes);
    const auto encoding =
        static_cast<TCsvEncodingType>(choice % rtl::EnumCount<TCsvEncodingType>());
    const auto delimType = static_cast<TCsvDelimType>(choice / 8 % rtl::EnumCount<TCsvDelimType>());
    const bool ignoreFirstRow = choice >= 128;

    const testing::TTempFolder folder;
    const auto file = folder.Write("table.csv", bytes);

    TCsvReader reader;
    // Even empty or malformed content has to load; any other result aborts.
    if (reader.LoadFromFile(file, encoding) != TCsvLoadResult::clrLoaded)
        fuzz::PropertyBroken("an existing table does not load");
    reader.SetDelimiter(CsvDelimiterText(delimType, u"|").value_or(u";"));
    for (std::int32_t row = 0; row < reader.Count(); ++row)
        if (reader.GetRow(row).empty())
            fuzz::PropertyBroken("a row without fields");

    // Column 1 is in both pairs, on opposite sides.
    constexpr std::array<TCsvColumnPair, 2> pairs{{{1, 2}, {3, 1}}};
    const TCsvPhrases phrases =
        ReadCsvPhrases(file, encoding, delimType, u"|", pairs, ignoreFirstRow);
    if (phrases.OldTexts.size() != phrases.NewTexts.size())
        fuzz::PropertyBroken("old and new texts of a table differ in number");
    return 0;
}
