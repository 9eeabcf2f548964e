// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/OutputFixture.h"
#include "ui/UiTests.h"
#endif

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace morvane::ui::output {

using app::output::TConflictQuestion;
using app::output::TConflictResponse;
using testing::TTempFolder;
using testing::TWindowedProgram;

// Each test puts a question to the conflict window of a fresh program and records what the
// callback receives. The checks follow the click or key press without waiting, so the window has
// to hide and hand over its answer before the event handler returns.
class FormConflictTest : public QObject {
    Q_OBJECT
private slots:
    /// The question's text, the preselection of the answer given last, and
    /// the answer sent when the dialog closes: the choice, or cancel for a
    /// dialog closed without one.
    void theChoiceGivenIsTheAnswerAndClosingWithoutOneCancels_data() {
        // The responses travel through the table as int and are cast back in the test, so the rows
        // need no metatype for TConflictResponse.
        QTest::addColumn<int>("previous");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("expected");
        using enum TConflictResponse;
        QTest::newRow("skip preselected, confirmed") << int(crSkip) << "" << true << int(crSkip);
        QTest::newRow("retry preselected, confirmed") << int(crRetry) << "" << true << int(crRetry);
        QTest::newRow("skip all chosen")
            << int(crUnknown) << "rbConflict_a" << true << int(crSkipAll);
        // Skip is preselected here, yet the expected answer is crCancel: a preselection counts
        // only once it is confirmed.
        QTest::newRow("closed with Escape") << int(crSkip) << "" << false << int(crCancel);
    }

    void theChoiceGivenIsTheAnswerAndClosingWithoutOneCancels() {
        QFETCH(int, previous);
        QFETCH(QString, click);
        QFETCH(bool, accept);
        QFETCH(int, expected);
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormConflict& conflict = program.Windows->Output().Conflict();
        // Empty means that the callback has not run, which no TConflictResponse value could
        // express, as crUnknown is one of them.
        std::optional<TConflictResponse> answer;
        conflict.AskConflict(
            {u"/srv/x/a.txt", u"Datei existiert bereits", static_cast<TConflictResponse>(previous)},
            [&](TConflictResponse AResponse) { answer = AResponse; });
        QVERIFY(conflict.isVisible());
        QCOMPARE(conflict.findChild<QLabel*>("lblConflictMessage")->text(),
                 QString("Folgende Datei konnte nicht geschrieben werden: \"/srv/x/a.txt\" - "
                         "Fehlermeldung: \"Datei existiert bereits\""));
        // AskConflict returns while the window is still open. The answer has to wait for the user,
        // even where one is preselected.
        QVERIFY(!answer);
        if (!click.isEmpty())
            conflict.findChild<QRadioButton*>(click)->click();
        if (accept)
            conflict.findChild<QDialogButtonBox*>("btnsConflict")
                ->button(QDialogButtonBox::Ok)
                ->click();
        else
            QTest::keyClick(&conflict, Qt::Key_Escape);
        QVERIFY(!conflict.isVisible());
        QCOMPARE(answer, std::optional(static_cast<TConflictResponse>(expected)));
    }

    void aWithdrawnQuestionClosesWithoutAnAnswer() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormConflict& conflict = program.Windows->Output().Conflict();
        int answers = 0;
        conflict.AskConflict({u"/a", u"x"}, [&](TConflictResponse) { ++answers; });
        QVERIFY(conflict.isVisible());
        conflict.WithdrawConflict();
        QVERIFY(!conflict.isVisible());
        QCOMPARE(answers, 0);
        // The next question starts without the last one's choice.
        conflict.AskConflict({u"/b", u"y", TConflictResponse::crSkipAll},
                             [&](TConflictResponse) { ++answers; });
        QCOMPARE(conflict.Chosen(), TConflictResponse::crUnknown);
        QVERIFY(!conflict.findChild<QDialogButtonBox*>("btnsConflict")
                     ->button(QDialogButtonBox::Ok)
                     ->isEnabled());
        // Both callbacks raise the same counter. Exactly 1 shows that rejecting answers the second
        // question and that the withdrawn one is not answered late, which would give 2.
        conflict.reject();
        QCOMPARE(answers, 1);
    }
};

MORVANE_UI_TEST(FormConflictTest);

} // namespace morvane::ui::output

#include "FormConflict_test.moc"
