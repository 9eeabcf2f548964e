/*
 * Follows the values of the options dialog into the program's options, onto disk and back.
 * ApplyOptionsForm takes them over, saves them and sends messages, while OptionsFormValuesOf reads
 * them out of the options again for comparison. Saving is proven by a second data module started
 * on the same folder. A save that fails must return an error, yet leave the new options in effect.
 */
#include "app/forms/OptionsForm.h"

#include "rtl/strings/Encodings.h"
#include "support/DataModuleFixture.h"
#include "support/ScopedMaxFileSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace morvane::app::forms {
namespace {

using testing::TTempFolder;

// Keeps the message numbers in order of arrival, because the tests compare the whole sequence and
// not just its contents.
class TRecordedMessages final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

// The values for the round trip. A field added to the dialog belongs here too, with a value other
// than its default, or its loss on saving would go unnoticed.
TOptionsFormValues Changed() {
    TOptionsFormValues values;
    values.Language = rtl::TLanguageType::lngEn;
    values.CheckForUpdates = true;
    values.LimitBackups = true;
    values.MaxBackups = 7;
    values.ConfirmBackupDeletion = false;
    values.ConfirmClearActionList = false;
    values.DefaultTextEditor = u"/usr/bin/kate";
    values.ExcludeFolders = true;
    values.ExcludedFolderMasks = u".git\nbuild";
    values.ExcludedFileMasks = u"*.bak";
    values.AnsiAsUtf8 = false;
    values.StartWithFilesTab = true;
    values.SecondaryProfilePath = u"/srv/profiles";
    values.ActionInfoTextVisible = false;
    values.ActionInfoTextCaptionVisible = false;
    values.YorvEvaluatorPath = u"/opt/yorv";
    values.MaxFileSizeMB = 400;
    return values;
}

TEST(OptionsForm, TakenOverValuesAreSavedAndComeBackOnTheNextStart) {
    TTempFolder folder;
    // The size limit is read through a free function and not through a data module, so a change to
    // it reaches beyond a single run. Declared ahead of both runs, this guard is destroyed after
    // them.
    const testing::TScopedMaxFileSize defaultAfterwards(rtl::strings::kMaxFileSize);
    const TOptionsFormValues values = Changed();
    {
        // The block ends the first run before the next one starts, so the options can reach the
        // second data module only through the folder.
        testing::TDataModuleRun run(folder);
        run.Data.LoadSettings();
        EXPECT_EQ(OptionsFormValuesOf(run.Data.Options), TOptionsFormValues{}) << "the defaults";
        const TOptionsApplyResult result = ApplyOptionsForm(values, run.Data);
        EXPECT_TRUE(result.Saved);
        EXPECT_FALSE(result.Error);
        // In effect at once: the code page of ambiguous files and the masks.
        EXPECT_EQ(run.Data.Variables.RunSettings().DefaultCodePage,
                  run.Data.Options.GetDefaultCodePage());
        EXPECT_NE(run.Data.Options.GetDefaultCodePage(), 65001u);
        // The dialog counts in megabytes and the limit in bytes: 400 * 1,048,576 = 419,430,400.
        EXPECT_EQ(rtl::strings::MaxFileSize(), 400 * 1'048'576LL) << "the size limit of the check";
        // Applying the options only marks the file list and the file check as due; the jobs
        // themselves have not run yet.
        EXPECT_TRUE(run.Data.States.FUpdateList.GetNeedsUpdate());
        EXPECT_TRUE(run.Data.States.FCheckFileParameters.GetNeedsUpdate());
    }
    testing::TDataModuleRun next(folder);
    next.Data.LoadSettings();
    EXPECT_EQ(OptionsFormValuesOf(next.Data.Options), values);
    EXPECT_EQ(next.Data.Translation.GetLanguage(), rtl::TLanguageType::lngEn);
    EXPECT_EQ(rtl::strings::MaxFileSize(), 400 * 1'048'576LL) << "loaded with the options";
}

TEST(OptionsForm, OnlyAChangedLanguageIsAnnouncedAndEverySaveIsReported) {
    TTempFolder folder;
    testing::TDataModuleRun run(folder);
    run.Data.LoadSettings();
    TRecordedMessages messages;
    run.Data.Messenger.AddReceiver(messages);
    // Starts from the options in effect, so the language is the only difference in the first call.
    TOptionsFormValues values = OptionsFormValuesOf(run.Data.Options);
    values.Language = rtl::TLanguageType::lngEn;
    EXPECT_TRUE(ApplyOptionsForm(values, run.Data).LanguageChanged);
    EXPECT_EQ(run.Data.Translation.Translate(u"Optionen"), u"Options");
    // The language is applied before the save is reported, and the closing message comes last. An
    // additional message would fail the comparison as well.
    EXPECT_EQ(messages.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgLanguageApplied,
                                                               jobs::msgOptionsLoadedOrSaved,
                                                               jobs::msgOptionsOrOutputClosed}));
    messages.Numbers.clear();
    // The language is still English in these values, but by now that is the current one, so its
    // message is left out while the other two are sent again.
    values.CheckForUpdates = true;
    EXPECT_FALSE(ApplyOptionsForm(values, run.Data).LanguageChanged);
    EXPECT_EQ(messages.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgOptionsLoadedOrSaved,
                                                               jobs::msgOptionsOrOutputClosed}));
    run.Data.Messenger.RemoveReceiver(messages);
}

TEST(OptionsForm, AFailedSaveGivesTheErrorBoxAndKeepsTheOptionsInEffect) {
    TTempFolder folder;
    folder.Write("data", "a file where the data folder should be");
    // Started after the file has taken the name "data", so the folder for the settings cannot be
    // created and the save has to fail.
    testing::TDataModuleRun run(folder);
    TOptionsFormValues values;
    values.MaxBackups = 100000; // beyond what the dialog accepts
    values.ConfirmClearActionList = false;
    const TOptionsApplyResult result = ApplyOptionsForm(values, run.Data);
    EXPECT_FALSE(result.Saved);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(*result.Error, settings::kOptionsSaveError);
    // The values are taken over before the save and not rolled back when it fails. The excessive
    // 100000 backups are cut to kMaxBackups on the way.
    EXPECT_FALSE(run.Data.Options.ConfirmClearActionList);
    EXPECT_EQ(run.Data.Options.MaxBackups, kMaxBackups);
}

} // namespace
} // namespace morvane::app::forms
