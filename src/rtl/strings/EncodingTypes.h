#pragma once
// The catalogue of code pages: for each of the 140 Windows code pages a file
// can be read or written in, its standard name and its name in each language
// of the user interface.

#include "rtl/core/Enum.h"
#include "rtl/core/LanguageType.h"
#include "rtl/strings/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace morvane::rtl::strings {

struct TEncodingInfo {
    std::uint32_t CodePage = 0;
    /// Standard (IANA or platform) name; kept with the entry, shown nowhere.
    String Name;
    /// The name shown to the user, indexed by TLanguageType.
    std::array<String, EnumCount<TLanguageType>()> DisplayNames;

    const String& DisplayName(TLanguageType language) const {
        return DisplayNames[static_cast<std::size_t>(language)];
    }
};

class TEncodingInfoHelper {
public:
    /// Fills the catalogue.
    TEncodingInfoHelper();

    /// The entry of a code page, or null for a code page outside the catalogue.
    const TEncodingInfo* GetEncodingInfo(std::uint32_t codePage) const;

    /// The name of a code page in the given language; 0 stands for the ANSI
    /// code page; a code page outside the catalogue is shown by its number.
    String GetDisplayName(std::uint32_t codePage, TLanguageType language) const;

    std::size_t Count() const { return FItems.size(); }
    /// Every catalogued code page, ascending.
    std::vector<std::uint32_t> CodePages() const;

private:
    std::map<std::uint32_t, TEncodingInfo> FItems;
};

/// The application's catalogue, created on first use.
const TEncodingInfoHelper& EncodingInfoHelper();

} // namespace morvane::rtl::strings
