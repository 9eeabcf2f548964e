// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "app/output/FreeTextSave.h"
#include "ui/PreviewScene.h"
#include "ui/UiTests.h"
#include "ui/preview/FormPreview.h"
#include "ui/preview/FrameFindText.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace morvane::ui::preview {

using rtl::strings::String;
using testing::TModalAnswerer;
using testing::TPreviewScene;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// Expects 0xRRGGBB: 0x102030 gives red 16, green 32, blue 48. Red is shifted down without a mask,
// so a value with bits above the lowest 24 would give a red over 255, which QColor does not
// accept.
QColor Rgb(std::uint32_t ARgb) {
    return QColor(static_cast<int>(ARgb >> 16), static_cast<int>((ARgb >> 8) & 0xFF),
                  static_cast<int>(ARgb & 0xFF));
}

} // namespace

// Drives the preview window through its widgets, actions and messages. Each private slot is a
// separate Qt Test function that builds its own temporary folder and program, and mostly a scene
// on top of them. The declaration order matters: locals are destroyed in reverse, so the scene
// goes before the program it refers to, and the program before the folder it was given.
class FormPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // Replacing one line by two gives the sides different line numbers below the change, so the
    // marks, the headers and the switch to another language can be checked on each side
    // separately.
    void aSelectedFileShowsItsChangesMarkedOnBothSides() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        const auto file = scene.AddFile(folder / "files", "a.txt", "one\ntwo\nthree\nfour\n");
        QVERIFY(scene.Ok);
        scene.AddReplace(u"two", u"2\n2b");
        scene.Select(file);
        program.Main().show();
        QVERIFY(scene.WaitForTexts(u"one\ntwo\nthree\nfour\n", u"one\n2\n2b\nthree\nfour\n"));
        const QColor changed = Rgb(app::preview::colours::kChangedLine);
        const QColor surrounding = Rgb(app::preview::colours::kSurroundingLine);
        QCOMPARE(scene.Original().LineBackground(0), surrounding);
        QCOMPARE(scene.Original().LineBackground(1), changed);
        QCOMPARE(scene.Original().LineBackground(2), surrounding);
        QVERIFY(!scene.Original().LineBackground(3));
        QCOMPARE(scene.Result().LineBackground(0), surrounding);
        QCOMPARE(scene.Result().LineBackground(1), changed);
        QCOMPARE(scene.Result().LineBackground(2), changed);
        QCOMPARE(scene.Result().LineBackground(3), surrounding);
        QVERIFY(!scene.Result().LineBackground(4));
        QCOMPARE(program.Find<QLabel>("lblOriginal")->text(), QString("Original (4 Zeilen)"));
        // The figure in brackets is the difference between the sides, 5 - 4 = +1. The line break
        // at the end of the text does not count as opening another line here: four breaks are
        // shown as 4 lines.
        QCOMPARE(program.Find<QLabel>("lblPreview")->text(), QString("Vorschau (5 Zeilen) [ +1 ]"));
        auto* fileLabel = program.Find<QLabel>("lblFileName");
        QVERIFY(fileLabel->isVisible());
        QCOMPARE(fileLabel->text(), QString("Angezeigte Datei: a.txt"));
        QTRY_VERIFY(scene.Original().ReadOnly()); // batch mode once the mode is announced
        QVERIFY(scene.Result().ReadOnly());

        // Another language: the headers and the label keep their figures.
        program.Data.Translation.SetLanguage(rtl::TLanguageType::lngEn);
        // Setting the language is followed by this message to the windows. The labels are compared
        // straight afterwards without waiting, so the receivers have to update them before the
        // call returns.
        program.Data.Messenger.InformReceivers(app::jobs::msgLanguageApplied);
        QCOMPARE(program.Find<QLabel>("lblOriginal")->text(), QString("Original (4 lines)"));
        QCOMPARE(program.Find<QLabel>("lblPreview")->text(), QString("Preview (5 lines) [ +1 ]"));
        QCOMPARE(fileLabel->text(), QString("Shown file: a.txt"));
    }

    void anUncheckedFileShowsItsTextWithoutMarks() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        const auto file = scene.AddFile(folder / "files", "a.txt", "one\ntwo\n");
        QVERIFY(scene.Ok);
        scene.AddReplace(u"two", u"2");
        scene.Select(file);
        program.Main().show();
        QVERIFY(scene.WaitForTexts(u"one\ntwo\n", u"one\n2\n"));
        // Makes sure that a mark was there, so that its absence further down shows it was removed.
        QVERIFY(scene.Original().LineBackground(1).has_value());

        // The flag is changed directly in the data, past the file list's widgets, so the message
        // after it has to announce the change.
        scene.Data().Sources().GetSelectedItemInfo()->Checked = false;
        scene.Data().Messenger.InformReceivers(app::jobs::msgActionListChanged);
        // The source text stays readable while the result view carries a notice in place of a
        // result. The replacement of "two" must not appear.
        QVERIFY(scene.WaitForTexts(u"one\ntwo\n", app::preview::kNoPreviewOfUncheckedFile));
        // Three lines cover the whole source view: "one", "two" and the empty line after the last
        // break.
        for (int line = 0; line < 3; ++line) {
            QVERIFY(!scene.Original().LineBackground(line));
            QVERIFY(!scene.Result().LineBackground(line));
        }
    }

    /// A first change at line 0 starts both views at their top (the line
    /// before it would be -1); one further down starts the source a line
    /// before it and the result at the mapped line.
    void theViewsJumpToTheFirstChange() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        std::string top = "first\n";
        std::string deep;
        for (int i = 0; i < 200; ++i) {
            top += "line " + std::to_string(i) + "\n";
            deep += (i == 120 ? "change me\n" : "line " + std::to_string(i) + "\n");
        }
        const auto topFile = scene.AddFile(folder / "files", "top.txt", top);
        const auto deepFile = scene.AddFile(folder / "files", "deep.txt", deep);
        QVERIFY(scene.Ok);
        // Both replacements apply to both files, but each search text occurs in only one of them,
        // so each file has exactly one change.
        scene.AddReplace(u"first", u"1\n2\n3");
        scene.AddReplace(u"change me", u"changed");
        program.Main().show();

        scene.Select(deepFile);
        QVERIFY(scene.WaitForResultWith(u"changed"));
        // One line before the change is 120 - 1 = 119. Nothing above it was added or removed, so
        // the mapped line in the result is 119 as well.
        QCOMPARE(scene.Original().FirstVisibleLine(), 119);
        QCOMPARE(scene.Result().FirstVisibleLine(), 119);

        scene.Select(topFile);
        QVERIFY(scene.WaitForResultWith(u"1\n2\n3"));
        QCOMPARE(scene.Original().FirstVisibleLine(), 0);
        QCOMPARE(scene.Result().FirstVisibleLine(), 0);
    }

    /// The source lost ten lines (10 to 19) at the top: a source line below
    /// them maps ten lines up, and a result line maps back ten lines down.
    /// The view that follows never moves the one that leads.
    void scrollingOneViewScrollsTheOtherToTheMappedLineAndNeverBack() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += (i >= 10 && i < 20 ? "drop\n" : "keep " + std::to_string(i) + "\n");
        const auto file = scene.AddFile(folder / "files", "a.txt", text);
        QVERIFY(scene.Ok);
        // The line break belongs to the search text, so the whole line disappears. Without it the
        // lines would stay behind empty, both sides would have equally many lines and the mapping
        // would have nothing to shift.
        scene.AddReplace(u"drop\n", u"");
        scene.Data().Settings.JumpToFirstChange = false;
        scene.Data().Messenger.InformReceivers(app::jobs::msgJumpToFirstChangeToggled);
        scene.Select(file);
        program.Main().show();
        // The last line of the text has to be there before any scrolling, since a view cannot
        // scroll to lines it has not received yet.
        QVERIFY(scene.WaitForResultWith(u"keep 299"));

        scene.Original().SetFirstVisibleLine(150);
        // Ten lines are missing above: 150 - 10 = 140. The leading view is checked as well,
        // because a follower that reported its own scrolling back could shift it.
        QCOMPARE(scene.Result().FirstVisibleLine(), 140);
        QCOMPARE(scene.Original().FirstVisibleLine(), 150);

        scene.Result().SetFirstVisibleLine(50);
        // The opposite direction adds the lost lines again: 50 + 10 = 60.
        QCOMPARE(scene.Original().FirstVisibleLine(), 60);
        QCOMPARE(scene.Result().FirstVisibleLine(), 50);

        // A line inside the dropped block maps as if the block were gone
        // (15 - 10), and result line 5 maps back to source line 5: the
        // source stays where the user put it all the same.
        scene.Original().SetFirstVisibleLine(15);
        // Kept for the last check, where the result has to remain at this very line.
        const int follower = scene.Result().FirstVisibleLine();
        QCOMPARE(follower, 5);
        QCOMPARE(scene.Original().FirstVisibleLine(), 15);

        // Switched off, neither view follows.
        scene.Data().Settings.VSyncScrolling = false;
        scene.Data().Messenger.InformReceivers(app::jobs::msgSyncScrollingToggled);
        // If the views were still coupled, this would take the result to 200 - 10 = 190.
        scene.Original().SetFirstVisibleLine(200);
        QCOMPARE(scene.Result().FirstVisibleLine(), follower);
    }

    // The setting governs scrolling by hand only. A match the find bar goes to in the result still
    // brings the source to the corresponding line, so that the two texts can be compared there.
    void aMatchFoundInTheResultMovesTheSourceAlsoWithScrollingInStepOff() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += (i < 10 ? "drop\n" : i == 250 ? "needle\n" : "keep\n");
        const auto file = scene.AddFile(folder / "files", "a.txt", text);
        QVERIFY(scene.Ok);
        scene.AddReplace(u"drop\n", u"");
        scene.Data().Settings.VSyncScrolling = false;
        scene.Data().Messenger.InformReceivers(app::jobs::msgSyncScrollingToggled);
        scene.Select(file);
        program.Main().show();
        QVERIFY(scene.WaitForResultWith(u"needle"));
        // Taken before the search, to prove later that the source really moved.
        const int sourceTop = scene.Original().FirstVisibleLine();

        program.Find<QAction>("actPreviewFind")->trigger();
        scene.Window().FindPreview().FindField()->setText("needle");
        // Compared without waiting: setting the field's text has to complete the search before it
        // returns.
        QCOMPARE(scene.Window().FindPreview().Finder().Ranges().size(), std::size_t(1));
        scene.Window().FindPreview().Finder().Restart();
        const int resultTop = scene.Result().FirstVisibleLine();
        QVERIFY(resultTop > 200); // the match (result line 240) was scrolled into view
        // All ten dropped lines are above the visible part, so the source's top line is the
        // result's plus 10, whatever height the views have.
        QCOMPARE(scene.Original().FirstVisibleLine(), resultTop + 10);
        QVERIFY(scene.Original().FirstVisibleLine() != sourceTop);
    }

    void bothFindBarsShowAndHideTogether() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        // A child widget counts as visible only when its window is shown, so without this the
        // checks for visible bars could not succeed.
        program.Main().show();
        auto& form = scene.Window();
        QVERIFY(!form.FindOriginal().isVisible() && !form.FindPreview().isVisible());
        program.Find<QAction>("actPreviewFind")->trigger();
        QVERIFY(form.FindOriginal().isVisible() && form.FindPreview().isVisible());
        // The two actions share one state: triggering either also checks or unchecks the other, so
        // the next trigger of either one closes both bars.
        QVERIFY(program.Find<QAction>("actOriginalFind")->isChecked());
        QVERIFY(form.FindOriginal().Finder().Active() && form.FindPreview().Finder().Active());
        // Focus goes to the bar whose action was triggered. It arrives through the event loop,
        // hence the repeated check.
        QTRY_VERIFY(form.FindPreview().FindField()->hasFocus());
        program.Find<QAction>("actOriginalFind")->trigger();
        QVERIFY(!form.FindOriginal().isVisible() && !form.FindPreview().isVisible());
        QVERIFY(!program.Find<QAction>("actPreviewFind")->isChecked());
        // Hiding a bar also has to deactivate its finder, not just remove it from sight.
        QVERIFY(!form.FindOriginal().Finder().Active() && !form.FindPreview().Finder().Active());
    }

    /// After a new preview of the same file an active bar searches again:
    /// the new count, index 0, no match selected.
    void anActiveFindBarSearchesAgainAfterANewPreview() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        const auto file = scene.AddFile(folder / "files", "a.txt", "ab ab ab\n");
        QVERIFY(scene.Ok);
        // The reference is kept because the action's data is altered in place further down.
        app::actions::TSerInfo& action = scene.AddReplace(u"ab", u"xy");
        scene.Select(file);
        program.Main().show();
        QVERIFY(scene.WaitForResultWith(u"xy xy xy"));
        program.Find<QAction>("actPreviewFind")->trigger();
        auto& bar = scene.Window().FindPreview();
        bar.FindField()->setText("xy");
        // Moves from the first match to the second. CurIndex counts from 0 and the label from 1,
        // so index 1 reads "2 von 3".
        bar.Finder().Next();
        QCOMPARE(bar.Finder().CurIndex(), 1);
        auto* count = bar.findChild<QLabel*>("FrameFindTextPreviewCount");
        QCOMPARE(count->text(), QString("2 von 3"));

        // Only the first "ab" is replaced from now on.
        static_cast<app::actions::TTextOcsData&>(*action.FFrameLeft).OcrType =
            rtl::strings::TOccurrenceType::octIndexFromStart;
        // The action was altered directly in its data, so this message is what asks for the new
        // preview.
        scene.Data().Messenger.InformReceivers(app::jobs::msgActionListChanged);
        QVERIFY(scene.WaitForResultWith(u"xy ab ab"));
        // One "xy" is left of three. The index falls back from 1 to 0, which an index kept from
        // the old search would not do, and the label shows 0 as 1. It is polled, as it may be
        // updated after the text has arrived.
        QTRY_COMPARE(count->text(), QString("1 von 1"));
        QCOMPARE(bar.Finder().CurIndex(), 0);
        const auto selection = scene.Result().Selection();
        // Equal ends mean an empty selection: the bar counts the matches without selecting one for
        // the user.
        QCOMPARE(selection.End, selection.Start);
    }

    /// A burst of keystrokes is one edit notice, so one preview; the
    /// source view keeps its caret because its text is the free text.
    void typingFreeTextPlansOnePreviewAndKeepsTheCaret() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        scene.AddReplace(u"colour", u"color");
        scene.SwitchToFreeText();
        program.Main().show();
        QTRY_VERIFY(!scene.Original().ReadOnly());
        // Lets the work started by the setup run out before the two counts are taken. A preview
        // still pending at that point would otherwise be added to those caused by typing.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 2);
        const int before = program.Messages.CountOf(app::jobs::msgActionListChanged);
        const int updatesBefore = program.Messages.CountOf(app::jobs::msgPreviewTextChanged);
        scene.Original().Widget()->setFocus();
        QTest::keyClicks(scene.Original().Widget(), "one colour");
        QVERIFY(scene.WaitForTexts(u"one colour", u"one color"));
        // "one colour" is ten keystrokes, yet the count rises by 1, not by 10.
        QCOMPARE(program.Messages.CountOf(app::jobs::msgActionListChanged), before + 1);
        // Waits for idle again, so that a surplus second preview would have time to arrive and
        // spoil the count below.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 2);
        QCOMPARE(program.Messages.CountOf(app::jobs::msgPreviewTextChanged), updatesBefore + 1);
        // Ten characters were typed, so the caret stands at 10. Writing the text back into the
        // source view could have moved it.
        QCOMPARE(scene.Original().Selection().Start, std::int64_t(10));
        QCOMPARE(scene.Original().Selection().End, std::int64_t(10));
        QCOMPARE(program.Data.Processing.FSourceInfo.PreviewText, String(u"one color"));
    }

    // Together with the next test this fixes the limit from both sides: 5001 lines are refused as
    // a whole, not cut to length, while 5000 are kept.
    void pastingMoreThan5000LinesShowsTheMessageAndEmptiesBothViews() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        scene.SwitchToFreeText();
        program.Main().show();
        QTRY_VERIFY(!scene.Original().ReadOnly());
        // Fills both views first, so that finding them empty at the end shows they were cleared.
        QTest::keyClicks(scene.Original().Widget(), "short");
        QVERIFY(scene.WaitForTexts(u"short", u"short"));

        QString message;
        // Has to exist before the paste is triggered, as it is what answers the modal message box.
        // The box's text is copied before accept() closes it.
        TModalAnswerer answerer([&](QWidget* ADialog) {
            if (auto* box = qobject_cast<QMessageBox*>(ADialog)) {
                message = box->text();
                box->accept();
            }
        });
        // The empty line after the last of the 5000 breaks counts towards the limit and makes it
        // 5001.
        QApplication::clipboard()->setText(QString("line\n").repeated(5000)); // 5001 lines
        auto* paste = program.Find<QAction>("actOriginalPaste");
        // Triggering a disabled action does nothing, so this tells a disabled action apart from a
        // missing message.
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QTRY_COMPARE(answerer.Count, 1);
        QCOMPARE(message, shell::Tr(app::preview::kFreeTextLimit));
        QVERIFY(scene.WaitForTexts(u"", u""));
        // The stored source text has to be emptied along with the view, or the refused text could
        // still be processed.
        QVERIFY(program.Data.Processing.FSourceInfo.OriginalText.empty());
    }

    void exactly5000LinesOfFreeTextAreKept() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        scene.SwitchToFreeText();
        program.Main().show();
        QTRY_VERIFY(!scene.Original().ReadOnly());
        // No dialog is expected. Should one open all the same, it is closed and counted, so the
        // test fails at the count instead of hanging.
        TModalAnswerer answerer([](QWidget* ADialog) { static_cast<QDialog*>(ADialog)->reject(); });
        // 4999 line breaks and a last line without one make exactly 5000 lines.
        const QString text = QString("line\n").repeated(4999) + "end"; // 5000 lines
        QApplication::clipboard()->setText(text);
        program.Find<QAction>("actOriginalPaste")->trigger();
        // The action list is empty, so the result equals the source.
        QVERIFY(scene.WaitForTexts(shell::FromQString(text), shell::FromQString(text)));
        QCOMPARE(answerer.Count, 0);
    }

    /// Debug mode with the second of three actions selected: the text after
    /// two actions; the status bar says so, and saving is refused.
    void debugModeStopsAtTheSelectedActionAndRefusesToSave() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        const auto file = scene.AddFile(folder / "files", "a.txt", "one two three\n");
        QVERIFY(scene.Ok);
        scene.AddReplace(u"one", u"1");
        app::actions::TSerInfo& second = scene.AddReplace(u"two", u"2");
        scene.AddReplace(u"three", u"3");
        // Outside debug mode the selection has no influence on the preview: all three replacements
        // show up in the first result.
        program.Data.ActionList.SelectAction(&second);
        scene.Select(file);
        program.Main().show();
        QVERIFY(scene.WaitForResultWith(u"1 2 3"));
        auto* status = program.Find<QLabel>("lblStatus");
        QVERIFY(!status->text().contains(shell::Tr(app::preview::kDebugModeOn)));

        // The selected action is still carried out and those after it are not, so "three" stays as
        // it is.
        program.Find<QCheckBox>("chkDebugMode")->setChecked(true);
        QVERIFY(scene.WaitForResultWith(u"1 2 three"));
        QTRY_VERIFY(status->text().contains(shell::Tr(app::preview::kDebugModeOn)));

        // Another action selected moves the break point.
        program.Data.ActionList.SelectAction(program.Data.ActionList.FSerList.FList.front().get());
        // Selecting the action in the list is followed by this message, which makes the preview
        // stop at the new place. With the first action selected only "one" is replaced.
        program.Data.Messenger.InformReceivers(app::jobs::msgSelectedActionChanged);
        QVERIFY(scene.WaitForResultWith(u"1 two three"));
        program.Data.ActionList.SelectAction(&second);
        program.Data.Messenger.InformReceivers(app::jobs::msgSelectedActionChanged);
        QVERIFY(scene.WaitForResultWith(u"1 2 three"));

        QString message;
        TModalAnswerer answerer([&](QWidget* ADialog) {
            if (auto* box = qobject_cast<QMessageBox*>(ADialog))
                message = box->text();
            // Accepts whatever dialog appears. If it is not a message box, the text stays empty
            // and the comparison below fails.
            static_cast<QDialog*>(ADialog)->accept();
        });
        program.Find<QAction>("cmdSave")->trigger();
        QTRY_COMPARE(answerer.Count, 1);
        QCOMPARE(message, shell::Tr(app::output::save_texts::kDebugModeRefusal));
        // The refusal has to come before the save is announced, so that nothing else starts
        // writing the half-processed text.
        QCOMPARE(program.Messages.CountOf(app::jobs::msgSaveChosen), 0);

        program.Find<QCheckBox>("chkDebugMode")->setChecked(false);
        QVERIFY(scene.WaitForResultWith(u"1 2 3"));
        program.Find<QAction>("cmdSave")->trigger();
        // With debug mode off the same command announces the save and asks nothing itself.
        QCOMPARE(program.Messages.CountOf(app::jobs::msgSaveChosen), 1); // the output window's turn
    }

    void savingFreeTextWritesTheResultInTheChosenEncoding() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        scene.AddReplace(u"colour", u"color");
        scene.SwitchToFreeText();
        program.Main().show();
        QTRY_VERIFY(!scene.Original().ReadOnly());
        QTest::keyClicks(scene.Original().Widget(), "colour");
        QVERIFY(scene.WaitForTexts(u"colour", u"color"));

        // Given without an extension on purpose: the file is expected as saved.txt, so saving has
        // to append ".txt".
        const auto target = folder / "saved";
        TModalAnswerer answerer([&](QWidget* ADialog) {
            // Dialogs other than the file dialog are left alone. The encoding box is looked up as
            // a child of that dialog, so encoding and file name are chosen in one step.
            auto* dialog = qobject_cast<QFileDialog*>(ADialog);
            if (!dialog)
                return;
            auto* encodings = dialog->findChild<QComboBox*>("cmbEncoding");
            // UTF-16 little endian, with its byte-order mark.
            encodings->setCurrentIndex(encodings->findText("Unicode - Unicode"));
            dialog->selectFile(QString::fromStdString(target.string()));
            // QFileDialog declares accept() protected, while it is public in QDialog. The cast
            // makes the call possible, and as the function is virtual the file dialog's own
            // version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        program.Find<QAction>("cmdSave")->trigger();
        QTRY_COMPARE(answerer.Count, 1);
        QTRY_VERIFY(std::filesystem::exists(folder / "saved.txt"));
        const std::string bytes = TTempFolder::Read(folder / "saved.txt");
        QCOMPARE(bytes.substr(0, 2), std::string("\xFF\xFE"));
        // Two bytes of byte-order mark and two for each of the five letters of "color" make 12. A
        // line break added at the end would show up here.
        QCOMPARE(bytes.size(), std::size_t(2 + 2 * 5));
    }

    // The connection works both ways: the box sets the preview's state at once, and a cancel from
    // elsewhere unchecks the box, so that it does not claim a preview that is off.
    void theFullPreviewCheckBoxSwitchesTheFullPreviewAndFollowsACancel() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        auto* box = program.Find<QCheckBox>("chkFullPreview");
        QVERIFY(box->isChecked());
        box->setChecked(false);
        QCOMPARE(program.Data.Preview->PreviewState(),
                 app::preview::TPreviewStateType::pstInactive);
        box->setChecked(true);
        QCOMPARE(program.Data.Preview->PreviewState(), app::preview::TPreviewStateType::pstActive);
        program.Data.Preview->CancelPreview(); // the status bar's command
        QVERIFY(!box->isChecked());
    }

    void theDescriptionIsShownAndEditedInItsDialog() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        // The text is put into the data directly; the message then makes the window read it, as
        // after loading a profile.
        program.Data.ActionList.FProfileInfoText = u"Old text";
        program.Data.Messenger.InformReceivers(app::jobs::msgProfileLoaded);
        auto* info = program.Find<QLabel>("lblInfoText");
        QCOMPARE(info->text(), QString("Old text"));
        QVERIFY(program.Find<QWidget>("pnlInfoText")->isVisible());

        TModalAnswerer answerer([](QWidget* ADialog) {
            // The dialog is recognised by its edit field. A failing QCOMPARE in here leaves only
            // the lambda, not the test function.
            auto* edit = ADialog->findChild<QPlainTextEdit*>("editDescription");
            if (!edit)
                return;
            QCOMPARE(edit->toPlainText(), QString("Old text"));
            edit->setPlainText("New text");
            static_cast<QDialog*>(ADialog)->accept();
        });
        // Cleared so that the flag found set at the end can only come from the edit.
        program.Data.ActionList.FChanged = false;
        program.Find<QPushButton>("btnEditInfoText")->click();
        QTRY_COMPARE(info->text(), QString("New text"));
        QCOMPARE(info->toolTip(), QString("New text"));
        QCOMPARE(program.Data.ActionList.FProfileInfoText, String(u"New text"));
        QVERIFY(program.Data.ActionList.FChanged);

        // The panel follows the setting even though the description is not empty.
        program.Data.Settings.InfoTextVisible = false;
        program.Data.Messenger.InformReceivers(app::jobs::msgDescriptionsToggled);
        QVERIFY(!program.Find<QWidget>("pnlInfoText")->isVisible());
    }

    void zoomStaysWithinItsLimits() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TPreviewScene scene(program);
        // Starts just below the upper limit, so four steps of even one point would reach 74. The
        // size has to stop at 72, in the setting as well as in both views.
        program.Data.Settings.EditorFontSize = 70;
        auto* zoomIn = program.Find<QAction>("actZoomIn");
        for (int i = 0; i < 4; ++i)
            zoomIn->trigger();
        QCOMPARE(program.Data.Settings.EditorFontSize, 72);
        QCOMPARE(scene.Original().FontSize(), 72);
        QCOMPARE(scene.Result().FontSize(), 72);
        // The same at the lower end: four steps down from 8 would reach 4 or less, and the size
        // stops at 6.
        program.Data.Settings.EditorFontSize = 8;
        auto* zoomOut = program.Find<QAction>("actZoomOut");
        for (int i = 0; i < 4; ++i)
            zoomOut->trigger();
        QCOMPARE(program.Data.Settings.EditorFontSize, 6);
        QCOMPARE(scene.Original().FontSize(), 6);
        QCOMPARE(scene.Result().FontSize(), 6);
    }
};

MORVANE_UI_TEST(FormPreviewTest);

} // namespace morvane::ui::preview

#include "FormPreview_test.moc"
