#include "app/forms/WindowTexts.h"

#include "app/forms/AboutForm.h"
#include "app/forms/Commands.h"
#include "app/forms/MainForm.h"
#include "app/forms/OptionsForm.h"
#include "app/preview/PreviewWindow.h"

namespace morvane::app::forms {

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
    for (const TMainCommandInfo& command : MainCommands())
        texts.push_back(command.Caption);
    for (const StringView text : preview::PreviewWindowTexts())
        texts.push_back(text);
    return texts;
}

void RegisterWindowTexts(settings::TTranslation& ATranslation) {
    for (const StringView text : WindowTexts())
        ATranslation.Register(text);
}

} // namespace morvane::app::forms
