// Loading and saving the program's action list as a profile: paths by kind,
// messages, the incompatibility warning, the profile's settings and the
// history.

#include "app/actions/ActionList.h"
#include "app/actions/ProfileHistory.h"

#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/Messages.h"
#include "app/settings/SourceListSetup.h"
#include "rtl/strings/PathText.h"
#include "support/JobFakes.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using enum TProfileType;
using enum TOperationType;
using jobs::TMsgNumber;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;

// Keeps the numbers in order of arrival; the tests compare the whole sequence, so a message too
// many fails as well as one missing.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<TMsgNumber> Numbers;
};

class TWarningLog final : public IProfileWarnings {
public:
    // The view does not own its text, so a copy is kept for the comparison after the call.
    void ShowWarning(StringView AText) override { Texts.emplace_back(AText); }
    std::vector<String> Texts;
};

// A filter item on the file extension. The tests tell filters apart by its Text: "old" was there
// before a load, "txt" comes from the profile.
rtl::files::TFilterItem ExtensionIs(StringView AExtensions) {
    rtl::files::TFilterItem item;
    item.FileProperty = rtl::files::TFileProperty::sokExtension;
    item.CompareType = rtl::files::TCompareType::cmpIsEqualToStr;
    item.Text = String(AExtensions);
    return item;
}

/// A profile file with two actions, a description and a one-item filter.
void WriteProfile(const fs::path& AFile, StringView AInfoText = u"Beschreibung",
                  StringView AExtensions = u"txt") {
    // Builds the file from TSerInfoList directly, so that the loading tests do not depend on
    // SaveList of the action list. The callers do not create the folders, Save has to. The two
    // types and the caption "erste" are what the tests look for after a load. A failing ASSERT
    // leaves this helper, not the calling test.
    TSerInfoList list;
    list.FList.push_back(TSerInfo::Create(otTextReplace));
    list.FList.back()->FCaption = u"erste";
    list.FList.push_back(TSerInfo::Create(otLinesRemove));
    list.FSerProfile.FInfoText = String(AInfoText);
    list.FSerProfile.FFilterList.push_back(ExtensionIs(AExtensions));
    ASSERT_TRUE(list.Save(AFile));
}

// The types in list order, without the children of groups.
std::vector<TOperationType> TopLevelTypes(const TOpActionList& AList) {
    std::vector<TOperationType> types;
    for (const auto& action : AList.FSerList.FList)
        types.push_back(action->FOpType);
    return types;
}

// The environment holds pointers to members of the fixture, so a test reads the filter, the
// history and the warnings there directly after a load. FTemp comes first, because the paths of
// the history are made from it and it must outlast what uses them.
class ActionListProfiles : public ::testing::Test {
protected:
    ActionListProfiles() {
        FMessenger.AddReceiver(FMessages);
        FEnv.Folders = {FTemp / "Profiles", FTemp / "Shared", FTemp / "Samples"};
        FEnv.History = &FHistory;
        FEnv.Filter = &FFilter;
        FEnv.Messenger = &FMessenger;
        FEnv.Warnings = &FWarnings;
        // The settings in force before a load.
        FList.FProfileInfoText = u"vorher";
        // Together with the text above this is the mark of untouched settings: where a load must
        // not apply its own, "vorher" and "old" are still found.
        FFilter.push_back(ExtensionIs(u"old"));
    }
    ~ActionListProfiles() override { FMessenger.RemoveReceiver(FMessages); }

    TTempFolder FTemp;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TMessageLog FMessages;
    TWarningLog FWarnings;
    rtl::files::TProfileFilter FFilter;
    TProfileHistory FHistory{FTemp / "RecentlyUsedProfiles.xml",
                             {FTemp / "Profiles", FTemp / "Shared", FTemp / "Samples"}};
    TProfileEnvironment FEnv;
    TOpActionList FList;
};

TEST_F(ActionListProfiles, LoadsEveryKindFromItsPlaceAndAppliesSettingsWhereItShould) {
    const fs::path param = FTemp / "elsewhere" / "given.LxProfile";
    // One profile for each kind, in the folder of that kind; the last lies outside all three and
    // is reachable by its full path alone.
    WriteProfile(FEnv.Folders.Profiles / "Work" / "mine.LxProfile");
    WriteProfile(FEnv.Folders.Secondary / "team.LxProfile");
    WriteProfile(FEnv.Folders.Samples / "demo.LxProfile");
    WriteProfile(param);

    // One row for each way to name a profile. settingsApplied decides which message sequence is
    // expected and whether the description and filter are those of the file or the earlier ones.
    struct Case {
        const char* name;
        TProfileLoadInfo info;
        bool settingsApplied;
        String expectedName;
        TProfileType remembered; ///< proParam: not remembered
    };
    const auto load = [](TProfileType AType, String ACategory, String AName) {
        TProfileLoadInfo info;
        info.ProfileType = AType;
        info.Category = std::move(ACategory);
        info.Name = std::move(AName);
        return info;
    };
    // A history entry carries the real kind and its own choice on the settings. The load
    // information made from it must lead to the same file as a direct load and remember the real
    // kind again.
    const auto fromHistory = [&](TProfileType AKind, String ACategory, String AName,
                                 bool AUseSettings) {
        TProfileHistoryInfo entry;
        entry.ProfileType = AKind;
        entry.Category = std::move(ACategory);
        entry.Name = std::move(AName);
        entry.UseSettings = AUseSettings;
        return TProfileLoadInfo::FromHistory(entry);
    };
    TProfileLoadInfo paramInfo = load(proParam, u"", u"");
    // The command line gives a full path instead of category and name; the profile name is then
    // the file name without its extension, here "given".
    paramInfo.ParamFilename = param;

    for (const Case& c : {
             Case{"user", load(proUser, u"Work", u"mine"), true, u"mine", proUser},
             Case{"shared", load(proSecondary, u"", u"team"), true, u"team", proSecondary},
             Case{"sample", load(proSample, u"", u"demo"), false, u"demo", proSample},
             Case{"command line", paramInfo, true, u"given", proParam},
             Case{"history, user", fromHistory(proUser, u"Work", u"mine", true), true, u"mine",
                  proUser},
             Case{"history, sample without settings", fromHistory(proSample, u"", u"demo", false),
                  false, u"demo", proSample},
             Case{"history, shared with settings", fromHistory(proSecondary, u"", u"team", true),
                  true, u"team", proSecondary},
         }) {
        SCOPED_TRACE(c.name);
        // Each round undoes what the round before left: settings back to the marks, the filter
        // switched off, one action in the list and the messages dropped. The extra action shows
        // that a load replaces the list and does not append to it.
        FList.FProfileInfoText = u"vorher";
        FFilter.Assign({ExtensionIs(u"old")});
        FFilter.Enabled = false;
        FList.AddAction(otTextInsert);
        FMessages.Numbers.clear();
        const std::size_t historyBefore = FHistory.Count();

        EXPECT_EQ(FList.LoadList(c.info, FEnv), TLoadResult::ldrOk);

        // The otTextInsert added before the load is gone, and the two actions of the file stand in
        // their order.
        EXPECT_EQ(TopLevelTypes(FList), (std::vector{otTextReplace, otLinesRemove}));
        EXPECT_EQ(FList.FSerList.FList[0]->FCaption, u"erste");
        EXPECT_EQ(FList.FProfileName, c.expectedName);
        EXPECT_EQ(FList.FProfileCategory, c.info.Category);
        // Filling the list counts as no change by the user, so nothing is left to save; the
        // loading mark is off again too.
        EXPECT_FALSE(FList.FChanged);
        EXPECT_FALSE(FList.FLoading);
        EXPECT_TRUE(FWarnings.Texts.empty());
        using namespace jobs;
        // With settings, the filter message comes before the one for the profile, so receivers of
        // the latter already find the new filter. The filter is switched on as well, though it was
        // off before the load.
        if (c.settingsApplied) {
            EXPECT_EQ(FMessages.Numbers,
                      (std::vector{msgActionListClearing, msgProfileFileFilterLoaded,
                                   msgProfileLoaded, msgProfileLoadFinished}));
            EXPECT_EQ(FList.FProfileInfoText, u"Beschreibung");
            ASSERT_EQ(FFilter.size(), 1u);
            EXPECT_EQ(FFilter[0].Text, u"txt");
            EXPECT_TRUE(FFilter.Enabled);
        } else {
            // Without settings the filter message is missing from the sequence, and description,
            // filter and its switch keep their values. This holds for a sample loaded directly and
            // for a history entry with UseSettings off.
            EXPECT_EQ(FMessages.Numbers, (std::vector{msgActionListClearing, msgProfileLoaded,
                                                      msgProfileLoadFinished}));
            EXPECT_EQ(FList.FProfileInfoText, u"vorher");
            ASSERT_EQ(FFilter.size(), 1u);
            EXPECT_EQ(FFilter[0].Text, u"old");
            EXPECT_FALSE(FFilter.Enabled);
        }
        if (c.remembered == proParam) {
            // A profile from the command line is not added to the history.
            EXPECT_EQ(FHistory.Count(), historyBefore);
        } else {
            ASSERT_GE(FHistory.Count(), 1u);
            // The latest profile stands at index 0, whatever was loaded in the rounds before.
            EXPECT_EQ(FHistory[0].Name, c.expectedName);
            EXPECT_EQ(FHistory[0].ProfileType, c.remembered); // never proHistory
        }
    }
}

TEST_F(ActionListProfiles, SavesAsUserOrSharedProfileWithTheCurrentSettings) {
    FList.AddAction(otTextReplace);
    FList.AddAction(otLinesRemove);
    FList.UpdateInfoText(u"Meine Beschreibung");
    // Two items, so that reading the file back shows the order of the filter as well as its
    // presence.
    FFilter.Assign({ExtensionIs(u"csv"), ExtensionIs(u"log")});

    // The kind is left at its default, which is the user profile: the file lands below Profiles
    // and the history says proUser.
    TProfileLoadInfo user;
    user.Category = u"Work";
    user.Name = u"saved";
    ASSERT_TRUE(FList.SaveList(user, FEnv));
    EXPECT_FALSE(FList.FChanged);
    EXPECT_EQ(FList.FProfileName, u"saved");
    EXPECT_EQ(FList.FProfileCategory, u"Work");
    ASSERT_EQ(FHistory.Count(), 1u);
    EXPECT_EQ(FHistory[0].ProfileType, proUser);
    EXPECT_TRUE(FHistory[0].UseSettings);

    TSerInfoList written;
    // Read back with the plain list class, without the environment, so the check sees what is in
    // the file and not what the action list still holds.
    ASSERT_EQ(written.Load(FEnv.Folders.Profiles / "Work" / "saved.LxProfile"), TLoadResult::ldrOk);
    EXPECT_EQ(written.FList.size(), 2u);
    EXPECT_EQ(written.FSerProfile.FInfoText, u"Meine Beschreibung");
    ASSERT_EQ(written.FSerProfile.FFilterList.size(), 2u);
    EXPECT_EQ(written.FSerProfile.FFilterList[1].Text, u"log");

    // No category this time, so the file lies directly in the shared folder. Saving under another
    // kind puts that kind at the front of the history.
    TProfileLoadInfo shared;
    shared.ProfileType = proSecondary;
    shared.Name = u"team";
    FList.FChanged = true;
    ASSERT_TRUE(FList.SaveList(shared, FEnv));
    EXPECT_TRUE(fs::is_regular_file(FEnv.Folders.Secondary / "team.LxProfile"));
    EXPECT_EQ(FHistory[0].ProfileType, proSecondary);
    EXPECT_TRUE(FWarnings.Texts.empty());

    // A sample is never written into the samples: it becomes a user profile.
    TProfileLoadInfo sample;
    sample.ProfileType = proSample;
    sample.Category = u"Work";
    sample.Name = u"copy";
    ASSERT_TRUE(FList.SaveList(sample, FEnv));
    EXPECT_TRUE(fs::is_regular_file(FEnv.Folders.Profiles / "Work" / "copy.LxProfile"));
    // Nothing in this test creates the folder of the samples, so its absence shows that saving did
    // not touch it.
    EXPECT_FALSE(fs::exists(FEnv.Folders.Samples));
}

TEST_F(ActionListProfiles, AFailedSaveWarnsAndChangesNothing) {
    // A plain file takes the name of the folder, so the category folder below it cannot be made
    // and the save has to fail.
    FTemp.Write("Profiles", "a file where the folder should be");
    FList.AddAction(otTextReplace);
    FList.FProfileName = u"alt";
    TProfileLoadInfo info;
    info.Category = u"Work";
    info.Name = u"neu";

    EXPECT_FALSE(FList.SaveList(info, FEnv));
    EXPECT_EQ(FWarnings.Texts, std::vector<String>{String(kSaveErrorMessage)});
    // The list must still count as unsaved under its earlier name; otherwise the user could close
    // the program and lose the actions.
    EXPECT_TRUE(FList.FChanged);
    EXPECT_EQ(FList.FProfileName, u"alt");
    EXPECT_EQ(FHistory.Count(), 0u);

    info.Name = u"../escape"; // names never leave their folder
    EXPECT_FALSE(FList.SaveList(info, FEnv));
    EXPECT_FALSE(fs::exists(FTemp / "escape.LxProfile"));
}

TEST_F(ActionListProfiles, IncompatibleProfilesWarnOnlyWithAWindowToShowIt) {
    const fs::path category = FEnv.Folders.Profiles / "Work";
    // An older version: none of its actions is taken over, though the type is a known one.
    TTempFolder::WriteFile(category / "old.LxProfile",
                           "<Profile><Info><Version>2</Version></Info><Actions><Item><OpType>"
                           "otTextReplace</OpType></Item></Actions></Profile>");
    // The current version with one unknown type: that action is left out and the known one is
    // kept, but the result still says incompatible.
    TTempFolder::WriteFile(category / "mixed.LxProfile",
                           "<Profile><Info><Version>3</Version></Info><Actions>"
                           "<Item><OpType>otFromTheFuture</OpType></Item>"
                           "<Item><OpType>otLinesRemove</OpType></Item></Actions></Profile>");
    TTempFolder::WriteFile(category / "empty.LxProfile", "");
    WriteProfile(category / "good.LxProfile");

    // Both incompatible profiles warn, yet they differ in the name: "old" brings no action and
    // leaves the default name, "mixed" brings one and gives its own. "missing" has no file at all
    // and counts as an error, without a warning.
    struct Case {
        const char* name;
        TLoadResult result;
        std::vector<TOperationType> actions;
        String profileName;
        bool warned;
    };
    for (const bool withWindow : {true, false}) {
        // A null pointer stands for a run without a window. Results, actions and names must be the
        // same in both rounds; only the warning falls away.
        FEnv.Warnings = withWindow ? &FWarnings : nullptr;
        for (const Case& c : {
                 Case{"old", TLoadResult::ldrIncompatible, {}, u"Neues Profil", true},
                 Case{"mixed", TLoadResult::ldrIncompatible, {otLinesRemove}, u"mixed", true},
                 Case{"empty", TLoadResult::ldrError, {}, u"Neues Profil", false},
                 Case{"missing", TLoadResult::ldrError, {}, u"Neues Profil", false},
                 Case{"good", TLoadResult::ldrOk, {otTextReplace, otLinesRemove}, u"good", false},
             }) {
            SCOPED_TRACE(std::string(c.name) + (withWindow ? " with a window" : " silent"));
            FWarnings.Texts.clear();
            // Neither the default name nor that of a profile, so the check shows that the load
            // really set the name.
            FList.FProfileName = u"vorher";
            TProfileLoadInfo info;
            info.Category = u"Work";
            info.Name = rtl::strings::PathToText(c.name);
            EXPECT_EQ(FList.LoadList(info, FEnv), c.result);
            EXPECT_EQ(TopLevelTypes(FList), c.actions);
            EXPECT_EQ(FList.FProfileName, c.profileName);
            EXPECT_FALSE(FList.FChanged);
            // Of the ten combinations two expect a text: "old" and "mixed", each with a window.
            const std::vector<String> expected =
                c.warned && withWindow ? std::vector<String>{String(kIncompatibleMessage)}
                                       : std::vector<String>{};
            EXPECT_EQ(FWarnings.Texts, expected);
        }
    }
}

TEST_F(ActionListProfiles, ALoadThatReadsNothingKeepsTheSettingsAndAnnouncesOnlyTheClearing) {
    TProfileLoadInfo info;
    info.Category = u"Work";
    info.Name = u"missing";
    // Something must be in the list, to show that it is emptied although the file cannot be read.
    FList.AddAction(otTextReplace);
    FMessages.Numbers.clear();

    EXPECT_EQ(FList.LoadList(info, FEnv), TLoadResult::ldrError);
    // The list is cleared before the file is read, hence this one message. Those for the loaded
    // and the finished profile stay away, so receivers must not wait for them after every
    // clearing.
    EXPECT_EQ(FMessages.Numbers, std::vector<TMsgNumber>{jobs::msgActionListClearing});
    EXPECT_TRUE(FList.FSerList.FList.empty());
    EXPECT_EQ(FList.FProfileInfoText, u"vorher");
    EXPECT_EQ(FFilter[0].Text, u"old");
    EXPECT_EQ(FHistory.Count(), 0u);
}

TEST_F(ActionListProfiles, ACsvTableBesideTheProfileIsFoundWhereverTheProfileLies) {
    // The samples serve as the place here, a folder other than that of the user profiles.
    const fs::path folder = FEnv.Folders.Samples;
    TTempFolder::WriteFile(folder / "table.csv", "alt;neu\n");
    TSerInfoList list;
    // Three cases for a table name: relative with a file beside the profile, relative without one,
    // and absolute.
    for (StringView name : {u"table.csv", u"nowhere.csv", u"/abs/table.csv"}) {
        auto& action = *list.FList.emplace_back(TSerInfo::Create(otTextCsvReplace));
        // The cast to a reference throws when the left side is of another type, so a wrong pairing
        // of type and data fails the test at once.
        dynamic_cast<TCsvData&>(*action.FFrameLeft).FileName = String(name);
    }
    ASSERT_TRUE(list.Save(folder / "csv.LxProfile"));

    TProfileLoadInfo info;
    info.ProfileType = proSample;
    info.Name = u"csv";
    ASSERT_EQ(FList.LoadList(info, FEnv), TLoadResult::ldrOk);
    const auto fileName = [&](std::size_t AIndex) {
        return dynamic_cast<const TCsvData&>(*FList.FSerList.FList.at(AIndex)->FFrameLeft).FileName;
    };
    // The relative name was completed with the folder of the profile, since the table lies there.
    EXPECT_EQ(fileName(0), PathToText(folder / "table.csv"));
    EXPECT_EQ(fileName(1), u"nowhere.csv"); // nothing beside the profile: left as written
    EXPECT_EQ(fileName(2), u"/abs/table.csv");
}

/// Loads with a source list driven by the scheduler.
class ActionListEvaluationFile : public ActionListProfiles {
protected:
    // The environment of the base gets a planner here, through which a load can book the files an
    // evaluation file names.
    ActionListEvaluationFile() {
        FHandler.AddReceiver(FOthers);
        FHandler.StartTimer();
        FEnv.Planner = &FSetup->Planner();
    }
    ~ActionListEvaluationFile() override {
        // The setup was built on the states, the handler and the messenger, so it goes first,
        // while all of them still exist. The base destructor runs after the members here are gone.
        FSetup.reset();
        FHandler.RemoveReceiver(FOthers);
    }

    void Add(const fs::path& APath) {
        // Booking only notes the path; the list is filled while the loop runs. Waiting until the
        // planner has stopped walking gives the tests a finished source list.
        FSetup->Planner().BookAddItems(std::vector{PathToText(APath)});
        ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    }
    /// The paths of the source list, by path.
    std::vector<String> SourcePaths() const {
        std::vector<String> paths;
        for (const sources::TSourceInfo* entry : FSetup->Sources().SourceList())
            paths.push_back(entry->FileInfo.FullPath);
        // Sorted, so that comparisons do not depend on the order in which the walk found the
        // files.
        std::ranges::sort(paths);
        return paths;
    }
    /// A user profile "eval" whose second and third actions name evaluation
    /// files.
    TProfileLoadInfo WriteEvaluationProfile(const fs::path& AFirst, const fs::path& ASecond) {
        TSerInfoList list;
        // An ordinary action comes first, so the evaluation file has to be searched for in the
        // list and is not found at index 0.
        list.FList.push_back(TSerInfo::Create(otTextReplace));
        for (const fs::path& file : {AFirst, ASecond}) {
            auto& action = *list.FList.emplace_back(TSerInfo::Create(otApplyEvaluationFile));
            dynamic_cast<TEvaluationFileData&>(*action.FFrameLeft).EvaluationFile =
                PathToText(file);
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(list.Save(FEnv.Folders.Profiles / "Work" / "eval.LxProfile"));
        TProfileLoadInfo info;
        info.Category = u"Work";
        info.Name = u"eval";
        return info;
    }

    settings::TOptions FOptions{FTemp / "Options.xml"};
    settings::TSettings FSettings{FTemp / "Settings.xml"};
    settings::TTranslation FTranslation;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    morvane::testing::TListAndPreviewJobs FOthers{FStates, false};
    // Declared last, as it takes members declared above and others of the base. The callback at
    // the end drops the text it is given.
    std::unique_ptr<settings::TSourceListSetup> FSetup =
        std::make_unique<settings::TSourceListSetup>(FOptions, FSettings, FFilter, FTranslation,
                                                     FStates, FHandler, FMessenger,
                                                     [](StringView) {});
};

TEST_F(ActionListEvaluationFile, TheFirstEvaluationFileReplacesTheSourceList) {
    const fs::path before = FTemp.Write("before.txt", "listed before the load");
    fs::create_directories(FTemp / "found");
    const fs::path inFolder = FTemp.Write("found/x.txt", "x");
    const fs::path single = FTemp.Write("single.txt", "s");
    // A byte-order mark, CR LF and LF endings and a blank line.
    const fs::path evaluation =
        FTemp.Write("evaluation.txt", "\xEF\xBB\xBF" + single.string() + "\r\n\r\n" +
                                          (FTemp / "found").string() + "\n");
    // The second evaluation file names before.txt. Were it read too, that file would come back
    // into the source list and the last check would fail.
    const fs::path ignored = FTemp.Write("ignored.txt", before.string());
    Add(before);
    // Makes sure there is something to replace; otherwise the test would not tell replacing from
    // adding.
    ASSERT_EQ(SourcePaths(), std::vector{PathToText(before)});

    ASSERT_EQ(FList.LoadList(WriteEvaluationProfile(evaluation, ignored), FEnv),
              TLoadResult::ldrOk);
    // Checked before the loop runs again, so these are the items as booked, not yet walked. The
    // folder has moved ahead of the file and carries a slash at its end.
    EXPECT_EQ(FSetup->Planner().NewItems(),
              (std::vector{PathToText(FTemp / "found") + u"/", PathToText(single)}))
        << "folders first";
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    // The walk has turned the folder into the file inside it, and before.txt is gone.
    EXPECT_EQ(SourcePaths(), (std::vector{PathToText(inFolder), PathToText(single)}));
}

TEST_F(ActionListEvaluationFile, AMissingEvaluationFileStillEmptiesTheSourceList) {
    Add(FTemp.Write("before.txt", "listed before the load"));
    // Neither of the two files exists. The profile itself was read, so the load still reports
    // success.
    ASSERT_EQ(
        FList.LoadList(WriteEvaluationProfile(FTemp / "missing.txt", FTemp / "other.txt"), FEnv),
        TLoadResult::ldrOk);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    // The old entries go even though no new ones take their place, so a caller cannot rely on the
    // source list surviving such a load.
    EXPECT_TRUE(SourcePaths().empty());
}

} // namespace
} // namespace morvane::app::actions
