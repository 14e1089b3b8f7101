#include "game/screens/RewardLayer.h"

#include "engine/ui/Widget.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"

namespace vellmoor {

engine::RefPtr<RewardLayer> RewardLayer::create() { return BaseLayer::create<RewardLayer>(); }

bool RewardLayer::init()
{
    if (!BaseLayer::init()) return false;
    _owned = SaveManager::getInstance().getIntVec(SaveKey::PowerUps, SaveManager::getDefaultText(SaveKey::PowerUps));
    _used.assign(_owned.size(), 0);

    StageManager& stages = StageManager::getInstance();
    ScreenNodes::setText(this, "stageText",
                         ScreenNodes::format(ScreenNodes::localised("key_title_zone_stage"),
                                             stages.getCurrentZoneIndex() + 1, stages.getCurrentStageIndex() + 1));
    const Stage& stage = stages.getCurrentStage();
    ScreenNodes::setText(this, "goldText", std::to_string(stage.getGold()));
    ScreenNodes::setText(this, "expText", std::to_string(stage.getExp()));

    if (auto* playButton = ScreenNodes::find<engine::Widget>(this, "playButton")) {
        playButton->addClickEventListener([this](engine::Ref*) { play(); });
    }
    return true;
}

engine::RefPtr<engine::Node> RewardLayer::addPowerUp(unsigned) { return nullptr; }

void RewardLayer::play()
{
    ScreenFlow::openBattle();
}

}  // namespace vellmoor
