// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormFolderSelection.h"
#endif

#ifndef Q_MOC_RUN
#include "app/sources/Filter.h"
#include "rtl/strings/PathText.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/shell/Texts.h"
#endif

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace morvane::ui::sources {

namespace fs = std::filesystem;
using rtl::strings::PathToText;
using rtl::strings::String;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// Expected paths go through this one conversion, so they can be compared with the texts of the
// window and of the source list.
QString QPath(const fs::path& APath) {
    return QString::fromStdString(APath.string());
}

/// The full paths of the source list, sorted.
QStringList ListedPaths(TWindowedProgram& AProgram) {
    // Full paths, not names, so that a result also shows which subfolder a file was found in.
    QStringList paths;
    for (const app::sources::TSourceInfo* entry : AProgram.Data.Sources().SourceList())
        paths << shell::ToQString(entry->FileInfo.FullPath);
    paths.sort();
    return paths;
}

/// A folder with a file, and a subfolder with another.
void WriteTree(const TTempFolder& ATree) {
    // a.txt lies directly in top and b.txt one level deeper, so b.txt tells a search with
    // subfolders from one without.
    TTempFolder::WriteFile(ATree / "top/a.txt", "a");
    TTempFolder::WriteFile(ATree / "top/deep/b.txt", "b");
}

/// The folder selection, opened as the file list's "ORDNER..." opens it.
TFormFolderSelection& OpenFolderSelection(TWindowedProgram& AProgram) {
    // The message is the one that the command sends, so the way from message to window is tested
    // along. A second call shows the same window again, and a reference from the first call stays
    // usable.
    AProgram.Data.Messenger.InformReceivers(app::jobs::msgAddFilesChosen);
    return AProgram.Windows->FolderSelection();
}

void TakeFolder(TFormFolderSelection& AWindow, const fs::path& AFolder) {
    AWindow.ShowTreeFolder(QPath(AFolder));
    // The add button takes the folder current in the tree, so the tree has to have reached it
    // before the click.
    QCOMPARE(AWindow.CurrentTreeFolder(), QPath(AFolder));
    AWindow.findChild<QPushButton*>("btnAddFolder")->click();
}

QPushButton* OkButton(TFormFolderSelection& AWindow) {
    return AWindow.findChild<QDialogButtonBox*>("btnsFolderSelection")
        ->button(QDialogButtonBox::Ok);
}

/// Waits for the file dialog of that name below AParent and answers it with
/// AFile.
void AnswerFileDialog(QWidget& AParent, const char* AName, const QString& AFile) {
    // Visibility is polled along with existence, as the dialog is answered only once it is open.
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = AParent.findChild<QFileDialog*>(AName)) && dialog->isVisible());
    dialog->selectFile(AFile);
    // accept is protected in QFileDialog, so it is called by name through the meta object.
    QMetaObject::invokeMethod(dialog, "accept");
    // Waits until the dialog is deleted, not just hidden. The caller can then rely on its result,
    // and a later search for the same name cannot find the old dialog.
    QTRY_VERIFY(!AParent.findChild<QFileDialog*>(AName));
}

} // namespace

// The tests choose folders or files through the windows, dialogs or a drop, and compare the source
// list that the jobs build from them. Booking and scanning run after the click, so lists are
// compared with a wait.
class FormFolderSelectionTest : public QObject {
    Q_OBJECT
private slots:
    // The same folder is taken in two rounds. Without subfolders it gives a.txt alone. With them
    // it gives a.txt and b.txt, and a.txt must not be listed twice although both rounds found it.
    void aFolderIsAddedWithOrWithoutItsSubfolders() {
        TTempFolder tree;
        WriteTree(tree);
        TWindowedProgram program(tree);
        program.Main().show();

        TFormFolderSelection& window = OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        QVERIFY2(!OkButton(window)->isEnabled(), "nothing chosen yet");
        TakeFolder(window, tree / "top");
        TakeFolder(window, tree / "top"); // once only
        QCOMPARE(window.findChild<QListWidget*>("lstSelectedFolders")->count(), 1);
        window.findChild<QCheckBox*>("chkIncludeSubFolders")->setChecked(false);
        OkButton(window)->click();
        QTRY_COMPARE(ListedPaths(program), QStringList{QPath(tree / "top/a.txt")});
        QVERIFY(!program.Data.Settings.IncludeSubFolders);

        OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        QVERIFY2(!window.findChild<QCheckBox*>("chkIncludeSubFolders")->isChecked(),
                 "the switch comes back as it was left");
        // The chosen folders are dropped between two openings, while the switch for subfolders is
        // kept.
        QCOMPARE(window.findChild<QListWidget*>("lstSelectedFolders")->count(), 0);
        window.findChild<QCheckBox*>("chkIncludeSubFolders")->setChecked(true);
        TakeFolder(window, tree / "top");
        OkButton(window)->click();
        QTRY_COMPARE(ListedPaths(program),
                     (QStringList{QPath(tree / "top/a.txt"), QPath(tree / "top/deep/b.txt")}));
        // The folder added twice gives each file once.
        QCOMPARE(program.Data.Sources().Root().FileCount(), std::size_t(2));
        QVERIFY(program.Data.Settings.IncludeSubFolders);
        QCOMPARE(shell::ToQString(program.Data.Settings.LastPath), QPath(tree / "top"));
    }

    void cancelBooksNothing() {
        TTempFolder tree;
        WriteTree(tree);
        TWindowedProgram program(tree);
        program.Main().show();
        TFormFolderSelection& window = OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        TakeFolder(window, tree / "top");
        window.findChild<QDialogButtonBox*>("btnsFolderSelection")
            ->button(QDialogButtonBox::Cancel)
            ->click();
        QTRY_VERIFY(!window.isVisible());
        // A scan booked by mistake would need time to show. The idle rounds give it that time, as
        // a list checked at once would be empty in either case.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 5);
        QVERIFY(program.Data.SourceList().Planner().NewItems().empty());
        QVERIFY(ListedPaths(program).isEmpty());
    }

    void aFolderListIsSavedAndLoadedAgain() {
        TTempFolder tree;
        WriteTree(tree);
        TTempFolder::WriteFile(tree / "other/c.txt", "c");
        TWindowedProgram program(tree);
        program.Main().show();

        TFormFolderSelection& window = OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        // With no folder chosen there is nothing to save, so the button is disabled.
        QVERIFY(!window.findChild<QPushButton*>("btnSaveFolderList")->isEnabled());
        TakeFolder(window, tree / "top/deep");
        TakeFolder(window, tree / "other");
        window.findChild<QPushButton*>("btnSaveFolderList")->click();
        // The name is given without an extension and the file is read back as mine.fsl, so saving
        // has to add it.
        AnswerFileDialog(window, "dlgSaveFolderList", QPath(tree / "mine"));
        // The file has one line for each folder, in the order of choice: the path, an asterisk,
        // and a carriage return with line feed.
        QCOMPARE(QString::fromStdString(TTempFolder::Read(tree / "mine.fsl")),
                 QString::fromUtf8("\xEF\xBB\xBF") + QPath(tree / "top/deep") + "*\r\n" +
                     QPath(tree / "other") + "*\r\n");
        // Cancelling drops the chosen folders, so the two entries counted after loading can come
        // only from the file.
        window.findChild<QDialogButtonBox*>("btnsFolderSelection")
            ->button(QDialogButtonBox::Cancel)
            ->click();
        QTRY_VERIFY(!window.isVisible());

        OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        window.findChild<QPushButton*>("btnLoadFolderList")->click();
        AnswerFileDialog(window, "dlgLoadFolderList", QPath(tree / "mine.fsl"));
        auto* list = window.findChild<QListWidget*>("lstSelectedFolders");
        QCOMPARE(list->count(), 2);
        // The asterisk belongs to the file format and is not part of the path shown in the list.
        QCOMPARE(list->item(0)->text(), QPath(tree / "top/deep"));
        OkButton(window)->click();
        QTRY_COMPARE(ListedPaths(program),
                     (QStringList{QPath(tree / "other/c.txt"), QPath(tree / "top/deep/b.txt")}));
    }

    // The mask *.bak keeps out old.bak. Bin keeps out tool.txt, which lies directly in that
    // folder, but not inner.txt in its subfolder sub. Of four files, inner.txt and keep.txt
    // remain.
    void theExclusionMasksOfTheOptionsKeepFilesOut() {
        TTempFolder tree;
        TTempFolder::WriteFile(tree / "p/keep.txt", "k");
        TTempFolder::WriteFile(tree / "p/old.bak", "o");
        TTempFolder::WriteFile(tree / "p/Bin/tool.txt", "t");
        TTempFolder::WriteFile(tree / "p/Bin/sub/inner.txt", "i");
        TWindowedProgram program(tree);
        auto& options = program.Data.Options;
        options.ActiveExclusions = {app::sources::TExclusion::xclFolders,
                                    app::sources::TExclusion::xclFiles};
        options.ExcludedFiles = app::sources::EncodeMaskText(u"*.bak");
        options.ExcludedFolders = app::sources::EncodeMaskText(u"Bin");
        // Called after the masks and the active kinds are set, because the filter is built from
        // them. It has to happen before a folder is scanned.
        options.UpdateExclusionFilter();
        program.Main().show();

        TFormFolderSelection& window = OpenFolderSelection(program);
        QTRY_VERIFY(window.isVisible());
        window.findChild<QCheckBox*>("chkIncludeSubFolders")->setChecked(true);
        TakeFolder(window, tree / "p");
        OkButton(window)->click();
        QTRY_COMPARE(ListedPaths(program), (QStringList{QPath(tree / "p/Bin/sub/inner.txt"),
                                                        QPath(tree / "p/keep.txt")}));
    }

    void theFileDialogBooksTheChosenFiles() {
        TTempFolder tree;
        WriteTree(tree);
        TWindowedProgram program(tree);
        program.Main().show();
        QAction* command = program.Main().findChild<QAction*>("cmdAddFiles");
        // Checked first, because trigger on a disabled action does nothing and the wait for the
        // dialog would fail with a less clear message.
        QVERIFY(command->isEnabled());
        command->trigger();
        AnswerFileDialog(program.Main(), "dlgChooseFiles", QPath(tree / "top/deep/b.txt"));
        QTRY_COMPARE(ListedPaths(program), QStringList{QPath(tree / "top/deep/b.txt")});
        // Choosing a file remembers the folder that holds it.
        QCOMPARE(shell::ToQString(program.Data.Settings.LastPath), QPath(tree / "top/deep"));
    }

    void droppedItemsRememberTheirCommonFolder() {
        TTempFolder tree;
        WriteTree(tree);
        TWindowedProgram program(tree);
        program.Main().show();
        QMimeData mime;
        // A file and a folder side by side in top: the file is listed itself, the folder by what
        // it contains, and top is what both have in common.
        mime.setUrls({QUrl::fromLocalFile(QPath(tree / "top/a.txt")),
                      QUrl::fromLocalFile(QPath(tree / "top/deep"))});
        // The events are sent straight to the main window, with no real drag. They hold just a
        // pointer to the data, so mime has to outlive both.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&program.Main(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.Main(), &drop);
        QTRY_COMPARE(ListedPaths(program),
                     (QStringList{QPath(tree / "top/a.txt"), QPath(tree / "top/deep/b.txt")}));
        // The common folder is stored with a slash at its end, unlike the folder remembered from
        // the folder window or the file dialog.
        QCOMPARE(shell::ToQString(program.Data.Settings.LastPath), QPath(tree / "top") + "/");
    }
};

MORVANE_UI_TEST(FormFolderSelectionTest);

} // namespace morvane::ui::sources

#include "FormFolderSelection_test.moc"
