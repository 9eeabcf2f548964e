/*
 * Builds the encoding choosers as plain data: groups of code pages go in, a two-level menu or a
 * flat list comes out. TEncodingGroups fixes the ANSI page and the translation when it is
 * constructed, and the two builders walk its groups in order, taking each page's name from the
 * catalogue passed in. TEncodingEditorState stands apart and only holds the values of one record
 * being edited.
 */
#include "rtl/strings/EncodingGroups.h"

#include "platform/Environment.h"

namespace morvane::rtl::strings {

namespace {

constexpr StringView kSystemGroup = u"System Zeichensatz";
constexpr StringView kUnicodeGroup = u"Unicode";
constexpr StringView kEuropeanGroup = u"Europäische Sprachen";
constexpr StringView kSemiticGroup = u"Semitische Sprachen";
constexpr StringView kWithoutBom = u"ohne BOM";

const std::vector<std::uint32_t> kUnicodePages = {1200, 1201, 12000, 12001, 65000, 65001};
// This is also the order of display, since both builders walk the vector as it stands. A page
// without a catalogue entry would be shown as its bare number.
const std::vector<std::uint32_t> kEuropeanPages = {
    437,   737,   775,   850,   852,   857,   860,   861,   863,   865,   866,
    869,   20127, 28591, 28592, 28593, 28594, 28595, 28597, 28599, 28605, 21866,
    1250,  1251,  1252,  10000, 10006, 10007, 10029, 10079, 10081, 10082};
const std::vector<std::uint32_t> kSemiticPages = {28596, 28598, 1256, 862, 864, 10004, 10005};

} // namespace

TEncodingGroup::TEncodingGroup(StringView germanName, std::vector<std::uint32_t> codePages,
                               TTranslateText translate)
    : FName(germanName), FCodePages(std::move(codePages)),
      FTranslate(std::move(translate)) {}

String TEncodingGroup::Name() const { return FTranslate ? FTranslate(FName) : FName; }

TEncodingGroups::TEncodingGroups(TTranslateText translate)
    : TEncodingGroups(platform::AnsiCodePage(), std::move(translate)) {}

TEncodingGroups::TEncodingGroups(std::uint32_t ansiCodePage, TTranslateText translate)
    : FTranslate(std::move(translate)) {
    // The system group must stay first, because FindEncodingListIndex falls back to index 0.
    // GroupNames repeats this order.
    FItems.emplace_back(kSystemGroup, std::vector<std::uint32_t>{ansiCodePage}, FTranslate);
    FItems.emplace_back(kUnicodeGroup, kUnicodePages, FTranslate);
    FItems.emplace_back(kEuropeanGroup, kEuropeanPages, FTranslate);
    FItems.emplace_back(kSemiticGroup, kSemiticPages, FTranslate);
}

String TEncodingGroups::Translate(StringView german) const {
    return FTranslate ? FTranslate(german) : String(german);
}

std::array<StringView, 4> TEncodingGroups::GroupNames() {
    return {kSystemGroup, kUnicodeGroup, kEuropeanGroup, kSemiticGroup};
}

std::vector<TEncodingSubMenu> BuildEncodingMenu(const TEncodingGroups& groups,
                                                TLanguageType language,
                                                const TEncodingInfoHelper& catalogue) {
    std::vector<TEncodingSubMenu> menu;
    for (const TEncodingGroup& group : groups) {
        TEncodingSubMenu& sub = menu.emplace_back();
        sub.Caption = group.Name();
        for (const std::uint32_t page : group.CodePages())
            sub.Items.push_back({catalogue.GetDisplayName(page, language), page});
    }
    return menu;
}

// The flag is kept for every code page, so choosing 1252 and then 65001 again brings the check
// mark back; SavedWriteBom masks it meanwhile.
void TEncodingEditorState::Load(std::uint32_t codePage, bool writeBom) {
    FCodePage = codePage;
    FWriteBomChecked = writeBom;
}

void TEncodingEditorState::Reset() { Load(platform::AnsiCodePage(), false); }

std::vector<TEncodingListEntry> BuildEncodingList(const TEncodingGroups& groups,
                                                  TLanguageType language,
                                                  const TEncodingInfoHelper& catalogue) {
    std::vector<TEncodingListEntry> entries;
    for (const TEncodingGroup& group : groups) {
        const String prefix = group.Name() + u" - ";
        for (const std::uint32_t page : group.CodePages()) {
            const String caption = prefix + catalogue.GetDisplayName(page, language);
            entries.push_back({caption, page, CodePageToBomType(page)});
            // With ANSI page 1252, 65001 sits at index 6 with its BOM and at 7 without, both
            // carrying the same code page.
            if (page == kCodePageUtf8)
                entries.push_back({caption + u" (" + groups.Translate(kWithoutBom) + u")", page,
                                   TBomType::bomUnknown});
        }
    }
    return entries;
}

// A page offered in two groups is found in the earlier one: with ANSI page 1252, looking for 1252
// gives 0, the system entry, not the European one. An empty list also gives 0, so a caller must
// check before indexing.
std::size_t FindEncodingListIndex(const std::vector<TEncodingListEntry>& entries,
                                  std::uint32_t codePage) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].CodePage == codePage)
            return i;
    return 0;
}

} // namespace morvane::rtl::strings
