// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/FormActionList.h"
#include "ui/shell/MessageButtons.h"
#endif

#include <QAction>
#include <QMessageBox>
#include <QTest>

namespace morvane::ui {

using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

/// The answers of the program's questions read in its language, not in the
/// toolkit's English.
class MessageButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsTakeTheProgramsWords_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions"); // yes, no, cancel, OK
        QTest::newRow("German") << static_cast<int>(rtl::TLanguageType::lngDe)
                                << QStringList{"Ja", "Nein", "Abbrechen", "OK"};
        QTest::newRow("English") << static_cast<int>(rtl::TLanguageType::lngEn)
                                 << QStringList{"Yes", "No", "Cancel", "OK"};
    }
    void standardButtonsTakeTheProgramsWords() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Data.Translation.SetLanguage(static_cast<rtl::TLanguageType>(language));
        QMessageBox box(QMessageBox::Question, "t", "q",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
        shell::CaptionStandardButtons(box);
        QCOMPARE(box.buttons().size(), 4);
        QCOMPARE((QStringList{box.button(QMessageBox::Yes)->text(),
                              box.button(QMessageBox::No)->text(),
                              box.button(QMessageBox::Cancel)->text(),
                              box.button(QMessageBox::Ok)->text()}),
                 captions);

        // Buttons the box does not have are not added.
        QMessageBox question(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        shell::CaptionStandardButtons(question);
        QCOMPARE(question.buttons().size(), 2);
        QCOMPARE(question.button(QMessageBox::No)->text(), captions[1]);
    }

    /// A question of a window as the user meets it: the action list's
    /// "clear the list?" in German.
    void aWindowsQuestionAnswersInGerman() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        program.Data.Options.ConfirmClearActionList = true;
        auto& list = program.Windows->ActionList();
        list.Commands().Add(app::actions::TOperationType::otTextReplace);
        QTRY_VERIFY(!program.Data.ActionList.FSerList.FList.empty());
        QStringList answers;
        TModalAnswerer answerer([&](QWidget* ADialog) {
            auto* box = qobject_cast<QMessageBox*>(ADialog);
            QVERIFY(box);
            answers = {box->button(QMessageBox::Yes)->text(),
                       box->button(QMessageBox::No)->text()};
            box->button(QMessageBox::No)->click();
        });
        list.findChild<QAction*>("cmdClearActions")->trigger();
        QTRY_COMPARE(answerer.Count, 1);
        QCOMPARE(answers, (QStringList{"Ja", "Nein"}));
        QVERIFY(!program.Data.ActionList.FSerList.FList.empty());
    }
};

MORVANE_UI_TEST(MessageButtonsTest);

} // namespace morvane::ui

#include "MessageButtons_test.moc"
