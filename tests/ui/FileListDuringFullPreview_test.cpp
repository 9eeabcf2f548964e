// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormFileList.h"
#endif

#ifndef Q_MOC_RUN
#include "ui/PreviewScene.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/sources/FileListModel.h"
#endif

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace morvane::ui::sources {

using app::forms::TFileListColumn;
using testing::TPreviewScene;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// Registered after the windows, so it hears a message after the file list
/// did. At each progress notice it notes whether the model announced changed
/// cells since the probe last heard anything (a job's state or a message),
/// and whether they spanned the change columns of every row.
class TProgressProbe final : public app::jobs::IReceiveMessages, public app::jobs::IReadStateInfo {
public:
    TProgressProbe(app::data::TDataModule& AData, TFileListModel& AModel)
        : FData(AData), FModel(AModel) {
        QObject::connect(&FModel, &QAbstractItemModel::dataChanged, &FModel,
                         [this](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight) {
                             ++FChanges;
                             FTop = ATopLeft;
                             FBottom = ABottomRight;
                         });
        // Only while the full preview runs: when it ends, the list may be
        // filled anew (sorted by the new figures), which is a reset.
        QObject::connect(&FModel, &QAbstractItemModel::modelReset, &FModel, [this] {
            if (FData.States.FCalculateFullPreview.GetIsRunning())
                ++Resets;
        });
        FData.Messenger.AddReceiver(*this);
        FData.Handler.AddReceiver(*this);
    }
    ~TProgressProbe() override {
        FData.Handler.RemoveReceiver(*this);
        FData.Messenger.RemoveReceiver(*this);
    }
    void OnStateChanged() override { FSeen = FChanges; }
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override {
        if (AMsg.Msg == app::jobs::msgPreviewProgress) {
            ++Notices;
            const bool refreshed = FChanges > FSeen;
            const bool spansFigures =
                FTop.isValid() && FTop.row() == 0 && FBottom.row() == FModel.rowCount() - 1 &&
                FTop.column() <= static_cast<int>(TFileListColumn::flcChanges) &&
                FBottom.column() >= static_cast<int>(TFileListColumn::flcChangedChars);
            if (refreshed && spansFigures)
                ++Refreshed;
        }
        FSeen = FChanges;
    }
    int Notices = 0;
    int Refreshed = 0;
    int Resets = 0;

private:
    app::data::TDataModule& FData;
    TFileListModel& FModel;
    int FChanges = 0;
    int FSeen = 0;
    QModelIndex FTop, FBottom;
};

} // namespace

class FileListDuringFullPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void eachProgressNoticeRedrawsTheFiguresWithoutAReset() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        program.Find<QTabWidget>("pagesBottom")->setCurrentIndex(main::TFormMain::FilesPage);
        TPreviewScene scene(program);
        scene.AddFile(folder / "files", "a.txt", "old\nold\n");
        scene.AddFile(folder / "files", "b.txt", "keep\n");
        scene.AddFile(folder / "files", "c.txt", "old\n");
        QVERIFY(scene.Ok);
        TFileListModel& model = *program.Windows->FileList().Model();
        QTRY_COMPARE(model.rowCount(), 3);
        // Adding and checking are over (a late fill of the list would reset
        // the model while the probe watches).
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 2);

        TProgressProbe probe(program.Data, model);
        scene.AddReplace(u"old", u"new");
        // The full preview ends with every changed file counted.
        QTRY_VERIFY(std::ranges::count_if(program.Data.Sources().SourceList(),
                                          [](const auto& A) { return A->Changed; }) == 2);
        QTRY_VERIFY(!program.Data.States.FCalculateFullPreview.GetIsRunning());
        QVERIFY(probe.Notices >= 1);
        QCOMPARE(probe.Refreshed, probe.Notices);
        QCOMPARE(probe.Resets, 0);

        // What the redrawn rows show: the figures and the colour of a change
        // (once a refill of the list after the run is over).
        const auto row = [&](const char* AName) {
            for (int r = 0; r < model.rowCount(); ++r)
                if (model.index(r, static_cast<int>(TFileListColumn::flcName)).data().toString() ==
                    AName)
                    return r;
            return -1;
        };
        const auto cell = [&](const char* AName, TFileListColumn AColumn, int ARole) {
            return model.index(row(AName), static_cast<int>(AColumn)).data(ARole);
        };
        QTRY_COMPARE(cell("a.txt", TFileListColumn::flcChanges, Qt::DisplayRole).toString(),
                     QString("ja"));
        QTRY_COMPARE(cell("b.txt", TFileListColumn::flcChanges, Qt::DisplayRole).toString(),
                     QString("nein"));
        QTRY_COMPARE(cell("c.txt", TFileListColumn::flcName, Qt::BackgroundRole).value<QColor>(),
                     TFileListModel::ChangedRowColor);
        QTRY_COMPARE(cell("b.txt", TFileListColumn::flcName, Qt::BackgroundRole).value<QColor>(),
                     TFileListModel::OtherRowColor);
    }
};

MORVANE_UI_TEST(FileListDuringFullPreviewTest);

} // namespace morvane::ui::sources

#include "FileListDuringFullPreview_test.moc"
