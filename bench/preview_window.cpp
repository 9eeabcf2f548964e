// How quickly the preview window follows the user, measured in the running
// program (offscreen): the real scheduler with the window's ticks, the real
// preview worker and both editors.
//
//   morvane_preview_window_bench [ROUNDS]
//
// 1. An edited action value (message 2027) until both editors show the new
//    result with its marks: a 1 MiB file and a file of 5000 lines.
// 2. Typing into free text of 4000 lines: the main thread's time per
//    keystroke (the preview runs on its worker meanwhile).
// 3. The full preview of 10,000 small files: its time, the longest the main
//    loop went without a turn, and how often the progress was shown.

#include "app/actions/SerTypes.h"
#include "app/data/DataModule.h"
#include "app/forms/WindowTexts.h"
#include "rtl/strings/Unicode.h"
#include "ui/main/FormMain.h"
#include "ui/preview/FormPreview.h"
#include "ui/shell/EditorAdapter.h"
#include "ui/shell/QtMainLoop.h"
#include "ui/shell/Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace morvane;
using Clock = std::chrono::steady_clock;
using rtl::strings::String;

double MsSince(Clock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(Clock::now() - AStart).count();
}

/// Runs the event loop until ACondition holds; false after 60 s.
bool PumpUntil(const std::function<bool()>& ACondition) {
    const auto start = Clock::now();
    while (!ACondition()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (MsSince(start) > 60'000)
            return false;
    }
    return true;
}

struct TFigures {
    double Median = 0;
    double Max = 0;
};

/// An edit's way to the marks: waiting for the tick that starts the run,
/// the run on the worker, and from its end to the marks shown (the tick
/// that dispatches the display, and the display).
struct TEditFigures {
    TFigures Total;
    TFigures TickBefore;
    TFigures Run;
    TFigures Display;
};

TFigures FiguresOf(std::vector<double> AValues) {
    std::sort(AValues.begin(), AValues.end());
    return {AValues[AValues.size() / 2], AValues.back()};
}

/// The program with a data folder of its own.
class TProgram {
public:
    explicit TProgram(const fs::path& AFolder) : Data(Loop, SetupIn(AFolder)) {
        Data.LoadSettings();
        app::forms::RegisterWindowTexts(Data.Translation);
        Windows.emplace(Data, app::forms::TWindowStart{});
        Windows->Main().ApplyWindowSettings();
        Windows->Main().show();
        Data.Handler.StartTimer();
    }
    ~TProgram() { Windows.reset(); }

    static app::data::TDataModuleSetup SetupIn(const fs::path& AFolder) {
        app::data::TDataModuleSetup setup;
        setup.OptionsFile = AFolder / "data" / "Options.xml";
        setup.SettingsFile = AFolder / "data" / "Settings.xml";
        setup.LanguagesFile = fs::path(MORVANE_SOURCE_DIR) / "data" / "languages.xml";
        setup.ShowInformation = [](rtl::strings::StringView) {};
        return setup;
    }

    ui::shell::TEditorAdapter& Original() { return Windows->Preview().OriginalEditor(); }
    ui::shell::TEditorAdapter& Result() { return Windows->Preview().PreviewEditor(); }

    bool Idle() {
        return !app::jobs::FindRunningJob(Data.States) && Data.Handler.GetIdleCount() > 2;
    }

    void AddFolder(const fs::path& AFolder, std::size_t ACount) {
        const std::vector<String> paths{rtl::strings::FromUtf8(AFolder.string())};
        Data.SourceList().Planner().BookAddItems(paths);
        PumpUntil([&] { return Data.Sources().SourceList().size() == ACount && Idle(); });
    }

    app::actions::TTextOcsData& AddReplace(rtl::strings::StringView AFrom,
                                           rtl::strings::StringView ATo) {
        app::actions::TSerInfo& action =
            Data.ActionList.AddAction(app::actions::TOperationType::otTextReplace);
        auto& left = static_cast<app::actions::TTextOcsData&>(*action.FFrameLeft);
        left.Text = String(AFrom);
        left.OcrType = rtl::strings::TOccurrenceType::octAll;
        auto& right = static_cast<app::actions::TTextOcsData&>(*action.FFrameRight);
        right.Text = String(ATo);
        Data.Messenger.InformReceivers(app::jobs::msgActionListChanged);
        return right;
    }

    ui::shell::TQtMainLoop Loop;
    app::data::TDataModule Data;
    std::optional<ui::shell::TWindows> Windows;
};

/// Changes the replacement ARounds times and times each change until both
/// views show the new result with the changed line marked.
TEditFigures EditToMarks(const fs::path& AFolder, const std::string& AContent, int ARounds) {
    fs::create_directories(AFolder / "files");
    const fs::path file = AFolder / "files" / "big.txt";
    std::ofstream(file, std::ios::binary) << AContent;
    TProgram program(AFolder);
    program.AddFolder(AFolder / "files", 1);
    app::actions::TTextOcsData& replacement = program.AddReplace(u"needle", u"r0");
    program.Data.Sources().SelPath = rtl::strings::FromUtf8(file.string());
    program.Data.Messenger.InformReceivers(app::jobs::msgFileSelectionChanged);
    PumpUntil([&] { return program.Result().Text().starts_with(u"the r0") && program.Idle(); });

    // The needle is on the first line; the marks come with the text, in
    // the same display.
    std::vector<double> totals, ticks, runs, displays;
    const app::jobs::TActionState& job = program.Data.States.FCalculateSelPreview;
    for (int round = 1; round <= ARounds; ++round) {
        const String text = u"r" + rtl::strings::FromUtf8(std::to_string(round));
        replacement.Text = text;
        const auto start = Clock::now();
        std::optional<Clock::time_point> started, ended;
        program.Data.Messenger.InformReceivers(app::jobs::msgActionValueChanged);
        PumpUntil([&] {
            if (!started && job.GetIsRunning())
                started = Clock::now();
            if (started && !ended && !job.GetIsRunning())
                ended = Clock::now();
            return program.Result().Text().starts_with(u"the " + text) &&
                   program.Result().LineBackground(0) && program.Original().LineBackground(0);
        });
        const auto shown = Clock::now();
        if (!started || !ended)
            continue; // a run too quick to be seen between two turns of the loop
        const auto ms = [](Clock::time_point AFrom, Clock::time_point ATo) {
            return std::chrono::duration<double, std::milli>(ATo - AFrom).count();
        };
        totals.push_back(ms(start, shown));
        ticks.push_back(ms(start, *started));
        runs.push_back(ms(*started, *ended));
        displays.push_back(ms(*ended, shown));
        PumpUntil([&] { return program.Idle(); });
    }
    return {FiguresOf(totals), FiguresOf(ticks), FiguresOf(runs), FiguresOf(displays)};
}

/// The needle's line, then lines of 20 to 120 characters up to about
/// ABytes or AMaxLines lines.
std::string TextOf(std::size_t ABytes, std::size_t AMaxLines) {
    std::string text = "the needle line\r\n";
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    std::size_t lines = 0;
    while (text.size() + 200 < ABytes && lines + 1 < AMaxLines) {
        const std::size_t length = 20 + (lines * 37) % 100;
        for (std::size_t i = 0; i < length; ++i)
            text += words[(lines + i) % words.size()];
        text += "\r\n";
        ++lines;
    }
    return text;
}

/// Types AKeys characters into free text of ALines lines; the main thread's
/// time per keystroke including the edit notice it causes.
TFigures TypingFreeText(const fs::path& AFolder, int ALines, int AKeys) {
    TProgram program(AFolder);
    program.AddReplace(u"ipsum", u"IPSUM");
    program.Windows->Main().findChild<QWidget*>("chkBatchMode")->setProperty("checked", false);
    PumpUntil([&] { return !program.Original().ReadOnly() && program.Idle(); });
    String text;
    for (int i = 0; i < ALines - 1; ++i)
        text += u"lorem ipsum dolor sit amet, consectetur adipiscing elit\n";
    QWidget* edit = program.Original().Widget();
    program.Original().SetText(text);
    program.Original().SetFirstVisibleLine(ALines); // the caret's end
    edit->setFocus();
    std::vector<double> times;
    for (int key = 0; key < AKeys; ++key) {
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        QCoreApplication::processEvents(); // the edit notice
        times.push_back(MsSince(start));
        // Keystrokes 40 ms apart: a preview may be under way at each.
        const auto pause = Clock::now();
        PumpUntil([&] { return MsSince(pause) >= 40; });
    }
    PumpUntil([&] { return program.Idle(); });
    return FiguresOf(times);
}

struct TFullPreviewFigures {
    double Total = 0;
    double LongestStall = 0;
    int ProgressNotices = 0;
};

/// The full preview of ACount small files from the change of the action
/// list until its end (2059), with a 10 ms timer watching the main loop.
TFullPreviewFigures FullPreview(const fs::path& AFolder, int ACount) {
    fs::create_directories(AFolder / "many");
    for (int i = 0; i < ACount; ++i)
        std::ofstream(AFolder / "many" / ("f" + std::to_string(i) + ".txt"))
            << "first line " << i << "\nsecond line with ipsum\n";
    TProgram program(AFolder);
    program.AddFolder(AFolder / "many", static_cast<std::size_t>(ACount));

    class TCounter final : public app::jobs::IReceiveMessages {
    public:
        void OnMessage(const app::jobs::TMsgInfo& AMsg) override {
            if (AMsg.Msg == app::jobs::msgPreviewProgress)
                ++Progress;
            if (AMsg.Msg == app::jobs::msgPreviewThreadEnded)
                Ended = true;
        }
        int Progress = 0;
        bool Ended = false;
    } counter;
    program.Data.Messenger.AddReceiver(counter);
    program.Data.Messenger.AddReceiverForPostedMsg(counter, app::jobs::msgPreviewThreadEnded);

    double stall = 0;
    auto last = Clock::now();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        stall = std::max(stall, MsSince(last));
        last = Clock::now();
    });
    const auto start = Clock::now();
    program.AddReplace(u"ipsum", u"IPSUM");
    last = Clock::now();
    watch.start(10);
    PumpUntil([&] { return counter.Ended; });
    TFullPreviewFigures figures{MsSince(start), stall, counter.Progress};
    watch.stop();
    program.Data.Messenger.RemoveReceiverForPostedMsg(counter, app::jobs::msgPreviewThreadEnded);
    program.Data.Messenger.RemoveReceiver(counter);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path folder =
        fs::temp_directory_path() / ("morvane-preview-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    qputenv("MORVANE_DATA_DIR", (folder / "data").string().c_str());
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    const auto report = [](const char* AName, const TEditFigures& AFigures) {
        std::printf("edit to marks, %s: median %6.1f ms (max %6.1f): tick before the run %5.1f, "
                    "run %5.1f, tick and display %5.1f\n",
                    AName, AFigures.Total.Median, AFigures.Total.Max, AFigures.TickBefore.Median,
                    AFigures.Run.Median, AFigures.Display.Median);
    };
    report("1 MiB file", EditToMarks(folder / "mib", TextOf(1 << 20, 1'000'000), rounds));
    report("5000 lines", EditToMarks(folder / "lines", TextOf(1 << 30, 5000), rounds));
    const TFigures typing = TypingFreeText(folder / "typing", 4000, rounds * 2);
    std::printf("typing into 4000 lines of free text: median %4.1f ms, max %7.1f ms per key\n",
                typing.Median, typing.Max);
    const TFullPreviewFigures full = FullPreview(folder / "full", 10'000);
    std::printf("full preview of 10,000 files:     %7.0f ms, longest main-loop stall %.0f ms, "
                "%d progress notices\n",
                full.Total, full.LongestStall, full.ProgressNotices);
    std::printf("(scheduler ticks: %lld ms busy, %lld ms idle)\n",
                static_cast<long long>(app::jobs::TActionHandler::BusyInterval),
                static_cast<long long>(app::jobs::TActionHandler::IdleInterval));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
