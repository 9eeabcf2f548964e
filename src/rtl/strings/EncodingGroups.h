#pragma once
// The groups of code pages offered for choice, and the choosers built from
// them as plain data (the windows that show them live in the UI layer):
// - the grouped menu (one submenu per group), used by the change-of-encoding
//   editor and the file list's override of the reading code page;
// - the state of the change-of-encoding editor with its BOM check box;
// - the flat encoding list of the free-text save, with the BOM each entry
//   implies.

#include "rtl/core/LanguageType.h"
#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace morvane::rtl::strings {

/// Turns a German program text into the user-interface language.
using TTranslateText = std::function<String(StringView)>;

class TEncodingGroup {
public:
    TEncodingGroup(StringView germanName, std::vector<std::uint32_t> codePages,
                   TTranslateText translate);

    /// The group's name in the user-interface language.
    String Name() const;
    /// The German name, which is the key of its translation.
    const String& GermanName() const { return FName; }
    const std::vector<std::uint32_t>& CodePages() const { return FCodePages; }

private:
    String FName;
    std::vector<std::uint32_t> FCodePages;
    TTranslateText FTranslate;
};

/// The four groups, always in this order: "System Zeichensatz" (the system's
/// ANSI code page), "Unicode", "Europäische Sprachen", "Semitische Sprachen".
/// Built anew each time a chooser is filled.
class TEncodingGroups {
public:
    /// Groups for the ANSI code page the platform reports now.
    explicit TEncodingGroups(TTranslateText translate = {});
    TEncodingGroups(std::uint32_t ansiCodePage, TTranslateText translate);

    std::size_t Count() const { return FItems.size(); }
    const TEncodingGroup& operator[](std::size_t index) const { return FItems[index]; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    /// A program text in the user-interface language.
    String Translate(StringView german) const;

    /// The German group names, to register with the translation table.
    static std::array<StringView, 4> GroupNames();

private:
    std::vector<TEncodingGroup> FItems;
    TTranslateText FTranslate;
};

struct TEncodingMenuItem {
    String Caption; ///< display name of the code page
    std::uint32_t CodePage = 0;
};

/// One submenu per group; its caption carries no value.
struct TEncodingSubMenu {
    String Caption; ///< translated group name
    std::vector<TEncodingMenuItem> Items;
};

/// The grouped chooser's menu.
std::vector<TEncodingSubMenu> BuildEncodingMenu(const TEncodingGroups& groups,
                                                TLanguageType language,
                                                const TEncodingInfoHelper& catalogue =
                                                    EncodingInfoHelper());

/// The editor of the change-of-encoding action: the chosen code page and the
/// check box "Schreibe BOM-Zeichen", which is shown only for 65001.
class TEncodingEditorState {
public:
    /// Shows a record's values.
    void Load(std::uint32_t codePage, bool writeBom);
    /// Shows a new record: the ANSI code page, no BOM.
    void Reset();
    void Choose(std::uint32_t codePage) { FCodePage = codePage; }
    void SetWriteBomChecked(bool checked) { FWriteBomChecked = checked; }

    std::uint32_t CodePage() const { return FCodePage; }
    bool IsWriteBomVisible() const { return FCodePage == kCodePageUtf8; }
    bool IsWriteBomChecked() const { return FWriteBomChecked; }
    /// What the record stores: the box's state for 65001, false otherwise.
    bool SavedWriteBom() const { return IsWriteBomVisible() && FWriteBomChecked; }

private:
    std::uint32_t FCodePage = 0;
    bool FWriteBomChecked = false;
};

/// One entry of the free-text save's encoding list.
struct TEncodingListEntry {
    String Caption; ///< group name, " - ", display name (and " (ohne BOM)")
    std::uint32_t CodePage = 0;
    TBomType BomType = TBomType::bomUnknown; ///< the BOM written with it
};

/// The flat list: every group's code pages in order; 65001 gives a second
/// entry right after the first that saves UTF-8 without BOM.
std::vector<TEncodingListEntry> BuildEncodingList(const TEncodingGroups& groups,
                                                  TLanguageType language,
                                                  const TEncodingInfoHelper& catalogue =
                                                      EncodingInfoHelper());

/// The index of the first entry for `codePage` (for 65001 the one with BOM),
/// or 0 when none matches.
std::size_t FindEncodingListIndex(const std::vector<TEncodingListEntry>& entries,
                                  std::uint32_t codePage);

} // namespace morvane::rtl::strings
