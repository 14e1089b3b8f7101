/*
 * Passes the zone, along with the stage manager's current selection, to BattleBackground to build
 * the scenery, and picks the battle music. The selection must be made before the layers are
 * requested.
 */
#include "game/battle/Zone.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/StageManager.h"

namespace vellmoor {

engine::RefPtr<engine::ParallaxNode> Zone::getBackground(int fightPointCount) const
{
    const StageManager& stages = StageManager::getInstance();
    return BattleBackground::createBackground(*this, stages.getCurrentStageIndex(), stages.getCurrentDiffIndex(),
                                              fightPointCount);
}

engine::RefPtr<engine::Node> Zone::getAnimObjectLayer(int fightPointCount) const
{
    return BattleBackground::createAnimObjectLayer(*this, StageManager::getInstance().getCurrentStageIndex(),
                                                   fightPointCount);
}

std::string Zone::getSound() const
{
    // Without this test an empty list would make last -1 and ask for a random number from 0 to -1.
    if (sounds.empty()) return "";
    const int last = static_cast<int>(sounds.size()) - 1;
    return sounds[static_cast<std::size_t>(engine::Random::shared().nextInt(0, last))];
}

}  // namespace vellmoor
