// Scene descriptions: the fuzzed bytes are "scenes.plist"; the game boots
// headless on that content and builds every scene the file describes.
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/HeadlessBoot.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ContentOverlay::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ContentOverlay& overlay = fuzz::ContentOverlay::shared();
    overlay.put("scenes.plist", data, size);
    vellmoor::HeadlessOptions options;
    options.storePath = ":memory:";
    options.writablePath = fuzz::scratchFolder();
    options.fixedTime = 1767268800.0;
    vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(overlay.root(), options);
    if (boot) {
        vellmoor::UIManager& ui = vellmoor::UIManager::getInstance();
        for (const auto& scene : ui.getScenes()) {
            engine::RefPtr<engine::Node> parent = engine::Node::create();
            ui.loadScene(scene->name, parent.get());
        }
    }
    boot.app.reset();
    engine::Director::getInstance().reset();
    overlay.restore("scenes.plist");
    return 0;
}
