// The fighters' configuration files (configs/players/*.plist and
// configs/allies/*.plist), each read as a battle reads it: by making that
// hero or ally. The game boots headless once on the shipped content; the
// first byte of an input picks one of those files (in name order), the rest
// replaces it, and the fighter of that file is made. It either comes out or
// stops with a ContentError naming the file; anything else is a fault. The
// shipped file is then put back.
//
// With VELLMOOR_FUZZ_SEEDS=DIR, the initialisation first writes one seed per
// file into DIR (its index byte, then the file).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "fuzz/FuzzSupport.h"
#include "game/actors/allies/Ally.h"
#include "game/actors/player/Player.h"
#include "game/app/HeadlessBoot.h"
#include "game/common/Commons.h"
#include "game/common/GameTypes.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

struct File {
    std::string path;
    bool hero;
    int type;
};

std::vector<File>& files()
{
    static std::vector<File> list;
    return list;
}

void make(const File& file)
{
    engine::Random::shared().seed(1);
    if (file.hero) {
        engine::RefPtr<vellmoor::Player> hero =
            vellmoor::Player::createWithType(static_cast<vellmoor::PlayerType>(file.type));
        if (hero) hero->cleanup();
    } else {
        engine::RefPtr<vellmoor::Ally> ally =
            vellmoor::Ally::createWithType(static_cast<vellmoor::AllyType>(file.type));
        if (ally) ally->cleanup();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Bad files are the point here: their log lines would only slow the run.
    platform::setLogSink([](const std::string&) {});
    vellmoor::HeadlessOptions options;
    options.storePath = ":memory:";
    options.writablePath = fuzz::scratchFolder();
    options.fixedTime = 1767268800.0;
    static vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(fuzz::ContentOverlay::shared().root(), options);
    if (!boot) __builtin_trap();
    for (int t = 0; t < vellmoor::PlayerTypeCount; ++t) {
        files().push_back(
            {"configs/players/" + vellmoor::Commons::getPlayerName(static_cast<vellmoor::PlayerType>(t)) + ".plist",
             true, t});
    }
    for (int t = 0; t < vellmoor::AllyTypeCount; ++t) {
        files().push_back({std::string("configs/allies/") +
                               vellmoor::Ally::createWithType(static_cast<vellmoor::AllyType>(t))->getSkeletonName() +
                               ".plist",
                           false, t});
    }
    std::vector<std::string> paths;
    for (const File& file : files()) paths.push_back(file.path);
    fuzz::writeIndexedSeeds(paths);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const File& file = files()[data[0] % files().size()];
    fuzz::withReplacedFile(file.path, data + 1, size - 1, [&file] { make(file); });
    return 0;
}
