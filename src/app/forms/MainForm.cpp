/*
 * Derives a main window's texts and decisions from the objects passed in, keeping nothing between
 * calls. Counters and status bar work in two steps: one function gathers the values, another turns
 * them into translated text. Startup is split as well: WindowStartOf sorts the arguments into a
 * profile and paths, and OpenPendingStart later loads the one and books the others. The remaining
 * functions cover saving the profile, waiting for running actions at shutdown and opening the
 * help.
 */
#include "app/forms/MainForm.h"

#include "app/forms/ActionListForm.h"
#include "app/preview/PreviewWindow.h"
#include "platform/DesktopOpen.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Utils.h"

#include <filesystem>
#include <system_error>

namespace morvane::app::forms {

namespace {

constexpr std::int64_t kShutdownStepMs = 50;
constexpr StringView kProfileExtension = u".LxProfile";

String Number(std::int64_t AValue) {
    const std::string digits = std::to_string(AValue);
    return String(digits.begin(), digits.end());
}

} // namespace

// With 3 of 12 files changed the figures read 3/12. A missing count prints kUnknownCount, so it
// can't be mistaken for zero.
String FileCounterText(const TFileCounters& ACounters, const TTranslation& ATranslation) {
    return ATranslation.Translate(kChanged) + u": " +
           (ACounters.Changed ? Number(*ACounters.Changed) : String(kUnknownCount)) + u"/" +
           Number(ACounters.Files) + u" " + ATranslation.Translate(kFiles);
}

String FilterCounterText(const TFileCounters& ACounters, const TTranslation& ATranslation) {
    return ATranslation.Translate(kFiltered) + u": " + Number(ACounters.Filtered);
}

TFileCounters CountersAfterDispatch(const TFileCounters& APrevious,
                                    const jobs::TActionStates& AStates,
                                    preview::TPreviewStateType APreviewState,
                                    const sources::TSources& ASources) {
    // Starts from the previous counters because Changed is renewed only in some states and
    // otherwise carries over; the other two are read afresh on each call.
    TFileCounters counters = APrevious;
    counters.Files = static_cast<std::int32_t>(ASources.SourceList().size());
    counters.Filtered = static_cast<std::int32_t>(ASources.FilteredList().size());
    // A dispatched preview calculation makes the old number stale. It is tested first, so it wins
    // even if the description update is dispatched too.
    if (AStates.IsDispatched(AStates.FCalculateFullPreview) ||
        AStates.IsDispatched(AStates.FCalculateSelPreview))
        counters.Changed.reset();
    else if (AStates.IsDispatched(AStates.FUpdateDescrControls)) {
        if (APreviewState == preview::TPreviewStateType::pstActive) {
            // GetCountInfo wants both variables; files is dropped because Files already holds the
            // list's size.
            std::int32_t changed = 0, files = 0;
            ASources.GetCountInfo(changed, files);
            counters.Changed = changed;
        } else
            counters.Changed.reset();
    }
    return counters;
}

bool CounterPanelVisible(actions::TProcessingMode AMode) {
    return AMode == actions::TProcessingMode::procBatch;
}

TStatusBarState StatusBarOf(const jobs::TActionStates& AStates, StringView AProfileName,
                            const preview::TPreview* APreview, bool ADebugMode) {
    TStatusBarState state;
    state.DebugMode = ADebugMode;
    state.ProfileName = String(AProfileName);
    state.CanCancelAdding = AStates.IsDispatched(AStates.FAddItems);
    // Without a preview the text stays empty, and StatusBarText then shows the profile name
    // instead.
    if (APreview) {
        state.PreviewText = APreview->StatusText();
        state.CanCancelPreview = APreview->CanCancel();
    }
    return state;
}

String StatusBarText(const TStatusBarState& AState, const TTranslation& ATranslation) {
    String text = !AState.PreviewText.empty() ? AState.PreviewText
                                              : ATranslation.Translate(kCurrentProfile) + u": " +
                                                    ATranslation.Translate(AState.ProfileName);
    if (AState.DebugMode)
        text += u" – " + ATranslation.Translate(preview::kDebugModeOn);
    return text;
}

void SwitchBatchMode(bool AChecked, actions::TProcessingManager& AProcessing,
                     jobs::TMessenger& AMessenger) {
    AProcessing.SetUserDefinedMode(AChecked ? actions::TProcessingMode::procBatch
                                            : actions::TProcessingMode::procFreeText);
    AMessenger.InformReceivers(jobs::msgActionListChanged);
}

bool IsProfilePath(StringView APath) {
    // The ending goes first and the text second; swapped, the call would ask whether the extension
    // ends with the path.
    return rtl::strings::TextEndsWith(kProfileExtension, APath, true, false);
}

TWindowStart WindowStartOf(std::span<const String> AArguments, bool AOpensProfile) {
    TWindowStart start;
    // A sole argument is taken as the profile whatever its extension, without checking that it
    // exists.
    if (AOpensProfile && AArguments.size() == 1) {
        start.Profile = rtl::strings::PathFromText(AArguments.front());
        return start;
    }
    std::span<const String> paths = AArguments;
    // Needs a second argument: a single profile path without AOpensProfile is handled like any
    // other file.
    if (paths.size() > 1 && IsProfilePath(paths.front())) {
        start.Profile = rtl::strings::PathFromText(paths.front());
        paths = paths.subspan(1);
    }
    std::vector<String> files;
    for (const String& argument : paths) {
        std::error_code error;
        // The overload with an error code doesn't throw; a path that can't be found matches
        // neither branch and is dropped.
        const auto status = std::filesystem::status(rtl::strings::PathFromText(argument), error);
        if (std::filesystem::is_directory(status))
            start.Paths.push_back(argument);
        else if (std::filesystem::exists(status))
            files.push_back(argument);
    }
    // Folders come before files, each group in its given order: x.txt, dir, y.txt becomes dir,
    // x.txt, y.txt.
    start.Paths.insert(start.Paths.end(), files.begin(), files.end());
    return start;
}

actions::TLoadResult OpenPendingStart(TWindowStart& AStart, actions::TOpActionList& AActions,
                                      const actions::TProfileEnvironment& AEnvironment,
                                      sources::TPlanner& APlanner) {
    actions::TLoadResult result = actions::TLoadResult::ldrOk;
    if (AStart.Profile) {
        actions::TProfileLoadInfo profile;
        profile.ProfileType = actions::TProfileType::proParam;
        profile.Category = String(kGeneralCategory);
        profile.ParamFilename = *AStart.Profile;
        result = AActions.LoadList(profile, AEnvironment);
        // Cleared whatever the result, so a failed profile isn't tried again. The paths are booked
        // even then, and a second call finds nothing to do and returns ldrOk.
        AStart.Profile.reset();
    }
    if (!AStart.Paths.empty())
        APlanner.BookAddItems(AStart.Paths);
    AStart.Paths.clear();
    return result;
}

bool AsksToSaveOnClose(const actions::TOpActionList& AActions, bool AConfirmClearActionList,
                       bool ACommandMode) {
    // A changed list that has since been emptied does not ask.
    return AActions.FChanged && !AActions.FSerList.FList.empty() && AConfirmClearActionList &&
           !ACommandMode;
}

void StopSchedulerAndWait(jobs::TActionHandler& AHandler, const jobs::TActionStates& AStates,
                          jobs::IMainLoop& ALoop) {
    // Stopped first, so the timer starts nothing new during the wait. The loop ends once
    // FActionToExecute is empty, which happens while events are processed, so AStates must be the
    // live object and not a copy.
    AHandler.StopTimer();
    while (!AStates.FActionToExecute.empty())
        ALoop.ProcessEvents(kShutdownStepMs);
}

bool SaveCurrentProfile(actions::TOpActionList& AActions,
                        const actions::TProfileEnvironment& AEnvironment) {
    // A profile read from a file is saved back into that file (a sample only
    // into the user's profiles).
    if (SavesInPlace(AActions, AEnvironment.Folders)) {
        // A copy rather than a reference into AActions, so the target stays the same whatever
        // saving does to the list.
        const std::filesystem::path file = AActions.FProfileFile;
        return SaveProfileTo(AActions, file, AEnvironment);
    }
    actions::TProfileLoadInfo profile;
    profile.ProfileType = actions::TProfileType::proUser;
    profile.Category =
        AActions.FProfileCategory.empty() ? String(kGeneralCategory) : AActions.FProfileCategory;
    profile.Name = AActions.FProfileName;
    return AActions.SaveList(profile, AEnvironment);
}

std::filesystem::path HelpFilePath(const std::filesystem::path& AProgramFolder,
                                   rtl::TLanguageType /*ALanguage*/) {
    // From /opt/app/bin this leads to /opt/app/share/doc/morvane/README.md. A trailing slash on
    // the folder would make parent_path() strip only the slash. The language has no influence.
    return AProgramFolder.parent_path() / "share" / "doc" / "morvane" / "README.md";
}

// An empty result means success; otherwise the text to show, naming the path. The desktop is asked
// only if the file exists, and 0 is its success value.
std::optional<String> OpenHelp(const std::filesystem::path& AHelpFile,
                               const TTranslation& ATranslation) {
    std::error_code error;
    if (std::filesystem::is_regular_file(AHelpFile, error) &&
        platform::OpenWithDesktop(AHelpFile) == 0)
        return std::nullopt;
    return ATranslation.Translate(kHelpNotShown, rtl::strings::PathToText(AHelpFile));
}

} // namespace morvane::app::forms
