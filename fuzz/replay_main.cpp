// The fuzz programs' entry without libFuzzer: each file of the folders given runs once as it is, and then in a fixed
// series of damaged copies (bytes flipped, cut, doubled), a short slice of what a fuzzing run does.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Gathers input paths, sorts them, and passes each file's bytes to the linked target, first intact
// and then through `damage`. One random generator runs through all the files, so a file's damaged
// copies depend on the files before it. Return values are ignored: a target signals failure by
// ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so a target without an initializer still links; its address is then null, which `main`
// tests.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr int damagedCopies = 300;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Takes `bytes` by value, leaving the caller's original intact for the next copy; one to four
// changes pile up.
std::string damage(std::string bytes, std::mt19937& draws) {
    const int changes = 1 + static_cast<int>(draws() % 4);
    for (int change = 0; change < changes; ++change) {
        // An earlier cut may have left nothing, and a modulo by zero must be avoided.
        const size_t at = bytes.empty() ? 0 : draws() % bytes.size();
        switch (draws() % 4) {
            case 0:
                if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << (draws() % 8)));
                break;
            case 1:
                if (!bytes.empty()) bytes[at] = static_cast<char>(draws());
                break;
            case 2: bytes.resize(at); break;
            // Repeats up to 15 bytes in place: "abcdef" with `at` 2 and length 3 becomes
            // "abcdecdef".
            default: bytes.insert(at, bytes.substr(at, draws() % 16));
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::is_directory(argv[i])) {
            files.emplace_back(argv[i]);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified; sorting keeps the draws matched to the same files.
    std::ranges::sort(files);
    std::mt19937 draws(14);
    for (const std::filesystem::path& file : files) {
        const std::string bytes = readAll(file);
        run(bytes);
        for (int copy = 0; copy < damagedCopies; ++copy) run(damage(bytes, draws));
    }
    std::printf("%zu inputs, each also in %d damaged copies\n", files.size(), damagedCopies);
    return 0;
}
