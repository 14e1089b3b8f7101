#include "game/screens/ScreenFlow.h"

#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/screens/CommonLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/SelectStageLayer.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace ScreenFlow {

namespace {

void setOnly(const engine::RefPtr<BaseLayer>& layer)
{
    if (layer) LayerManager::getInstance().setLayer(layer.get(), nullptr);
}

void throughLoading(LoadingType type, LoadingLayer::Completion completion)
{
    setOnly(LoadingLayer::create(type, std::move(completion)));
}

}  // namespace

engine::RefPtr<BaseLayer> makeCommonLayer() { return CommonLayer::create(); }
engine::RefPtr<BaseLayer> makeStageSelect() { return SelectStageLayer::create(); }

void openMenu()
{
    throughLoading(LoadingType::Menu, [] { setOnly(makeCommonLayer()); });
}

void openStageSelect()
{
    throughLoading(LoadingType::Menu, [] { setOnly(makeStageSelect()); });
}

void openBattle()
{
    throughLoading(LoadingType::Battle, [] { newBattle(); });
}

void newBattle()
{
    // The menus have chosen zone, stage, difficulty, mode and hero already
    // (the stage manager and the save data hold them).
    engine::RefPtr<GameLayer> battle = GameLayer::create();
    if (battle) {
        LayerManager::getInstance().setLayer(battle.get(), nullptr);
    } else {
        // No hero to fight with: back to the menus rather than a stuck screen.
        setOnly(makeCommonLayer());
    }
}

void leaveBattleToMenus()
{
    const bool tryBattle = StageManager::getInstance().isTryMode();
    throughLoading(LoadingType::Menu, [tryBattle] {
        const MenuScreens::Maker& select = MenuScreens::current().selectCharacter;
        engine::RefPtr<BaseLayer> screen = tryBattle && select ? select() : nullptr;
        setOnly(screen ? screen : makeCommonLayer());
    });
}

}  // namespace ScreenFlow

}  // namespace vellmoor
