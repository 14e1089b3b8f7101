/*
 * Fills the level-up pop-up from the saved level and wires its two buttons. init() starts with the
 * usual layout and then adapts it twice: for a level that opens no skill, and for the highest
 * level, where no upgrade is offered. The OK button and the back key share onBackPressed(), while
 * the upgrade button goes through a loading screen to the upgrade tab.
 */
#include "game/screens/LevelUpLayer.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Widget.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/screens/CommonLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/ScreenNodes.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

engine::RefPtr<LevelUpLayer> LevelUpLayer::create() { return BaseLayer::create<LevelUpLayer>(); }

bool LevelUpLayer::init()
{
    if (!BaseLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    if (engine::Node* effect = ScreenNodes::find(this, "lvl-up-effect")) {
        const float width = effect->getContentSize().width;
        // The effect is scaled from the window's longer side plus a margin: a 1280 x 720 window
        // and a 400 wide effect give (1280 + 200) / 400 = 3.7. The width test avoids dividing by
        // zero.
        if (width > 0.0f) effect->setScale((std::max(window.width, window.height) + 200.0f) / width);
        effect->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 10.0f).get()).get());
    }
    if (engine::Node* background = ScreenNodes::find(this, "lvl-up-bg")) background->setScale(2.0f);

    const int level = SaveManager::getInstance().getInt(SaveKey::Level, 1);
    ScreenNodes::setText(this, "textLevel", ScreenNodes::format(ScreenNodes::localised("key_title_level_up"), level));
    const std::string skill = ProgressLinks::skillUnlockedAt(level);
    // An empty name means that this level opens no skill; the line is then hidden and the skill
    // point text moved to its parent's zero height.
    if (!skill.empty()) {
        ScreenNodes::setText(this, "textUnlockSkill",
                             ScreenNodes::format(ScreenNodes::localised("key_notice_unlock_skill"), skill));
    } else {
        ScreenNodes::setVisible(this, "textUnlockSkill", false);
        if (engine::Node* points = ScreenNodes::find(this, "textSkillPoint")) points->setPositionY(0.0f);
    }
    // At the highest level the upgrade button goes, OK takes the horizontal zero position, and
    // another text replaces the one about skill points. The test also holds for a saved level
    // above the maximum.
    if (level >= ResultLayer::_maxLevel) {
        if (engine::Node* ok = ScreenNodes::find(this, "buttonOk")) ok->setPositionX(0.0f);
        ScreenNodes::setVisible(this, "buttonUpgrade", false);
        ScreenNodes::setText(this, "textSkillPoint", ScreenNodes::localised("key_notice_level_up"));
    }
    if (auto* ok = ScreenNodes::find<engine::Widget>(this, "buttonOk")) {
        ok->addClickEventListener([this](engine::Ref*) { onBackPressed(); });
    }
    if (auto* upgrade = ScreenNodes::find<engine::Widget>(this, "buttonUpgrade")) {
        // Captures nothing of this layer, since the callback inside runs after the loading screen
        // has taken over.
        upgrade->addClickEventListener([](engine::Ref*) {
            engine::RefPtr<LoadingLayer> loading = LoadingLayer::create(LoadingType::Menu, [] {
                engine::RefPtr<CommonLayer> common = CommonLayer::create();
                if (!common) return;
                LayerManager::getInstance().pushLayer(common.get(), true, nullptr);
                // Listeners receive the address of this local, so they may read it only while the
                // event is being dispatched.
                int tab = CommonLayer::TAB_UPGRADE;
                engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::OpenCommonTab,
                                                                                         &tab);
            });
            if (loading) LayerManager::getInstance().setLayer(loading.get(), nullptr);
        });
    }
    return true;
}

void LevelUpLayer::onBackPressed()
{
    // Holds the layer while popLayer() may drop the last other reference to it. The test for the
    // top layer keeps a late press from closing some other layer.
    engine::RefPtr<LevelUpLayer> self(this);
    LayerManager& layers = LayerManager::getInstance();
    if (layers.getTopLayer() == this) layers.popLayer(nullptr);
}

}  // namespace vellmoor
