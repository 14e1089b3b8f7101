/*
 * These functions start the application, optionally open one battle, prepare the settings for a
 * battle run and take the shared engine objects down again. The texture provider installed here
 * stays in SkeletonNode until shutDownEngine replaces it with an empty one, so the two belong
 * together.
 */
#include "game/play/FrontendBoot.h"

#include <exception>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/play/BattleSetup.h"
#include "game/services/AppUtils.h"

namespace vellmoor::FrontendBoot {

void installAtlasPageTextures()
{
    // The map lives inside the stored function and holds a counted reference to each page's
    // texture, keyed by folder plus file name, so atlases naming the same file share one entry.
    engine::SkeletonNode::setPageTextureProvider(
        [pages = std::unordered_map<std::string, engine::RefPtr<engine::Texture2D>>()](
            const engine::Atlas& atlas, int page) mutable -> const engine::Texture2D* {
            if (page < 0 || static_cast<std::size_t>(page) >= atlas.pages().size()) return nullptr;
            const std::string file = atlas.folder() + atlas.pages()[static_cast<std::size_t>(page)].file;
            auto found = pages.find(file);
            if (found == pages.end()) {
                found =
                    pages
                        .emplace(file, engine::RefPtr<engine::Texture2D>(engine::TextureCache::shared().addImage(file)))
                        .first;
            }
            return found->second.get();
        });
}

bool launch(AppDelegate& app, bool debugKeys, const BattleSelection* battle, engine::RefPtr<GameLayer>& opened,
            std::string& error)
{
    try {
        AppUtils::useDesktopServices();
        app.applicationDidFinishLaunching();
        // A player never wins or loses at a key press; tests ask for it.
        BattleScreens::current().debugKeys = debugKeys;
        // The game opens on its start screen; a battle asked for on the
        // command line or in the page's address opens straight away instead.
        if (battle != nullptr) opened = openBattle(*battle, error);
        // With no battle asked for, reaching this point is success; otherwise success depends on
        // openBattle having returned a layer.
        return battle == nullptr || opened;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

BattleRun::Options runOptions(const BattleSelection& selection, float dt, std::uint32_t fallbackSeed)
{
    BattleRun::Options run;
    run.dt = dt;
    run.seed = selection.seed.value_or(fallbackSeed);
    run.selection = selection;
    // Written back so the selection carries the seed really used: with none given and a fallback
    // of 7, both seeds become 7.
    run.selection.seed = run.seed;
    return run;
}

void shutDownEngine()
{
    // The director is reset first, while the textures and sound its scenes may hold still exist.
    engine::Director::getInstance().reset();
    engine::SkeletonNode::setPageTextureProvider({});
    engine::TextureCache::shared().removeAllTextures();
    engine::AudioEngine::shared().end();
    engine::AudioEngine::shared().setBackend(nullptr);
    engine::KeyValueStore::shared().close();
}

}  // namespace vellmoor::FrontendBoot
