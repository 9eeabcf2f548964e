// The source list on trees of 10,000 and 100,000 small files in nested
// folders: the folder walk with the facts of every file, the validity test of
// every entry (exclusion masks and a file-property filter), the parameter
// check of every file, and sorting by name, size and date. n·log n work gives a 100,000 time about 11 to 12 times
// the 10,000 time; the counter "peak_rss_mib" is the process's peak memory.
// The trees are made once below the system's temporary folder (or
// $MORVANE_BENCH_DIR) and kept for later runs.

#include "app/sources/FileParameters.h"
#include "app/sources/Sources.h"
#include "app/sources/Updater.h"
#include "rtl/strings/PathText.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace morvane::app::sources;
using morvane::rtl::files::TFileProperty;

/// A tree of AFiles files, 100 per folder, folders three levels deep.
fs::path Tree(std::int64_t AFiles) {
    const char* base = std::getenv("MORVANE_BENCH_DIR");
    const fs::path root = fs::path(base ? base : fs::temp_directory_path().string()) /
                          ("morvane-sources-" + std::to_string(AFiles));
    const fs::path done = root / ".complete";
    if (fs::exists(done))
        return root;
    fs::remove_all(root);
    for (std::int64_t i = 0; i < AFiles; ++i) {
        const std::int64_t folder = i / 100;
        const fs::path dir = root / std::string("a").append(std::to_string(folder % 10)) /
                             std::string("b").append(std::to_string(folder / 10 % 10)) /
                             std::string("c").append(std::to_string(folder / 100));
        if (i % 100 == 0)
            fs::create_directories(dir);
        std::ofstream(dir / ("file" + std::to_string(i) + (i % 7 ? ".txt" : ".log")))
            << "line " << i << "\n"
            << std::string(static_cast<std::size_t>(i % 50), 'x') << "\n";
    }
    std::ofstream(done) << "ok";
    return root;
}

// Hands out its one folder on the first request and nothing afterwards, and never a single file.
// It serves one walk only; Fill makes a new one each time.
class TBooked final : public IBookedItems {
public:
    explicit TBooked(fs::path AFolder) : FFolder(std::move(AFolder)) {}
    std::optional<String> TakeFolder() override {
        if (FTaken)
            return std::nullopt;
        FTaken = true;
        return morvane::rtl::strings::PathToText(FFolder);
    }
    std::optional<String> TakeFile() override { return std::nullopt; }

private:
    fs::path FFolder;
    bool FTaken = false;
};

/// A store filled from the tree of AFiles files.
struct TStore {
    TFileInfoReader Reader{65001};
    TExclusionFilter Exclusions;
    morvane::rtl::files::TProfileFilter Filter;
    // Members are initialised in the order of declaration, so Root has to stay below the three
    // objects it is built from.
    TSourceInfoRoot Root{Reader, Exclusions, Filter};

    TStore() {
        // None of the names that Tree makes match these masks, so the masks cost their tests
        // without removing files of the tree.
        Exclusions.UpdateFiles({TExclusion::xclFiles}, EncodeMaskText(u"*.bak\r\nThumbs.db"));
        Exclusions.UpdateFolders({TExclusion::xclFolders}, EncodeMaskText(u"Bin\r\n.git"));
    }
    /// Walks the tree of AFiles files with its subfolders.
    void Fill(std::int64_t AFiles) {
        TBooked booked(Tree(AFiles));
        TUpdater(Root, true, [] { return false; }).Execute(booked);
    }
};

// There are just two slots, and the first call fills a slot for good: after 10,000, a call with
// 5,000 would return the store of 10,000. The benchmarks pass only 10,000 and 100,000.
TStore& Store(std::int64_t AFiles) {
    static std::unique_ptr<TStore> small, big;
    auto& store = AFiles <= 10'000 ? small : big;
    if (!store) {
        store = std::make_unique<TStore>();
        store->Fill(AFiles);
    }
    return *store;
}

void Finish(benchmark::State& AState, std::size_t AEntries) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    AState.counters["files"] = static_cast<double>(AEntries);
    // Linux reports ru_maxrss in KiB, so 204,800 becomes 200 MiB. The peak never falls during a
    // process, so a benchmark also shows the memory of those run before it.
    AState.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    AState.SetItemsProcessed(AState.iterations() * static_cast<std::int64_t>(AEntries));
}

void BM_SourcesWalk(benchmark::State& AState) {
    // Makes the tree before timing starts. The call inside Fill then finds the marker and returns
    // at once.
    Tree(AState.range(0));
    std::size_t count = 0;
    for (auto _ : AState) {
        // Each pass walks into an empty store; building and freeing that store is part of the
        // measured time.
        TStore store;
        store.Fill(AState.range(0));
        count = store.Root.FileCount();
    }
    Finish(AState, count);
}
BENCHMARK(BM_SourcesWalk)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SourcesFillList(benchmark::State& AState) {
    TStore& store = Store(AState.range(0));
    morvane::rtl::files::TFilterItem item;
    item.FileProperty = TFileProperty::sokExtension;
    item.CompareType = morvane::rtl::files::TCompareType::cmpIsEqualToStr;
    item.Text = u"txt|md";
    // The store is shared and the library may call this function several times, so without the
    // clear the filter would gain one more item with each call.
    store.Filter.clear();
    store.Filter.push_back(item);
    store.Filter.Enabled = true;
    TSourceInfoList sources, filtered;
    for (auto _ : AState)
        store.Root.FillList(sources, filtered);
    // Entries of both lists count, because each was tested whichever list it ended in.
    Finish(AState, sources.size() + filtered.size());
}
BENCHMARK(BM_SourcesFillList)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SourcesCheck(benchmark::State& AState) {
    TStore& store = Store(AState.range(0));
    TSourceInfoList all;
    // The filter set by BM_SourcesFillList may still be active in the shared store, so the list is
    // taken without it.
    store.Root.FillListWithoutUsingFilter(all);
    std::vector<TFileInfo> facts;
    // The facts are copied out before the loop, leaving only the check itself in the measured
    // time.
    facts.reserve(all.size());
    for (const TSourceInfo* entry : all)
        facts.push_back(entry->FileInfo);
    const std::atomic<bool> cancel{false};
    for (auto _ : AState) {
        TInvalidFiles invalid;
        TFileCheck check(store.Reader, invalid, {});
        check.Execute(facts, cancel);
        if (!invalid.IsEmpty())
            AState.SkipWithError("a valid file was found invalid");
    }
    Finish(AState, facts.size());
}
BENCHMARK(BM_SourcesCheck)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SourcesSort(benchmark::State& AState) {
    TStore& store = Store(AState.range(0));
    TSourceInfoList all;
    store.Root.FillListWithoutUsingFilter(all);
    const auto kind = static_cast<TFileProperty>(AState.range(1));
    for (auto _ : AState) {
        // Sorting works on a fresh copy, since a second pass over the same list would find it
        // already in order. The copy holds only pointers, but its time is included.
        TSourceInfoList list = all;
        SortSourceList(list, {kind, TSortDirection::sodDown, true, false});
        benchmark::DoNotOptimize(list.data());
    }
    Finish(AState, all.size());
    // The argument appears in the benchmark's name only as a number, so the label gives the
    // property's name.
    AState.SetLabel(std::string(morvane::rtl::EnumToName(kind)));
}
BENCHMARK(BM_SourcesSort)
    ->ArgsProduct({{10'000, 100'000},
                   {static_cast<int>(TFileProperty::sokName),
                    static_cast<int>(TFileProperty::sokSize),
                    static_cast<int>(TFileProperty::sokModificationDate)}})
    ->Unit(benchmark::kMillisecond);

/// The heap bytes one entry costs once listed: the store (entry, path,
/// indexes) and the source list with its lookup by path, malloc's overhead
/// per block included (glibc's count of the bytes in use, all arenas).
void BM_SourcesBytesPerEntry(benchmark::State& AState) {
    Tree(AState.range(0));
    const auto inUse = [] { return static_cast<double>(::mallinfo2().uordblks); };
    double perEntry = 0;
    std::size_t count = 0;
    for (auto _ : AState) {
        const double before = inUse();
        TStore store;
        store.Fill(AState.range(0));
        TSortingSettings sorting;
        TSources sources(store.Root, sorting);
        sources.UpdateList();
        count = store.Root.FileCount();
        perEntry = (inUse() - before) / static_cast<double>(count);
        sources.ClearLists();
    }
    AState.counters["bytes_per_entry"] = perEntry;
    Finish(AState, count);
}
BENCHMARK(BM_SourcesBytesPerEntry)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
