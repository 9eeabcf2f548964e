// The file list over 10,000 and 100,000 entries held in memory (no files on
// disk): sorting by the property of each column, as a click on its header
// does; the texts of every cell of one screen of rows and of every row (what
// the view asks for is only the rows it shows); and the list commands that
// touch every row (select by state, exclusive activation, removal of all but
// one row). The item model itself copies nothing: filling it sets a row
// count.

#include "app/forms/FileListForm.h"
#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/Messages.h"
#include "app/jobs/ShutdownFlag.h"
#include "rtl/strings/Unicode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace morvane;
using app::forms::TFileListColumn;
using app::sources::TSourceInfo;
using app::sources::TSourceInfoList;

/// AEntries entries with varied names, folders, sizes, dates, code pages
/// and figures, in a fixed pseudo-random order.
struct TEntries {
    explicit TEntries(std::int64_t AEntries) {
        const auto start =
            std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000));
        std::uint64_t seed = 42;
        const auto next = [&seed] {
            return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        };
        const std::uint32_t codePages[] = {65001, 1252, 1200, 850, 28591};
        for (std::int64_t i = 0; i < AEntries; ++i) {
            auto entry = std::make_unique<TSourceInfo>();
            const std::uint64_t r = next();
            entry->FileInfo.FullPath = rtl::strings::FromAscii(
                "/home/user/project/dir" + std::to_string(r % 97) + "/sub" +
                std::to_string(r % 13) + "/file" + std::to_string(next() % 1'000'000) +
                (r % 3 ? ".txt" : ".log"));
            entry->FileInfo.Size = static_cast<std::int64_t>(next() % 10'000'000);
            entry->FileInfo.LastModified = start + std::chrono::seconds(next() % 100'000'000);
            entry->FileInfo.Created = start + std::chrono::seconds(next() % 100'000'000);
            entry->FileInfo.CodePage = codePages[r % 5];
            entry->FileInfo.NewCodePage = codePages[(r / 5) % 5];
            entry->DiffInfo.OriginalLinesCount = static_cast<std::int32_t>(r % 500);
            entry->DiffInfo.NewLinesCount = static_cast<std::int32_t>(r % 503);
            entry->DiffInfo.OriginalCharsCount = static_cast<std::int32_t>(r % 50'000);
            entry->DiffInfo.NewCharsCount = static_cast<std::int32_t>(r % 50'021);
            entry->Changed = r % 4 == 0;
            entry->Checked = r % 7 != 0;
            List.push_back(entry.get());
            Owned.push_back(std::move(entry));
        }
    }
    std::vector<std::unique_ptr<TSourceInfo>> Owned;
    TSourceInfoList List;
};

void BM_FileListSortByColumn(benchmark::State& AState) {
    TEntries entries(AState.range(0));
    const auto column = static_cast<TFileListColumn>(AState.range(1));
    const app::sources::TSortOrder order{*app::forms::FileListColumnInfo(column).SortKind,
                                         app::sources::TSortDirection::sodUp, true, false};
    for (auto _ : AState) {
        AState.PauseTiming();
        TSourceInfoList list = entries.List; // the order before the click
        AState.ResumeTiming();
        app::sources::SortSourceList(list, order);
        benchmark::DoNotOptimize(list.data());
    }
    AState.SetLabel(rtl::strings::ToUtf8(app::forms::FileListColumnInfo(column).Caption));
}
BENCHMARK(BM_FileListSortByColumn)
    ->ArgsProduct({{10'000, 100'000}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}})
    ->Unit(benchmark::kMillisecond);

/// The texts of every cell of ARows rows (0: all).
void BM_FileListCellTexts(benchmark::State& AState) {
    TEntries entries(AState.range(0));
    const auto rows =
        AState.range(1) ? static_cast<std::size_t>(AState.range(1)) : entries.List.size();
    const std::size_t columns = app::forms::FileListColumns().size();
    for (auto _ : AState)
        for (std::size_t row = 0; row < rows; ++row)
            for (std::size_t column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(app::forms::FileListCellText(
                    *entries.List[row], static_cast<TFileListColumn>(column), {row == 0, true}));
    AState.SetItemsProcessed(static_cast<std::int64_t>(AState.iterations() * rows));
}
BENCHMARK(BM_FileListCellTexts)
    ->Args({100'000, 40})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_FileListCommandsOnEveryRow(benchmark::State& AState) {
    TEntries entries(AState.range(0));
    app::jobs::TManualMainLoop loop;
    app::jobs::TShutdownFlag shutdown;
    app::jobs::TMessenger messenger(loop, shutdown);
    std::vector<std::size_t> allButOne;
    for (std::size_t row = 1; row < entries.List.size(); ++row)
        allButOne.push_back(row);
    for (auto _ : AState) {
        benchmark::DoNotOptimize(
            app::forms::RowsWithCheckState(entries.List, entries.List.size(), true));
        app::forms::ApplyActivation(entries.List, entries.List.size(), allButOne,
                                    app::forms::TActivation::actExclusive, messenger);
        benchmark::DoNotOptimize(
            app::forms::PlanRemoval(entries.List, entries.List.size(), allButOne));
    }
}
BENCHMARK(BM_FileListCommandsOnEveryRow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
