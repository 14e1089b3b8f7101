#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "game/play/BattleRun.h"
#include "game/play/BattleSelection.h"

namespace vellmoor {

class AppDelegate;
class GameLayer;

// What the desktop and the browser builds do alike to start the game and to
// put the engine down; each keeps its own window or page, input and sound.
namespace FrontendBoot {

// Atlas pages load their image through the texture cache the first time a
// region of theirs is drawn; a missing image is remembered (and the region
// drawn as flat colour).
void installAtlasPageTextures();

// The game's start: the simulated adverts and the desktop's analytics, the
// application's start-up, Space and Enter winning and losing a battle when
// debugKeys is set, then, when battle is given, that battle opened straight
// away (into opened). False with the reason in error (the content error that
// stopped the start-up among them).
bool launch(AppDelegate& app, bool debugKeys, const BattleSelection* battle, engine::RefPtr<GameLayer>& opened,
            std::string& error);

// A battle run of the selection at the fixed frame time dt, its seed the
// selection's (fallbackSeed when it has none), named in the recording's header
// with the selection.
BattleRun::Options runOptions(const BattleSelection& selection, float dt, std::uint32_t fallbackSeed);

// After the front end let go of its battle and application: the scenes and
// what they hold, the atlas pages' textures, the sound and the store.
void shutDownEngine();

}  // namespace FrontendBoot

}  // namespace vellmoor
