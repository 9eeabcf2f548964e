// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormInvalidFiles.h"
#endif

#ifndef Q_MOC_RUN
#include "rtl/strings/PathText.h"
#include "support/ScopedMaxFileSize.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#endif

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <string>

namespace morvane::ui::sources {

using testing::TTempFolder;
using testing::TWindowedProgram;

// Checks that a file over the size limit ends up in the list of problem files, with the limit
// named in the table and in the message. Two files are booked together and one may appear.
class ProblemListSizeLimitTest : public QObject {
    Q_OBJECT
private slots:
    void aFileOverTheLimitIsListedWithTheLimitTheOptionsSet() {
        TTempFolder tree;
        tree.Write("small.txt", "plain text\n");
        // Ten bytes more than the limit set below: 1,048,586 against 1,048,576.
        tree.Write("large.txt", std::string(1'048'576 + 10, 'a'));
        TWindowedProgram program(tree);
        // After the program has taken its options' limit.
        const testing::TScopedMaxFileSize limit(1'048'576);
        program.Main().show();
        TFormInvalidFiles& invalid = program.Windows->InvalidFiles();
        // Booking returns before the files are read, so the window and its row are waited for.
        program.Data.SourceList().Planner().BookAddItems(
            std::vector{rtl::strings::PathToText(tree / "large.txt"),
                        rtl::strings::PathToText(tree / "small.txt")});
        QTRY_VERIFY(invalid.isVisible());
        QTreeWidget* table = invalid.Table();
        // The small file must not add a second row.
        QTRY_COMPARE(table->topLevelItemCount(), 1);
        // The limit is worded in units of 1024 * 1024 bytes, so 1,048,576 reads as 1 MB.
        QCOMPARE(table->topLevelItem(0)->text(1), QString("Größer als 1 MB"));
        const QString message = invalid.findChild<QLabel*>("lblProblemMessage")->text();
        QVERIFY2(message.contains("Dateigröße von 1 MB oder"), qPrintable(message));
    }
};

MORVANE_UI_TEST(ProblemListSizeLimitTest);

} // namespace morvane::ui::sources

#include "ProblemListSizeLimit_test.moc"
