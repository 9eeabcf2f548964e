// Reading and writing text files: a 40 MiB file read and decoded, or encoded
// and written (safely: temporary file, fsync, rename), in UTF-8, UTF-16LE,
// 1252 and 437; and the parameter check of 1,000 files of 40 KB.
//
// The data files stay in $MORVANE_BENCH_DIR (default /tmp/morvane-bench) so
// that bench/compare_encodings.sh can time cat and iconv on the same bytes.

#include "app/sources/FileParameters.h"
#include "rtl/strings/Codec.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace morvane;
using rtl::strings::String;
using rtl::strings::TBomType;

// 40 × 1024 × 1024 = 41,943,040 bytes, counted on the encoded file including its BOM, not on the
// UTF-16 text in memory.
constexpr std::size_t kBigSize = 40u * 1024 * 1024;
constexpr std::size_t kSmallSize = 40u * 1000;
constexpr int kSmallCount = 1000;

std::filesystem::path BenchFolder() {
    const char* dir = std::getenv("MORVANE_BENCH_DIR");
    // An unset variable and one set to nothing both select the default folder.
    std::filesystem::path folder = dir && *dir ? dir : "/tmp/morvane-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

/// German prose with umlauts and CR LF line breaks, about `units` UTF-16 units.
String SampleText(std::size_t units) {
    static const String line =
        u"Größere Änderungen an über 100 Dateien: Straße, Übermaß, Öl – schön und "
        u"zuverlässig, ohne Datenverlust; the quick brown fox jumps over the lazy dog.\r\n";
    String text;
    // The loop below overshoots by less than one line, so this reserve spares it any reallocation.
    text.reserve(units + line.size());
    while (text.size() < units)
        text += line;
    // Cuts to the exact count, so the last line may end in mid-sentence and without its CR LF.
    text.resize(units);
    return text;
}

// One row per encoding; Name serves as file name, as benchmark label and, behind "out-", as the
// name of the written file.
struct TBigFile {
    const char* Name;
    std::uint32_t CodePage;
    TBomType Bom;
};

// The benchmarks pick a row by position through DenseRange(0, 3), which includes both ends, so a
// row added here needs a larger upper bound in both registrations.
constexpr TBigFile kBigFiles[] = {
    {"big-utf8.txt", 65001, TBomType::bomUnknown},
    {"big-utf16le.txt", 1200, TBomType::bomUTF16LE},
    {"big-1252.txt", 1252, TBomType::bomUnknown},
    {"big-437.txt", 437, TBomType::bomUnknown},
};

/// A text whose bytes in the code page (with BOM) come to 40 MiB.
String TextOfBytes(std::uint32_t codePage, TBomType bom) {
    const std::size_t bomSize = rtl::strings::GetBomBytes(bom).size();
    String text = SampleText(kBigSize);
    // Encodes, measures and shortens until the bytes fit. UTF-16LE with its 2-byte BOM starts at
    // 83,886,082 bytes for 41,943,040 units; at 2 bytes a unit 20,971,521 units go, and the
    // remaining 20,971,519 make exactly 40 MiB.
    for (;;) {
        const std::size_t size = rtl::strings::EncodeText(text, codePage)->size() + bomSize;
        if (size <= kBigSize)
            return text;
        // Remove about as many units as there are bytes too many.
        const std::size_t unitBytes = std::max<std::size_t>(1, size / text.size());
        // At least one unit goes in each round; otherwise an excess smaller than unitBytes would
        // divide to 0 and the loop would never end.
        text.resize(text.size() - std::max<std::size_t>(1, (size - kBigSize) / unitBytes));
    }
}

// Built on first use and then kept, so the repeated encoding in TextOfBytes is paid once per row.
const String& BigText(std::size_t index) {
    static std::vector<String> texts(std::size(kBigFiles));
    if (texts[index].empty())
        texts[index] = TextOfBytes(kBigFiles[index].CodePage, kBigFiles[index].Bom);
    return texts[index];
}

const std::filesystem::path& BigFile(std::size_t index) {
    static std::vector<std::filesystem::path> paths(std::size(kBigFiles));
    // An empty path means not yet written by this process; a file left by an earlier run is
    // written again.
    if (paths[index].empty()) {
        paths[index] = BenchFolder() / kBigFiles[index].Name;
        rtl::strings::WriteTextFile(paths[index], kBigFiles[index].CodePage, kBigFiles[index].Bom,
                                    BigText(index));
    }
    return paths[index];
}

void BM_ReadAndDecode(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    const TBigFile& file = kBigFiles[index];
    // Fetched before the loop so that generating and writing the file stay out of the timing.
    const auto& path = BigFile(index);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        // Declared inside the loop, so every pass also pays for allocating and freeing the decoded
        // text.
        String text;
        if (!rtl::strings::ReadTextFile(path, file.CodePage, text))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetLabel(file.Name);
}
BENCHMARK(BM_ReadAndDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EncodeAndWrite(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    const TBigFile& file = kBigFiles[index];
    // The prefix keeps the output apart from the files that BM_ReadAndDecode reads.
    const auto target = BenchFolder() / (std::string("out-") + file.Name);
    const String& text = BigText(index);
    for (auto _ : state) {
        if (!rtl::strings::WriteTextFile(target, file.CodePage, file.Bom, text))
            state.SkipWithError("write failed");
    }
    // The size is read after the loop because the first pass may be what creates the target.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(target)));
    state.SetLabel(file.Name);
}
BENCHMARK(BM_EncodeAndWrite)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

const std::vector<std::filesystem::path>& SmallFiles() {
    static const std::vector<std::filesystem::path> files = [] {
        const auto folder = BenchFolder() / "small";
        std::filesystem::create_directories(folder);
        std::vector<std::filesystem::path> paths;
        // 40,000 × 95 / 100 = 38,000 units; the umlauts take two bytes each in UTF-8, which brings
        // the file to roughly 41,000 bytes.
        const String text = SampleText(kSmallSize * 95 / 100); // ~40 KB of UTF-8
        for (int i = 0; i < kSmallCount; ++i) {
            paths.push_back(folder / ("file" + std::to_string(i) + ".txt"));
            rtl::strings::WriteTextFile(paths.back(), 65001, TBomType::bomUnknown, text);
        }
        return paths;
    }();
    return files;
}

void BM_ParameterCheck(benchmark::State& state) {
    // The first call to SmallFiles() writes all the files, here and therefore untimed.
    std::vector<app::sources::TFileInfo> infos(SmallFiles().size());
    for (std::size_t i = 0; i < infos.size(); ++i)
        infos[i].FullPath = rtl::strings::PathToText(SmallFiles()[i]);
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        // Reader, result list and checker are new in each pass, so none of them carries anything
        // over from the pass before.
        app::sources::TFileInfoReader reader;
        app::sources::TInvalidFiles invalid;
        app::sources::TFileCheck checker(reader, invalid, {});
        checker.Execute(infos, cancel);
        if (!invalid.IsEmpty())
            state.SkipWithError("a valid file was found invalid");
    }
    // Items are files, so the reported rate is files checked per second.
    state.SetItemsProcessed(state.iterations() * kSmallCount);
}
BENCHMARK(BM_ParameterCheck)->Unit(benchmark::kMillisecond);

} // namespace
