#include "app/forms/Commands.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvane::app::forms {
namespace {

TEST(AccessKeys, EachCaptionTakesItsFirstFreeLetterOrDigit) {
    struct TCase {
        std::vector<String> Captions, Expected;
    };
    const TCase cases[] = {
        {{u"Datei", u"Extras", u"Hilfe"}, {u"&Datei", u"&Extras", u"&Hilfe"}},
        // Taken letters are passed over without regard to case.
        {{u"Profil laden", u"Profil speichern", u"pause"},
         {u"&Profil laden", u"P&rofil speichern", u"p&ause"}},
        // Non-letters are never keys; a caption without a free letter gets none.
        {{u"... Öffnen", u"öÖ", u"1 Eins"}, {u"... &Öffnen", u"öÖ", u"&1 Eins"}},
        // An ampersand of the caption shows as itself.
        {{u"A & B"}, {u"&A && B"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WithAccessKeys(c.Captions), c.Expected)
            << rtl::strings::ToUtf8(c.Captions.front());
}

TEST(MainCommands, NamesAndShortcutsAreUniqueAndTheExistingWindowsAreReachable) {
    std::set<std::string_view> names, shortcuts;
    for (const TMainCommandInfo& command : MainCommands()) {
        EXPECT_TRUE(names.insert(command.ObjectName).second) << command.ObjectName;
        if (!command.Shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(command.Shortcut).second) << command.Shortcut;
        }
        EXPECT_EQ(&MainCommandInfo(command.Id), &command);
    }
    for (const TMainCommand always :
         {TMainCommand::mcOptions, TMainCommand::mcAbout, TMainCommand::mcQuit})
        EXPECT_TRUE(IsMainCommandEnabled(always));
}

} // namespace
} // namespace morvane::app::forms
