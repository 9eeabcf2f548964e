/*
 * Carries the options between the settings object and the flat copy of values that the dialog
 * edits. One function fills the copy, the other writes it back into the shared data module, saves,
 * and then tells the rest of the program. Nothing in the options changes until the copy is
 * applied. Both directions list the fields by hand, so a new option needs a line in each: left out
 * of the filling alone, its default would overwrite the stored setting on applying.
 */
#include "app/forms/OptionsForm.h"

#include <algorithm>

namespace morvane::app::forms {

StringView LanguageName(TLanguageType ALanguage) {
    switch (ALanguage) {
    case TLanguageType::lngDe:
        return u"Deutsch";
    case TLanguageType::lngEn:
        return u"English";
    }
    // Reached only by a value outside the listed languages; it gets an empty name.
    return {};
}

TOptionsFormValues OptionsFormValuesOf(const settings::TOptions& AOptions) {
    TOptionsFormValues values;
    // The effective language, which ApplyOptionsForm writes back as the chosen one, so confirming
    // the dialog without touching the language still fixes it.
    values.Language = AOptions.EffectiveLanguage();
    values.CheckForUpdates = AOptions.CheckForUpdates;
    values.LimitBackups = AOptions.LimitBackups;
    values.MaxBackups = AOptions.MaxBackups;
    values.ConfirmBackupDeletion = AOptions.ConfirmBackupDeletion;
    values.ConfirmClearActionList = AOptions.ConfirmClearActionList;
    values.DefaultTextEditor = AOptions.DefaultTextEditor;
    values.ExcludeFolders = AOptions.ActiveExclusions.Contains(sources::TExclusion::xclFolders);
    values.ExcludeFiles = AOptions.ActiveExclusions.Contains(sources::TExclusion::xclFiles);
    values.ExcludedFolderMasks = AOptions.GetExcludedFolderMasks();
    values.ExcludedFileMasks = AOptions.GetExcludedFileMasks();
    values.AnsiAsUtf8 = AOptions.AnsiAsUtf8;
    values.StartWithFilesTab = AOptions.StartWithFilesTab;
    values.SecondaryProfilePath = AOptions.SecondaryProfilePath;
    values.ActionInfoTextVisible = AOptions.ActionInfoTextVisible;
    values.ActionInfoTextCaptionVisible = AOptions.ActionInfoTextCaptionVisible;
    values.YorvEvaluatorPath = AOptions.YorvEvaluatorPath;
    values.MaxFileSizeMB = AOptions.MaxFileSizeMB;
    return values;
}

TOptionsApplyResult ApplyOptionsForm(const TOptionsFormValues& AValues, data::TDataModule& AData) {
    settings::TOptions& options = AData.Options;
    TOptionsApplyResult result;
    // Compared with the translation in use, and before SetLanguage further down, after which the
    // change could no longer be seen.
    result.LanguageChanged = AData.Translation.GetLanguage() != AValues.Language;
    options.LanguageType = AValues.Language;
    options.LanguageChosen = true;
    options.CheckForUpdates = AValues.CheckForUpdates;
    options.LimitBackups = AValues.LimitBackups;
    // Out-of-range input is pulled to the nearest limit, not refused: 0 becomes 1, 12000 becomes
    // 9999.
    options.MaxBackups = std::clamp(AValues.MaxBackups, kMinBackups, kMaxBackups);
    options.ConfirmBackupDeletion = AValues.ConfirmBackupDeletion;
    options.ConfirmClearActionList = AValues.ConfirmClearActionList;
    options.DefaultTextEditor = AValues.DefaultTextEditor;
    // Starts from an empty set, so that an unticked box takes its exclusion away.
    sources::TActiveExclusions exclusions;
    if (AValues.ExcludeFolders)
        exclusions.Include(sources::TExclusion::xclFolders);
    if (AValues.ExcludeFiles)
        exclusions.Include(sources::TExclusion::xclFiles);
    options.ActiveExclusions = exclusions;
    options.SetExcludedFolderMasks(AValues.ExcludedFolderMasks);
    options.SetExcludedFileMasks(AValues.ExcludedFileMasks);
    options.AnsiAsUtf8 = AValues.AnsiAsUtf8;
    options.StartWithFilesTab = AValues.StartWithFilesTab;
    options.SecondaryProfilePath = AValues.SecondaryProfilePath;
    options.ActionInfoTextVisible = AValues.ActionInfoTextVisible;
    options.ActionInfoTextCaptionVisible = AValues.ActionInfoTextCaptionVisible;
    options.YorvEvaluatorPath = AValues.YorvEvaluatorPath;
    options.MaxFileSizeMB =
        std::clamp(AValues.MaxFileSizeMB, settings::kMinMaxFileSizeMB, settings::kMaxMaxFileSizeMB);
    // Comes after the flags and both mask texts are set, so the rebuilt filter does not lag behind
    // the dialog.
    options.UpdateExclusionFilter();

    result.Saved = options.Save();
    if (!result.Saved)
        result.Error = settings::TOptions::SaveFailureMessage(false);

    // Switched before the notices go out, so that a receiver fetching its texts in response gets
    // the new language.
    AData.Translation.SetLanguage(AValues.Language);
    if (result.LanguageChanged)
        AData.Messenger.InformReceivers(jobs::msgLanguageApplied);
    AData.Messenger.InformReceivers(jobs::msgOptionsLoadedOrSaved);
    AData.Messenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    AData.OptionsChanged();
    AData.States.FUpdateList.MarkAsPlanned();
    AData.States.FCheckFileParameters.MarkAsPlanned();
    return result;
}

} // namespace morvane::app::forms
