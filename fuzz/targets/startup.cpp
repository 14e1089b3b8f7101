// Stage, table and every other property-list file of the content through the
// game's own start-up: the first byte picks the shipped file (in name order)
// that the rest replaces, then the game boots headless on that content. Start-up
// either completes or stops with its one error line; it never crashes.
//
// With VELLMOOR_FUZZ_SEEDS=DIR, the initialisation first writes one seed per
// shipped file into DIR (its index byte, then the file).
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/app/HeadlessBoot.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string>& files()
{
    static std::vector<std::string> list;
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Bad files are the point here: their log lines would only slow the run.
    platform::setLogSink([](const std::string&) {});
    const fs::path content = fs::path(VELLMOOR_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.is_regular_file() && entry.path().extension() == ".plist") {
            files().push_back(fs::relative(entry.path(), content).string());
        }
    }
    std::sort(files().begin(), files().end());
    if (files().size() > 256) files().resize(256);
    fuzz::writeIndexedSeeds(files());
    fuzz::ContentOverlay::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || files().empty()) return 0;
    const std::string& file = files()[data[0] % files().size()];
    fuzz::ContentOverlay& overlay = fuzz::ContentOverlay::shared();
    overlay.put(file, data + 1, size - 1);
    vellmoor::HeadlessOptions options;
    options.storePath = ":memory:";
    options.writablePath = fuzz::scratchFolder();
    options.fixedTime = 1767268800.0;
    vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(overlay.root(), options);
    boot.app.reset();
    overlay.restore(file);
    return 0;
}
