// Replays inputs through a fuzz target without libFuzzer, under any compiler:
//   fuzz_replay_NAME [--suffix .ext] FILE_OR_FOLDER... [--all FOLDER...]
// Every file (folders are walked, in name order, only the files whose names
// end with the suffix until --all) goes through LLVMFuzzerTestOneInput once;
// a crash is the failure (the sanitizers watch). A folder after --all may be
// missing (a target without regressions yet). Prints how many inputs ran.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) { return 0; }

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::string suffix;
    bool optional = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--suffix" && i + 1 < argc) {
            suffix = argv[++i];
            continue;
        }
        if (arg == "--all") {
            suffix.clear();
            optional = true;
            continue;
        }
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::recursive_directory_iterator(arg)) {
                const std::string name = entry.path().filename().string();
                if (entry.is_regular_file() &&
                    (suffix.empty() || (name.size() >= suffix.size() &&
                                        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0))) {
                    found.push_back(entry.path());
                }
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(arg, error)) {
            files.emplace_back(arg);
        } else if (!optional) {
            std::fprintf(stderr, "no such file or folder: %s\n", arg.c_str());
            return 2;
        }
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
