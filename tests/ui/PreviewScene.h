#pragma once
// The preview window in the running program, driven through the app
// objects as the file list and the action list windows drive it: files
// added and selected, replace actions added, the mode switched.

#include "app/actions/SerTypes.h"
#include "app/forms/MainForm.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"
#include "ui/WindowFixture.h"
#include "ui/preview/FormPreview.h"
#include "ui/shell/EditorAdapter.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QTest>

#include <filesystem>
#include <string>

namespace morvane::testing {

class TPreviewScene {
public:
    explicit TPreviewScene(TWindowedProgram& AProgram) : Program(AProgram) {}

    ui::preview::TFormPreview& Window() { return Program.Windows->Preview(); }
    ui::shell::TEditorAdapter& Original() { return Window().OriginalEditor(); }
    ui::shell::TEditorAdapter& Result() { return Window().PreviewEditor(); }
    app::data::TDataModule& Data() { return Program.Data; }

    /// Writes the file into AFolder and adds it to the source list; waits
    /// until the list holds it (Ok false when it never does).
    std::filesystem::path AddFile(const std::filesystem::path& AFolder, const std::string& AName,
                                  const std::string& AContent) {
        std::filesystem::create_directories(AFolder);
        const std::filesystem::path path = AFolder / AName;
        TTempFolder::WriteFile(path, AContent);
        const std::size_t before = Data().Sources().SourceList().size();
        const std::vector<rtl::strings::String> paths{rtl::strings::FromUtf8(path.string())};
        Data().SourceList().Planner().BookAddItems(paths);
        Ok =
            QTest::qWaitFor([&] { return Data().Sources().SourceList().size() > before; }, 10000) &&
            Ok;
        return path;
    }

    /// Selects the file as the file list does.
    void Select(const std::filesystem::path& APath) {
        Data().Sources().SelPath = rtl::strings::FromUtf8(APath.string());
        Data().Messenger.InformReceivers(app::jobs::msgFileSelectionChanged);
    }

    /// Appends the action "replace every AFrom by ATo" (case-sensitive) and
    /// announces the change of the list; the action becomes the selected one.
    app::actions::TSerInfo& AddReplace(rtl::strings::StringView AFrom,
                                       rtl::strings::StringView ATo) {
        app::actions::TSerInfo& action =
            Data().ActionList.AddAction(app::actions::TOperationType::otTextReplace);
        auto& left = static_cast<app::actions::TTextOcsData&>(*action.FFrameLeft);
        left.Text = rtl::strings::String(AFrom);
        left.IgnoreCase = false;
        left.OcrType = rtl::strings::TOccurrenceType::octAll;
        static_cast<app::actions::TTextOcsData&>(*action.FFrameRight).Text =
            rtl::strings::String(ATo);
        Data().Messenger.InformReceivers(app::jobs::msgActionListChanged);
        return action;
    }

    /// Free-text mode, by the batch switch of the files page.
    void SwitchToFreeText() { Program.Find<QCheckBox>("chkBatchMode")->setChecked(false); }

    /// Waits until the result view contains AText.
    bool WaitForResultWith(rtl::strings::StringView AText) {
        return Ok = QTest::qWaitFor(
                        [&] { return Result().Text().find(AText) != rtl::strings::String::npos; },
                        10000) &&
                    Ok;
    }

    /// Waits until the source view shows AText and the result view AResult.
    bool WaitForTexts(rtl::strings::StringView AText, rtl::strings::StringView AResult) {
        return Ok = QTest::qWaitFor(
                   [&] { return Original().Text() == AText && Result().Text() == AResult; }, 10000);
    }

    TWindowedProgram& Program;
    /// Every wait so far ended with what it waited for.
    bool Ok = true;
};

} // namespace morvane::testing
