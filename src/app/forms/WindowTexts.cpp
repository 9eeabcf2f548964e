/*
 * Gathers the German texts of the windows into one list and registers each entry with the
 * translation table. Some captions are named here directly; the rest come from the text functions
 * of the single windows and from the command table. A text added to one of those sources is picked
 * up without a change here, while a new caption outside them must be added by hand. Nothing is
 * translated in the process.
 */
#include "app/forms/WindowTexts.h"

#include "app/forms/AboutForm.h"
#include "app/forms/ActionListForm.h"
#include "app/forms/ActionSettingsForm.h"
#include "app/forms/AddSourcesForm.h"
#include "app/forms/Commands.h"
#include "app/forms/FileFilterForm.h"
#include "app/forms/FileListForm.h"
#include "app/forms/MainForm.h"
#include "app/forms/MessageBoxTexts.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/OutputForm.h"
#include "app/forms/ProblemFilesForm.h"
#include "app/forms/RestoreForm.h"
#include "app/preview/PreviewWindow.h"

namespace morvane::app::forms {

// Repeats are kept: "Schließen" comes from both ProblemFilesTexts and RestoreFormTexts, so it is
// in the list and registered more than once. The views own no characters, so what they point to
// must outlive the list.
std::vector<StringView> WindowTexts() {
    std::vector<StringView> texts{
        kMenuFile, kMenuExtras, kMenuHelp, kHeader, kFilesPage, kActionsPage, kPreviewPage,
        kBatchMode, kChanged, kFiles, kFiltered, kCurrentProfile, preview::kSelPreviewStatus,
        preview::kFullPreviewStatus, kCancelOperation, kCancelPreview, kUnsavedChangesQuestion,
        kPageNotYetAvailable, kDropFilesHint,
        // options
        kOptionsTitle, kOptLanguage, kOptCheckForUpdates, kOptLimitBackups, kOptMaxBackups,
        kOptConfirmBackupDeletion, kOptConfirmClearActionList, kOptDefaultTextEditor,
        kOptExcludeFolders, kOptExcludeFiles, kOptAmbiguousEncoding, kOptAnsi, kOptStartWithTab,
        kOptFilesTab, kOptActionsTab, kOptSecondaryProfilePath, kOptActionInfoTextVisible,
        kOptActionInfoTextCaptionVisible, kOptYorvEvaluatorPath, kOptGroupGeneral, kOptGroupBackups,
        kOptGroupExclusions, kOptGroupPaths, kCancel,
        // about
        kAboutTitle, kAboutDescription, kAboutClose};
    texts.push_back(kMoreCommands);
    for (const TMainCommandInfo& command : MainCommands())
        texts.push_back(command.Caption);
    for (const StringView text : FileListTexts())
        texts.push_back(text);
    // adding sources, the file filter, the invalid files
    for (const auto& more : {AddSourcesTexts(), FileFilterTexts(), ProblemFilesTexts()})
        texts.insert(texts.end(), more.begin(), more.end());
    // the action settings panel and its editors
    for (const StringView text : ActionSettingsTexts())
        texts.push_back(text);
    for (const StringView text : ActionListTexts())
        texts.push_back(text);
    // output and restore
    for (const auto& more : {OutputFormTexts(), RestoreFormTexts()})
        texts.insert(texts.end(), more.begin(), more.end());
    for (const StringView text : preview::PreviewWindowTexts())
        texts.push_back(text);
    // the answers of the message boxes
    texts.push_back(kAnswerYes);
    texts.push_back(kAnswerNo);
    return texts;
}

void RegisterWindowTexts(settings::TTranslation& ATranslation) {
    // Registers in list order, one call for each entry, repeats included.
    for (const StringView text : WindowTexts())
        ATranslation.Register(text);
}

} // namespace morvane::app::forms
