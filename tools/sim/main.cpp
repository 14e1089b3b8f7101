// vellmoor-sim: boots the game headless on a content folder and runs frames.
//   vellmoor-sim --content DIR [--frames N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/HeadlessBoot.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vellmoor-sim --content DIR [--frames N]\n");
    return 2;
}

// A scratch folder for the run's store, removed at exit.
std::string makeScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string content = "content";
    long frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || frames < 0) return usage();
        } else {
            return usage();
        }
    }

    const std::string scratch = makeScratchDir();
    if (scratch.empty()) {
        std::fprintf(stderr, "vellmoor-sim: cannot create a scratch folder\n");
        return 1;
    }

    vellmoor::HeadlessOptions options;
    options.writablePath = scratch;
    options.storePath = scratch + "/UserDefault.sqlite";
    int status = 0;
    {
        vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(content, options);
        if (!boot) {
            std::fprintf(stderr, "%s\n", vellmoor::formatStartupError(boot.error).c_str());
            status = 1;
        } else {
            engine::Director& director = engine::Director::getInstance();
            const float dt = vellmoor::AppDelegate::_frameInterval;
            for (long f = 0; f < frames; ++f) director.mainLoop(dt);
            std::printf("vellmoor-sim: started on %s, ran %ld frames (%.2f s of game time)\n", content.c_str(),
                        frames, static_cast<double>(frames) * static_cast<double>(dt));
        }
        engine::Director::getInstance().reset();
    }
    engine::KeyValueStore::shared().close();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
