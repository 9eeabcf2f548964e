/*
 * Holds the fixed table of main window commands and answers lookups from it, and separately
 * assigns access keys to a row of captions. The lookups all read the one constant table:
 * IsMainCommandEnabled goes through MainCommandInfo, which searches the rows by id. WithAccessKeys
 * does not use the table; it works on the captions it is given, and their order decides who gets a
 * letter first.
 */
#include "app/forms/Commands.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <set>

namespace morvane::app::forms {

namespace {

using enum TMainCommand;

// The windows behind the disabled commands come with their own changes.
constexpr std::array kCommands{
    TMainCommandInfo{mcNewProfile, "cmdNewProfile", u"Neues Profil", "Ctrl+N", true},
    TMainCommandInfo{mcLoadProfile, "cmdLoadProfile", u"Profil laden...", "Ctrl+O", true},
    TMainCommandInfo{mcSaveProfile, "cmdSaveProfile", u"Profil speichern", "Ctrl+S", true},
    TMainCommandInfo{mcSaveProfileAs, "cmdSaveProfileAs", u"Profil speichern unter...",
                     "Ctrl+Alt+S", true},
    TMainCommandInfo{mcAddFiles, "cmdAddFiles", u"Dateien hinzufügen...", "Ctrl+Shift+O", true},
    TMainCommandInfo{mcFileSearch, "cmdFileSearch", u"In Dateien suchen...", "Ctrl+Shift+F", false},
    TMainCommandInfo{mcSave, "cmdSave", u"Speichern...", "Ctrl+Shift+S", true},
    TMainCommandInfo{mcRestore, "cmdRestore", u"Wiederherstellen...", "Ctrl+R", true},
    TMainCommandInfo{mcOptions, "cmdOptions", u"Optionen...", "Ctrl+,", true},
    TMainCommandInfo{mcAbout, "cmdAbout", u"Über Morvane...", "", true},
    TMainCommandInfo{mcQuit, "cmdQuit", u"Beenden", "Ctrl+Q", true},
    TMainCommandInfo{mcHelp, "cmdHelp", u"Hilfe anzeigen", "F1", true},
};

// A command added to the enum without a row stops the build here.
static_assert(kCommands.size() == rtl::EnumCount<TMainCommand>());

char16_t Folded(char16_t AChar) {
    return static_cast<char16_t>(u_tolower(AChar));
}

// Tests a single UTF-16 unit. Half of a surrogate pair is neither letter nor digit, so a mark
// never splits a pair.
bool CanBeKey(char16_t AChar) {
    return u_isalnum(AChar) != 0;
}

} // namespace

std::span<const TMainCommandInfo> MainCommands() {
    return kCommands;
}

// Searches by id instead of indexing by ordinal, so the rows may stand in any order.
const TMainCommandInfo& MainCommandInfo(TMainCommand ACommand) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [&](const TMainCommandInfo& AInfo) { return AInfo.Id == ACommand; });
    assert(found != kCommands.end() && "every command has its row");
    return *found;
}

bool IsMainCommandEnabled(TMainCommand ACommand) {
    return MainCommandInfo(ACommand).Available;
}

std::vector<String> WithAccessKeys(std::span<const String> ACaptions) {
    // Shared by all captions of the call, which is what keeps the keys distinct.
    std::set<char16_t> taken;
    std::vector<String> result;
    result.reserve(ACaptions.size());
    for (const String& caption : ACaptions) {
        String marked;
        bool keyed = false;
        for (const char16_t c : caption) {
            if (c == u'&') {
                marked += u"&&";
                continue;
            }
            // The order of the tests matters: insert runs only for a usable character of a caption
            // still without a key, so no letter is taken in vain. "Neu" and "Neues Profil" give
            // "&Neu" and "N&eues Profil", as n is already gone.
            if (!keyed && CanBeKey(c) && taken.insert(Folded(c)).second) {
                marked += u'&';
                keyed = true;
            }
            marked += c;
        }
        result.push_back(std::move(marked));
    }
    return result;
}

} // namespace morvane::app::forms
