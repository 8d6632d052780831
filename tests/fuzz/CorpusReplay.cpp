// The fuzz targets' stand-in for libFuzzer's main in the everyday build (gcc, no libFuzzer): feeds the
// empty input and then every file of the given folders (or the given files) to LLVMFuzzerTestOneInput
// once, in name order, so each target compiles and runs its seed corpus in every test run. A target
// that crashes or trips a sanitizer fails the test; the exit status is 1 when an argument cannot be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerTestOneInput(nullptr, 0);
    int replayed = 1;
    bool unreadable = false;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file(ec)) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const auto& file : files) {
            if (Replay(file)) {
                ++replayed;
            } else {
                std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
                unreadable = true;
            }
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return unreadable ? 1 : 0;
}
