// The guided tutorial battle: each wave teaches one control; the battle holds
// still while the control to use is highlighted.
#include <algorithm>
#include <cmath>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/actors/player/PlayerJump.h"
#include "game/battle/BattleActors.h"
#include "game/battle/CooldownTimer.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

// Searches depth first, trying the direct children of each node before their subtrees. A null root
// or an absent name gives nullptr, so callers must accept a missing control.
engine::Node* findIn(engine::Node* root, const std::string& name)
{
    if (root == nullptr) return nullptr;
    if (engine::Node* child = root->getChildByName(name)) return child;
    for (const engine::RefPtr<engine::Node>& child : root->getChildren()) {
        if (engine::Node* found = findIn(child.get(), name)) return found;
    }
    return nullptr;
}

void setTouch(engine::Node* root, const std::string& name, bool on)
{
    // dynamic_cast turns both a missing node and one that is not a Widget into null, so either is
    // skipped without effect.
    if (auto* widget = dynamic_cast<engine::Widget*>(findIn(root, name))) widget->setTouchEnabled(on);
}

constexpr const char* ArrowName = "arrow";
constexpr int BoneFlier = 2;

}  // namespace

void GameLayer::setTutorialPhase(TutorialPhase phase)
{
    _tutorialPhase = phase;
    // Zero marks the lesson of the new phase as not yet given; updateTutorial tests for it before
    // highlighting a control in phases 3 to 6.
    _tutorialTimer = 0.0f;
    if (_tutorialPanel) _tutorialPanel->setVisible(false);
    // Phase 0 alone strips the controls. The four buttons get their touch back in phases 1, 2 and
    // 6, and setFocusButton makes a hidden control visible when its lesson comes.
    if (phase != 0) return;
    if (_tutorialPanel) _tutorialPanel->setVisible(true);
    for (const char* name : {"jump", "dash", "attack", "special", "skill-1", "skill-2", "skill-3", "skill-4"}) {
        if (engine::Node* node = findIn(_uiLayer.get(), name)) node->setVisible(false);
    }
    for (const char* name : {"jumpButton", "attackButton", "dashButton", "specialButton"}) {
        setTouch(_uiLayer.get(), name, false);
    }
}

void GameLayer::setFocusButton(engine::Node* node)
{
    // Leaving before anything changes means a control that was not found cannot put the battle on
    // hold.
    if (node == nullptr) return;
    // Read before setFocus below, so that it tells of an earlier hold and not of the one being set
    // up here.
    const bool alreadyHeld = _controls.isFocusPaused();
    _controls.setLastFocused("");
    if (_tutorialPanel) {
        _tutorialPanel->setVisible(true);
        if (_tutorialText != nullptr) {
            _tutorialText->setString(
                LanguageManager::getInstance().getString(StageManager::getInstance().getCurrentNotice()));
        }
    }
    node->setVisible(true);
    const engine::BoxRect box = node->getBoundingBox();
    removeChildByName(ArrowName);
    if (engine::RefPtr<engine::Sprite> arrow = engine::Sprite::create("arrow.png")) {
        arrow->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
        // With its anchor at bottom centre, the arrow's tip end rests 20 units above the control:
        // a box at y 40 with height 100 puts it at y 160.
        arrow->setPosition(box.getMidX(), box.y + box.height + 20.0f);
        addChild(arrow.get(), 200, ArrowName);
        auto up = engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vector2(0, 50)).get(), 0.3f);
        auto down = engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vector2(0, -50)).get(), 0.3f);
        // The two moves cancel out, so the arrow does not drift; one round takes 0.5 + 0.1 + 0.5 +
        // 0.1 = 1.2 seconds.
        auto bounce = engine::Sequence::create(
            {up.get(), engine::DelayTime::create(0.1f).get(), down.get(), engine::DelayTime::create(0.1f).get()});
        arrow->runAction(engine::RepeatForever::create(bounce.get()).get());
    }
    _controls.setFocus(box);
    _hero->clearAttack();
    // The follow-up highlight of phases 3 and 4 arrives with the timer no longer 0, and the hero
    // then keeps the state he is in, such as a jump. At the first highlight the timer is still 0,
    // so he is put to idle.
    const bool acting = (_tutorialPhase == 3 || _tutorialPhase == 4) && _tutorialTimer != 0.0f;
    if (!acting) _hero->changeState(PlayerIdle::getInstance());
    // resumeFromFocus answers a hold with one onEnter for each node, so onExit must not be
    // repeated when the focus only moves or is set again.
    if (alreadyHeld) return;  // the hero and the enemies are held already
    _hero->onExit();
    _enemyLayer->onExit();
}

void GameLayer::resumeFromFocus()
{
    _hero->onEnter();
    _enemyLayer->onEnter();
    removeChildByName(ArrowName);
}

void GameLayer::focusLater(const std::string& name, float delay)
{
    // The control is looked up when the timer fires, not when it is scheduled, so no node pointer
    // has to stay valid during the delay.
    scheduleOnce([this, name](float) { setFocusButton(findIn(_uiLayer.get(), name)); }, delay, "focus_" + name);
}

void GameLayer::updateTutorial()
{
    engine::Node* ui = _uiLayer.get();
    const std::string& pressed = _controls.getLastFocused();
    // From phase 3 on the timer serves as a step marker: 0 is waiting, 0.5 is lesson given, -1 is
    // follow-up scheduled, 1 is field empty afterwards. The == tests work because these exact
    // values are assigned here.
    switch (_tutorialPhase) {
        case 0:
            if (_enemyLayer->getChildrenCount() > 0) setTutorialPhase(1);
            break;
        case 1:
            // Kind -1 accepts any enemy. There is no timer step here: the focus is set again on
            // each call that meets the condition, until the attack button is recorded as pressed.
            if (pressed != "attackButton" && nearestEnemy(220.0f, -1, false, false) != nullptr) {
                setTouch(ui, "attackButton", true);
                setFocusButton(findIn(ui, "attack"));
            }
            break;
        case 2:
            if (pressed != "dashButton") {
                setTouch(ui, "jumpButton", true);
                setTouch(ui, "dashButton", true);
                if (engine::Node* jump = findIn(ui, "jump")) jump->setVisible(true);
                setFocusButton(findIn(ui, "dash"));
            }
            break;
        case 3:
            if (_tutorialTimer == 0.0f) {
                if (engine::Node* flier = nearestEnemy(180.0f, BoneFlier, false, false)) {
                    // A hero already in the air needs no jump lesson, so the phase goes straight
                    // on to the attack follow-up.
                    if (_hero->isInState(PlayerJump::getInstance())) {
                        _tutorialTimer = 0.5f;
                    } else {
                        _hero->faceTo(flier);
                        setFocusButton(findIn(ui, "jump"));
                        // Set after setFocusButton, which reads a timer of 0 as the first
                        // highlight and puts the hero to idle.
                        _tutorialTimer = 0.5f;
                    }
                }
            } else if (_tutorialTimer == 0.5f) {
                // Leaving 0.5 at once keeps later calls from scheduling the follow-up again.
                _tutorialTimer = -1.0f;
                focusLater("attack", 0.5f);
            }
            break;
        case 4:
            if (_tutorialTimer == 0.0f) {
                // The last argument turns the kind test round: any living enemy within 300 except
                // type 2 will do.
                if (engine::Node* enemy = nearestEnemy(300.0f, BoneFlier, false, true)) {
                    _hero->faceTo(enemy);
                    if (auto* cooldown = dynamic_cast<CooldownTimer*>(findIn(ui, "dashCooldown"))) {
                        cooldown->setPercentage(0.0f);
                    }
                    setFocusButton(findIn(ui, "dash"));
                    _tutorialTimer = 0.5f;
                }
            } else if (_tutorialTimer == 0.5f) {
                _tutorialTimer = -1.0f;
                focusLater("attack", 0.5f);
            }
            break;
        case 5:
            if (_tutorialTimer == 0.0f && nearestEnemy(300.0f, -1, false, false) != nullptr) {
                setFocusButton(findIn(ui, "skill-1"));
                _tutorialTimer = 0.5f;
            }
            break;
        case 6:
            if (_tutorialTimer == 0.0f && nearestEnemy(300.0f, -1, true, false) != nullptr) {
                _tutorialTimer = 0.5f;
                // The lesson fills the gauge: the special works only when it is full.
                _specialCharge = std::max(_specialCharge, 100);
                if (_specialReady) _specialReady->setVisible(true);
                if (_specialPercent) _specialPercent->setVisible(false);
                setTouch(ui, "specialButton", true);
                setFocusButton(findIn(ui, "special"));
            }
            break;
        default: break;
    }
    // Phases 1 and 2 leave the timer at 0, so the recorded button is their only proof that the
    // lesson was followed.
    const bool focusedPressed =
        (_tutorialPhase == 1 && pressed == "attackButton") || (_tutorialPhase == 2 && pressed == "dashButton");
    if ((_tutorialTimer != 0.0f || focusedPressed) && _enemyLayer->getChildrenCount() == 0) _tutorialTimer = 1.0f;
}

}  // namespace vellmoor
