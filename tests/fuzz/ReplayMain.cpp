// Replays fuzz inputs without libFuzzer: every file named on the command line,
// and every file below every folder named, goes once through the target.
// Fails when there is nothing to replay, so that a moved corpus cannot pass
// unnoticed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& AArgument) {
    std::vector<fs::path> inputs;
    if (!fs::is_directory(AArgument)) {
        inputs.push_back(AArgument);
        return inputs;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(AArgument))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::ranges::sort(inputs);
    return inputs;
}

bool Replay(const fs::path& AInput) {
    std::ifstream in(AInput, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", AInput.c_str());
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    bool failed = false;
    for (int i = 1; i < argc; ++i)
        for (const fs::path& input : InputsOf(argv[i])) {
            std::fprintf(stderr, "replaying %s\n", input.c_str());
            if (Replay(input))
                ++replayed;
            else
                failed = true;
        }
    std::fprintf(stderr, "%zu inputs replayed\n", replayed);
    return failed || replayed == 0 ? 1 : 0;
}
