// Scene descriptions: the game boots headless once on the shipped content;
// then each input is read as "scenes.plist" and every scene it describes is
// built. Loading either succeeds or stops with a ContentError.
#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/HeadlessBoot.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScene.h"
#include "platform/log/Log.h"

namespace {
vellmoor::HeadlessBootResult& boot()
{
    static vellmoor::HeadlessBootResult result;
    return result;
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
    boot() = vellmoor::bootHeadless(fuzz::ContentOverlay::shared().root(), options);
    if (!boot()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ContentOverlay& overlay = fuzz::ContentOverlay::shared();
    const std::string file = "configs/scenes.plist";
    // The fonts, textures and every other file stay cached from the boot;
    // only the replaced file is read again.
    overlay.put(file, data, size);
    vellmoor::UIManager::reset();
    vellmoor::UIManager& ui = vellmoor::UIManager::getInstance();
    try {
        ui.load();
        for (const auto& scene : ui.getScenes()) {
            engine::RefPtr<engine::Node> parent = engine::Node::create();
            ui.loadScene(scene->name, parent.get());
        }
    } catch (const engine::ContentError&) {
    }
    vellmoor::UIManager::reset();
    overlay.restore(file);
    return 0;
}
