// The battle's input: touches on the control areas and the keyboard.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/SpecialSignature.h"

namespace vellmoor {

void GameLayer::processControls(engine::Ref* sender, engine::TouchEventType type)
{
    _controls.processControls(sender, type);
}

void GameLayer::initKeyListeners()
{
    BattleControls::Host host;
    host.isGameEnded = [this] { return _gameEnded; };
    host.onFocusReleased = [this](const std::string&) { resumeFromFocus(); };
    host.isSpecialReady = [this] { return _specialCharge > 99; };
    host.onSpecialFired = [this] {
        if (_specialReady) _specialReady->setVisible(false);
        if (_specialPercent) _specialPercent->setVisible(true);
        _specialCharge = 0;
        SpecialSignature::play(this, _uiLayer.get(), _hero);
    };
    host.onWinKey = [this] { winGame(); };
    host.onLoseKey = [this] { failGame(); };
    // R, N and Z leave for a new battle of this stage, the next stage or the
    // next zone; the screens decide whether that stage is open.
    host.onReplayKey = [this] { leaveBattle(BattleExit::NewBattle); };
    host.onNextStageKey = [this] { leaveBattle(BattleExit::NextStage); };
    host.onNextZoneKey = [this] { leaveBattle(BattleExit::NextZone); };
    _controls.setHost(std::move(host));
    _controls.setDebugKeysEnabled(BattleScreens::current().debugKeys);

    engine::RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { _controls.keyPressed(key); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { _controls.keyReleased(key); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), this);
}

}  // namespace vellmoor
