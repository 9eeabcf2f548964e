// The action list window's decisions without the window: its command table,
// the icons, captions and renames, the description panel, where a drop lands
// and the files the profile commands read and write.

#include "app/forms/ActionListForm.h"

#include "app/forms/Commands.h"
#include "app/forms/MainForm.h"
#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/Messages.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace morvane::app::forms {
namespace {

namespace fs = std::filesystem;
using actions::TActionCommand;
using actions::TDropPosition;
using actions::TOpActionList;
using actions::TOperationType;
using actions::TProfileType;
using actions::TSerInfo;
using morvane::testing::TTempFolder;
using enum TOperationType;

std::string Utf8(StringView AText) {
    return rtl::strings::ToUtf8(AText);
}

/// The tree as text: captions, "-" for an unchecked node, children in
/// parentheses, comments in braces.
std::string Shape(const TSerInfo& ANode) {
    // The parts are appended in a fixed order, so an unchecked node A with comment c and children
    // B and C reads "-A{c}(B,C)". Captions are not escaped, so one that holds a comma or a bracket
    // could make two different trees read the same.
    std::string text = (ANode.FChecked ? "" : "-") + Utf8(ANode.FCaption);
    if (!ANode.FInfoText.empty())
        text += "{" + Utf8(ANode.FInfoText) + "}";
    if (ANode.Count() > 0) {
        text += "(";
        for (std::size_t i = 0; i < ANode.Count(); ++i)
            text += (i ? "," : "") + Shape(ANode.Child(i));
        text += ")";
    }
    return text;
}

// Joins the top-level nodes with commas, and an empty list gives an empty string. Two lists count
// as equal in these tests when their texts match, which covers captions, checks, comments and
// nesting but no other settings of an action.
std::string Shape(const TOpActionList& AList) {
    std::string text;
    for (const auto& node : AList.FSerList.FList)
        text += (text.empty() ? "" : ",") + Shape(*node);
    return text;
}

// Keeps the number of each message in the order of arrival and drops the rest of it, so a test can
// compare a whole sequence at once.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

class ActionCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The ".." parts are folded in the text alone, without looking at the disk:
        // /repo/tests/data becomes /repo/data/languages.xml.
        const auto file = (fs::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
                              .lexically_normal();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no caption is compared
        // against an empty table.
        ASSERT_TRUE(FTable.LoadFromFile(file)) << file;
    }
    settings::TTranslation FTable;
};

// --- Commands ----------------------------------------------------------------

TEST(ActionCommands, EveryCommandHasOneRowWithItsOwnNameAndKeysTheHeaderDoesNotUse) {
    // Both sets start with the main window's commands, so an action command clashes with those as
    // well as with its own kind.
    std::set<std::string_view> names, shortcuts;
    for (const TMainCommandInfo& main : MainCommands()) {
        names.insert(main.ObjectName);
        // Main commands may lack a shortcut. The action commands below may not.
        if (!main.Shortcut.empty())
            shortcuts.insert(main.Shortcut);
    }
    // Walks the enum and not the table, so a command without a row of its own shows up here.
    for (const TActionCommand id : rtl::EnumMembers<TActionCommand>()) {
        const TActionCommandInfo& info = ActionCommandInfo(id);
        EXPECT_EQ(info.Id, id);
        EXPECT_TRUE(names.insert(info.ObjectName).second) << info.ObjectName;
        EXPECT_FALSE(info.Shortcut.empty()) << info.ObjectName;
        EXPECT_TRUE(shortcuts.insert(info.Shortcut).second) << info.Shortcut;
        EXPECT_FALSE(info.Caption.empty()) << info.ObjectName;
        EXPECT_FALSE(info.Sign.empty()) << info.ObjectName;
    }
    // Each id has found its own row above, so equal sizes mean that the table holds no surplus or
    // doubled row.
    EXPECT_EQ(ActionCommands().size(), rtl::EnumCount<TActionCommand>());
}

TEST(ActionIcons, EveryOfferedOperationHasAnIconOfItsOwn) {
    // The key is colour and sign together, as either alone may repeat. The value remembers which
    // operation took the pair first, so a failure can name both.
    std::map<std::pair<TActionIconColor, std::u16string>, TOperationType> seen;
    // The lambda calls itself for submenus, which it can do only through a named std::function
    // captured by reference.
    const std::function<void(const actions::TOperationMenu&)> visit =
        [&](const actions::TOperationMenu& AMenu) {
            for (const auto& entry : AMenu) {
                if (entry.IsSubMenu()) {
                    visit(entry.SubMenu);
                    continue;
                }
                if (entry.IsSeparator())
                    continue;
                const TActionIcon icon = ActionIconOf(entry.Value);
                EXPECT_NE(icon.Color, TActionIconColor::aicUnknown) << rtl::EnumToName(entry.Value);
                // On a clash emplace changes nothing and returns the earlier entry, so "at" then
                // points to the operation that already has this icon.
                const auto [at, added] =
                    seen.emplace(std::pair{icon.Color, std::u16string(icon.Sign)}, entry.Value);
                EXPECT_TRUE(added) << rtl::EnumToName(entry.Value) << " looks like "
                                   << rtl::EnumToName(at->second);
            }
        };
    visit(actions::AddActionMenu());
    // The count also notices an operation that has vanished from the menu, which the walk alone
    // would pass over.
    EXPECT_EQ(seen.size(), 44u); // every operation type but the four never offered
    // The groups look alike, the actions by what they edit.
    EXPECT_EQ(ActionIconOf(otRepeater).Color, TActionIconColor::aicGroup);
    // Same sign, different colour: this pair of actions is told apart by the colour only.
    EXPECT_EQ(ActionIconOf(otTextReplace).Sign, ActionIconOf(otLinesReplace).Sign);
    EXPECT_NE(ActionIconOf(otTextReplace).Color, ActionIconOf(otLinesReplace).Color);
}

// --- Captions ----------------------------------------------------------------

TEST_F(ActionCaptions, ADefaultCaptionIsShownTranslatedAndAUsersCaptionAsWritten) {
    auto action = TSerInfo::Create(otTextReplace);
    FTable.SetLanguage(rtl::TLanguageType::lngEn);
    // No caption has been set yet, so this one comes from Create and is translated on the way to
    // the display.
    EXPECT_EQ(ShownActionCaption(*action, FTable), u"Replace");
    action->FCaption = u"Ersetze Datum";
    EXPECT_EQ(ShownActionCaption(*action, FTable), u"Ersetze Datum");
    // A caption of another operation type is the user's choice, not a key.
    action->FCaption = u"Einfügen";
    // The word belongs to another type, so it must stay German although the language is English.
    EXPECT_EQ(ShownActionCaption(*action, FTable), u"Einfügen");
    FTable.SetLanguage(rtl::TLanguageType::lngDe);
    action->FCaption = u"Ersetzen";
    EXPECT_EQ(ShownActionCaption(*action, FTable), u"Ersetzen");
}

TEST_F(ActionCaptions, ARenameStoresOnlyAChangedNonEmptyCaption) {
    FTable.SetLanguage(rtl::TLanguageType::lngEn);
    auto action = TSerInfo::Create(otLinesRemove);
    const String shown = FTable.Translate(u"Entfernen");
    // Guards the table below: if the translation equalled the key, its second and last rows would
    // ask for two different results from the same input.
    ASSERT_NE(shown, u"Entfernen");
    struct TCase {
        std::u16string Entered;
        // No value means that the stored caption is left alone.
        std::optional<String> Stored;
    };
    // The last row types the German word while English is shown. It differs from the displayed
    // text, so it counts as a change and is stored.
    const TCase cases[] = {
        {u"", std::nullopt},
        // The dialog's text accepted as it was: the German key stays, so the
        // caption still follows the language.
        {shown, std::nullopt},
        {u"Remove empty lines", String(u"Remove empty lines")},
        {u"Entfernen", String(u"Entfernen")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RenamedCaption(*action, c.Entered, FTable), c.Stored) << Utf8(c.Entered);
}

// --- Information panel -------------------------------------------------------

TEST(InfoPanel, FollowsBothOptionsAndShowsTheFocusedComment) {
    auto action = TSerInfo::Create(otTextInsert);
    action->FInfoText = u"Kopfzeile einfügen";
    struct TCase {
        bool InfoVisible, HeadingVisible;
        const TSerInfo* Focused;
        TInfoPanelState Expected;
    };
    // The text is filled in even when the panel is hidden, and it is empty when no node has the
    // focus.
    const TCase cases[] = {
        {true, true, action.get(), {true, true, u"Kopfzeile einfügen"}},
        {true, false, action.get(), {true, false, u"Kopfzeile einfügen"}},
        // Without the panel its heading is hidden too.
        {false, true, action.get(), {false, false, u"Kopfzeile einfügen"}},
        {true, true, nullptr, {true, true, u""}},
    };
    for (const TCase& c : cases) {
        // Fresh options for each case, so no setting carries over from the previous one.
        settings::TOptions options{fs::path()};
        options.ActionInfoTextVisible = c.InfoVisible;
        options.ActionInfoTextCaptionVisible = c.HeadingVisible;
        EXPECT_EQ(InfoPanelOf(options, c.Focused), c.Expected)
            << c.InfoVisible << c.HeadingVisible << (c.Focused != nullptr);
    }
}

// --- Dropping ----------------------------------------------------------------

TEST(DropPlace, RowsBetweenChildrenBecomeTheTreesPlaces) {
    TOpActionList list;
    TSerInfo& first = list.AddAction(otTextReplace);
    TSerInfo& group = list.AddAction(otAreaLimiter);
    // A new action goes into the selected group, so the next one becomes its child. Selecting
    // nothing afterwards brings additions back to the top level.
    list.SelectAction(&group);
    TSerInfo& inner = list.AddAction(otTextInsert);
    list.SelectAction(nullptr);
    TSerInfo& empty = list.AddAction(otRepeater);
    using enum TDropPosition;
    struct TCase {
        TSerInfo* Parent;
        // The row counts the gaps between the parent's children from 0, and -1 means the parent
        // itself. A null parent stands for the top level.
        int Row;
        TDropPlace Expected;
    };
    // The top level holds first, group and empty as rows 0 to 2. Row 2 is the gap before empty,
    // hence above it. Row 3 has no node after it, so it becomes below the last one. A childless
    // group has no neighbour to refer to, so the drop goes onto the group.
    const TCase cases[] = {
        {&group, -1, {&group, dpOnto}},
        {nullptr, -1, {nullptr, dpOnto}}, // the empty area below the tree
        {nullptr, 0, {&first, dpAbove}},
        {nullptr, 2, {&empty, dpAbove}},
        {nullptr, 3, {&empty, dpBelow}}, // past the last top-level node
        {&group, 0, {&inner, dpAbove}},
        {&group, 1, {&inner, dpBelow}},
        {&empty, 0, {&empty, dpOnto}}, // between the children of a group without any
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DropPlaceOf(list.FSerList, c.Parent, c.Row), c.Expected)
            << (c.Parent ? Utf8(c.Parent->FCaption) : "top") << " row " << c.Row;
}

// --- Profile files -----------------------------------------------------------

class ProfileFiles : public ::testing::Test {
protected:
    TTempFolder FFolder;
    // Built from FFolder, so it has to stay declared after it.
    actions::TProfileFolders FFolders{FFolder / "profiles", FFolder / "shared",
                                      FFolder / "samples"};
    // The environment points to the fixture's messenger and must not outlive the fixture.
    actions::TProfileEnvironment Environment() {
        actions::TProfileEnvironment environment;
        environment.Folders = FFolders;
        environment.Messenger = &FMessenger;
        return environment;
    }
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    // Takes the loop and the flag declared above, so the order of these three members matters:
    // they are built before it and destroyed after it.
    jobs::TMessenger FMessenger{FLoop, FShutdown};

    /// A nested list with a comment and an unchecked child.
    static void Build(TOpActionList& AList) {
        // Makes two top-level nodes. The second holds an unchecked child and a group with one
        // renamed action, so three levels have to survive a save.
        AList.AddAction(otTextReplace);
        TSerInfo& group = AList.AddAction(otLineFilter);
        // Holds <, > and &, which a saved and reloaded profile has to bring back unchanged.
        group.FInfoText = u"nur Zeilen mit <Tags> & Co.";
        AList.SelectAction(&group);
        AList.AddAction(otLineTextInsert).FChecked = false;
        TSerInfo& inner = AList.AddAction(otVariableLimiter);
        AList.SelectAction(&inner);
        AList.AddAction(otLinesRemove).FCaption = u"Leerzeilen weg";
        // Leaves nothing selected, so an action the caller adds next lands at the top level.
        AList.SelectAction(nullptr);
    }
};

TEST_F(ProfileFiles, AChosenFileIsACategoryProfileASharedOneOrAFileByItsPath) {
    struct TCase {
        fs::path File;
        TProfileType Type;
        std::u16string Category, Name;
    };
    // The place decides the type: exactly one folder below the profiles is a category, directly in
    // the shared folder is a shared profile, and anything else is known by its path.
    // "Team.lxprofile" yields "Team", so the extension is recognised in lower case too.
    const TCase cases[] = {
        {FFolder / "profiles" / "Allgemein" / "Daten.LxProfile", TProfileType::proUser,
         u"Allgemein", u"Daten"},
        // The extension is added when the name has none.
        {FFolder / "profiles" / "Web" / "Seiten", TProfileType::proUser, u"Web", u"Seiten"},
        {FFolder / "shared" / "Team.lxprofile", TProfileType::proSecondary, u"", u"Team"},
        // Not in a category folder: directly in the profile folder or deeper.
        {FFolder / "profiles" / "Lose.LxProfile", TProfileType::proParam, u"", u"Lose"},
        {FFolder / "profiles" / "A" / "B" / "Tief.LxProfile", TProfileType::proParam, u"", u"Tief"},
        {FFolder / "elsewhere" / "Eigen.LxProfile", TProfileType::proParam, u"", u"Eigen"},
    };
    for (const TCase& c : cases) {
        const actions::TProfileLoadInfo info = ProfileTargetOf(c.File, FFolders);
        EXPECT_EQ(info.ProfileType, c.Type) << c.File;
        EXPECT_EQ(info.Category, c.Category) << c.File;
        EXPECT_EQ(info.Name, c.Name) << c.File;
        // Only a file outside the known places is checked for its full path, which must carry the
        // extension even when the choice had none.
        if (c.Type == TProfileType::proParam) {
            EXPECT_EQ(info.ParamFilename, WithProfileExtension(c.File)) << c.File;
        }
    }
}

TEST_F(ProfileFiles, ASavedProfileLoadsBackIdenticalFromWhereverItWasSaved) {
    for (const fs::path& file : {FFolder / "profiles" / "Texte" / "Mein Profil.LxProfile",
                                 FFolder / "elsewhere" / "Mein Profil"}) {
        TOpActionList list;
        Build(list);
        // Taken before the save, so the reloaded tree is compared with what was built and not with
        // what saving may have left.
        const std::string built = Shape(list);
        // Without this the later check that the save cleared the flag would prove nothing.
        ASSERT_TRUE(list.FChanged);
        ASSERT_TRUE(SaveProfileTo(list, file, Environment())) << file;
        const fs::path written = WithProfileExtension(file);
        EXPECT_TRUE(fs::is_regular_file(written)) << written;
        EXPECT_FALSE(list.FChanged);
        EXPECT_EQ(list.FProfileFile, written);
        EXPECT_EQ(list.FProfileName, u"Mein Profil");
        EXPECT_TRUE(SavesInPlace(list, FFolders));
        EXPECT_EQ(ProposedSavePath(list, FFolders), written);

        // An empty list, so everything it shows afterwards came from the file.
        TOpActionList loaded;
        EXPECT_EQ(LoadProfileFrom(loaded, written, Environment()), actions::TLoadResult::ldrOk);
        EXPECT_EQ(Shape(loaded), built) << file;
        EXPECT_EQ(loaded.FProfileFile, written);
        EXPECT_EQ(loaded.FProfileName, u"Mein Profil");
        EXPECT_FALSE(loaded.FChanged);
    }
    // Reads the file of the loop's first pass again. The category is not passed in separately: it
    // follows from the folder name in the path.
    TOpActionList inCategory;
    LoadProfileFrom(inCategory, FFolder / "profiles" / "Texte" / "Mein Profil.LxProfile",
                    Environment());
    EXPECT_EQ(inCategory.FProfileCategory, u"Texte");
}

TEST_F(ProfileFiles, AFailedSaveKeepsTheUnsavedStateAndTheFile) {
    TOpActionList list;
    Build(list);
    // A plain file already has the name the folder would need, so the save must fail whatever
    // rights the test runs with.
    TTempFolder::WriteFile(FFolder / "blocker", "a file where a folder would be");
    EXPECT_FALSE(SaveProfileTo(list, FFolder / "blocker" / "x.LxProfile", Environment()));
    // The flag must stay set, as AsksToSaveBeforeReplacing depends on unsaved changes, and a
    // cleared one would let the actions be lost without a question.
    EXPECT_TRUE(list.FChanged);
    EXPECT_TRUE(list.FProfileFile.empty());
    EXPECT_FALSE(SavesInPlace(list, FFolders));
}

TEST_F(ProfileFiles, ANewListOrASampleIsNeverSavedInPlace) {
    TOpActionList list;
    EXPECT_FALSE(SavesInPlace(list, FFolders));
    // With no file and no name of its own, the list falls back to the category "Allgemein" and the
    // default name.
    EXPECT_EQ(ProposedSavePath(list, FFolders),
              FFolder / "profiles" / "Allgemein" / "Neues Profil.LxProfile");
    EXPECT_EQ(LoadStartFolder(list, FFolders), FFolders.Profiles);

    Build(list);
    const fs::path sample = FFolder / "samples" / "Beispiel.LxProfile";
    // Writes the tree itself, without SaveProfileTo.
    ASSERT_TRUE(list.FSerList.Save(sample));
    TOpActionList fromSample;
    LoadProfileFrom(fromSample, sample, Environment());
    // The list does know its file here, so the refusal below comes from where the file lies and
    // not from a missing path.
    ASSERT_EQ(fromSample.FProfileFile, sample);
    EXPECT_FALSE(SavesInPlace(fromSample, FFolders));
    // The proposal keeps the sample's name but moves it to the user's profiles, while loading
    // starts in the samples folder again.
    EXPECT_EQ(ProposedSavePath(fromSample, FFolders),
              FFolder / "profiles" / "Allgemein" / "Beispiel.LxProfile");
    EXPECT_EQ(LoadStartFolder(fromSample, FFolders), FFolders.Samples);
}

TEST_F(ProfileFiles, ANewProfileEmptiesTheTreeForgetsTheFileAndAnnouncesIt) {
    TOpActionList list;
    Build(list);
    // Saving first gives the list a file and a name, so there is something to forget.
    ASSERT_TRUE(SaveProfileTo(list, FFolder / "p.LxProfile", Environment()));
    // Selects a node that is about to be destroyed. FSelInfo would dangle if clearing the tree did
    // not reset it.
    list.SelectAction(list.FSerList.FList.front().get());
    actions::TActionListCommands commands(list, FMessenger);
    TMessageLog log;
    // Added only now, so the messages from building and saving stay out of the log.
    FMessenger.AddReceiver(log);
    // The main loop is not run here, so the expected messages have to arrive during this call.
    StartNewProfile(commands, list, FMessenger);
    // The log is a local while the messenger belongs to the fixture and lives longer, so it is
    // taken off before the test ends.
    FMessenger.RemoveReceiver(log);
    EXPECT_TRUE(list.FSerList.FList.empty());
    EXPECT_EQ(list.FSelInfo, nullptr);
    EXPECT_EQ(list.FProfileName, actions::kNewProfileName);
    EXPECT_TRUE(list.FProfileFile.empty());
    // Comparing the whole vector checks the order too, and an extra or repeated message fails as
    // well.
    EXPECT_FALSE(list.FChanged);
    // Cleared as by the clear command, then told as another profile.
    EXPECT_EQ(log.Numbers, (std::vector<jobs::TMsgNumber>{
                               jobs::msgActionListClearing, jobs::msgActionTreeChanged,
                               jobs::msgActionCountOrKindChanged, jobs::msgActionListChanged,
                               jobs::msgProfileLoaded}));
}

TEST_F(ProfileFiles, SavingAtClosingWritesTheProfileBackWhereItCameFrom) {
    const fs::path own = FFolder / "elsewhere" / "Eigen.LxProfile";
    {
        TOpActionList list;
        Build(list);
        ASSERT_TRUE(SaveProfileTo(list, own, Environment()));
    }
    // A second list, so it knows the file's place only from loading it.
    TOpActionList list;
    ASSERT_EQ(LoadProfileFrom(list, own, Environment()), actions::TLoadResult::ldrOk);
    // Makes the tree differ from the file. Otherwise a save that wrote nothing would pass
    // unnoticed.
    list.AddAction(otRepeater);
    const std::string changed = Shape(list);
    ASSERT_TRUE(SaveCurrentProfile(list, Environment()));
    TOpActionList reread;
    LoadProfileFrom(reread, own, Environment());
    EXPECT_EQ(Shape(reread), changed);
    // No copy went into the user's profiles.
    EXPECT_FALSE(fs::exists(FFolder / "profiles" / "Allgemein" / "Eigen.LxProfile"));

    // A new list goes under its name into "Allgemein".
    TOpActionList fresh;
    // This list has actions but was never loaded or saved, so only its name can decide the file.
    fresh.AddAction(otTextReplace);
    fresh.FProfileName = u"Frisch";
    ASSERT_TRUE(SaveCurrentProfile(fresh, Environment()));
    EXPECT_TRUE(fs::is_regular_file(FFolder / "profiles" / "Allgemein" / "Frisch.LxProfile"));
}

TEST_F(ProfileFiles, ReplacingAListAsksOnlyForUnsavedActionsWhenTheOptionIsOn) {
    settings::TOptions options{fs::path()};
    TOpActionList list;
    // An empty, unchanged list has nothing to lose. The next check expects the question without
    // setting the option, so it is on by default.
    EXPECT_FALSE(AsksToSaveBeforeReplacing(list, options));
    Build(list);
    EXPECT_TRUE(AsksToSaveBeforeReplacing(list, options));
    options.ConfirmClearActionList = false;
    EXPECT_FALSE(AsksToSaveBeforeReplacing(list, options));
    // Switched on again before the save, so the last answer is due to the saved state and not to
    // the option.
    options.ConfirmClearActionList = true;
    ASSERT_TRUE(SaveProfileTo(list, FFolder / "p.LxProfile", Environment()));
    EXPECT_FALSE(AsksToSaveBeforeReplacing(list, options));
}

} // namespace
} // namespace morvane::app::forms
