/*
 * Wires named nodes of the battle's layout to one BattleControls: touch listeners go on widgets, a
 * cooldown timer lies over the dash and each unlocked skill button, and keys and freeze events
 * arrive through the screen's dispatcher. Nodes are found by name, and a build step passes over
 * one that is missing. Places and sizes are measured from the pictures at the time of the call.
 * The listeners hold a bare `this`, so this object has to outlive the widgets and the screen.
 */
#include "game/battle/BattleControlsView.h"

#include <algorithm>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleControls.h"
#include "game/battle/BattleModel.h"
#include "game/battle/BattleNodes.h"
#include "game/battle/CooldownTimer.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

namespace {

using BattleNodes::scaledSize;
using BattleNodes::showFrame;

engine::Node* find(engine::Node* ui, const std::string& name) { return BaseLayer::findNode(ui, name); }

// The middle of what a node shows, in its parent's space.
engine::Vector2 centreOf(const engine::Node* node)
{
    const engine::BoxRect box = node->getBoundingBox();
    return engine::Vector2(box.getMidX(), box.getMidY());
}

// The scale at which a cooldown wedge covers a button's picture.
float coverScale(const engine::Node* button, const engine::Node* wedge)
{
    // At least 1, so a wedge without a width causes no division by zero. A button shown 120 wide
    // over a wedge 80 wide gives 1.5.
    const float across = std::max(1.0f, wedge->getContentSize().width);
    return scaledSize(button).width / across;
}

}  // namespace

void BattleControlsView::initButton(engine::Widget* button, const engine::Size& size, const engine::Vector2& position)
{
    if (button == nullptr) return;
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::TouchEventType type) { _controls.processControls(sender, type); });
    // Turned off first, so the widget keeps the size set next instead of taking that of its
    // content.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(size);
    button->setPosition(position);
    button->setTouchEnabled(true);
}

void BattleControlsView::area(const char* name, const char* visual, engine::Size extra, engine::Vector2 shift)
{
    // Both nodes are needed: the picture gives the measure, the widget takes the touches. A
    // picture shown 100 by 100 makes the attack area 160 by 140 and moves it 30 to the left.
    engine::Node* image = find(_ui, visual);
    auto* button = dynamic_cast<engine::Widget*>(find(_ui, name));
    if (image == nullptr || button == nullptr) return;
    const engine::Size size = scaledSize(image);
    initButton(button, engine::Size(size.width + extra.width, size.height + extra.height),
               image->getPosition() + shift);
}

void BattleControlsView::buildTouchAreas()
{
    _controls.setHero(_battle.getHero());
    _controls.setControlRoot(_ui);
    area("specialButton", "special", engine::Size(), engine::Vector2());
    area("attackButton", "attack", engine::Size(60, 40), engine::Vector2(-30, 0));
    area("jumpButton", "jump", engine::Size(40, 20), engine::Vector2(0, 20));
    area("dashButton", "dash", engine::Size(40, 20), engine::Vector2(-40, 20));
}

int BattleControlsView::levelOf(int skill) const
{
    // Only the upper end is checked below, so `skill` must not be negative. A saved list of 8
    // levels gives skill 9 the default.
    const std::vector<int> levels =
        SaveManager::getInstance().getIntVec(SaveKey::SkillLevels, SaveManager::getDefaultText(SaveKey::SkillLevels));
    return skill < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(skill)] : _defaultSkillLevel;
}

const Skill* BattleControlsView::skillAt(int skill) const
{
    // The result points into the manager's list, so it is for use at once. Null means an index
    // past the end: the dash then goes on with a cooldown of 1, while a skill button is locked.
    const std::vector<Skill>& skills = SkillManager::getInstance().getSkills();
    return skill < static_cast<int>(skills.size()) ? &skills[static_cast<std::size_t>(skill)] : nullptr;
}

void BattleControlsView::buildDash()
{
    engine::Node* dash = find(_ui, "dash");
    auto* dashButton = dynamic_cast<engine::Widget*>(find(_ui, "dashButton"));
    if (dash == nullptr || dashButton == nullptr) return;
    const Skill* skill = skillAt(_dashSkill);
    engine::RefPtr<CooldownTimer> timer =
        CooldownTimer::create(skill != nullptr ? skill->getCooldown(levelOf(_dashSkill)) : 1);
    // The wedge and its seconds lie on the button itself.
    timer->setPosition(centreOf(dash));
    timer->setScale(coverScale(dash, timer.get()));
    _ui->addChild(timer.get(), dash->getLocalZOrder() + 1, "dashCooldown");
    _controls.addCooldownButton(dashButton, timer.get(), MessageType::Dash);
}

void BattleControlsView::buildSkills()
{
    for (int i = 0; i < 4; ++i) buildSkill(i);
    // The buttons that stand over the field's right side (the special, the
    // dash and the skills) let what fights behind them show through.
    for (const char* name : {"special", "dash", "skill-1", "skill-2", "skill-3", "skill-4"}) {
        if (engine::Node* image = find(_ui, name)) image->setOpacity(_fieldButtonOpacity);
    }
}

// The index, 0 to 3, selects three things that must stay in step. For i = 2 they are the node
// "skill-3", skill 11 and the message two after Skill1, so the four skill messages have to be
// consecutive values.
void BattleControlsView::buildSkill(int i)
{
    auto* image = dynamic_cast<engine::Widget*>(find(_ui, "skill-" + std::to_string(i + 1)));
    if (image == nullptr) return;
    const int index = _firstButtonSkill + i;
    const Skill* skill = skillAt(index);
    const Player* hero = _battle.getHero();
    const bool usable =
        skill != nullptr && (StageManager::getInstance().isTryMode() || hero->getLevel() >= skill->lvlUnlock);
    // The layout's scale sizes the lock; a skill's larger icon is scaled to the same size.
    const float lockScale = image->getScale();
    if (!usable) {
        // A locked button gets neither a listener nor a timer and is not registered with
        // BattleControls.
        showFrame(image, "skill-locked");
        image->setTouchEnabled(false);
        return;
    }
    // Measured before showFrame swaps the picture. With scale 0.5, a lock 100 wide and an icon 200
    // wide, the new scale is 0.5 * 100 / 200 * 1.1 = 0.275: the icon shows 55 wide where the lock
    // showed 50.
    const float lockWidth = image->getContentSize().width;
    showFrame(image, skill->getIcon(hero->getType()));
    image->setScale(lockScale * lockWidth / std::max(1.0f, image->getContentSize().width) * _skillIconGrowth);
    image->setTouchEnabled(true);
    image->addTouchEventListener(
        [this](engine::Ref* sender, engine::TouchEventType type) { _controls.processControls(sender, type); });
    engine::RefPtr<CooldownTimer> timer = CooldownTimer::create(skill->getCooldown(levelOf(index)));
    // Comes after the icon's final scale, since the centre and the cover scale are measured from
    // the picture as shown.
    timer->setPosition(centreOf(image));
    timer->setScale(coverScale(image, timer.get()));
    _ui->addChild(timer.get(), image->getLocalZOrder() + 1);
    _controls.addCooldownButton(image, timer.get(),
                                static_cast<MessageType>(static_cast<int>(MessageType::Skill1) + i));
}

void BattleControlsView::buildPad()
{
    engine::Node* knob = find(_ui, "analog");
    if (knob == nullptr) return;
    // The tag keeps the knob's resting x cut to a whole number, 160.7 becoming 160, so it has to
    // be stored before anything moves the knob.
    knob->setTag(static_cast<int>(knob->getPositionX()));
    _controls.setKnob(knob);
    engine::RefPtr<engine::Widget> pad = engine::Widget::create();
    pad->setName("analogButton");
    pad->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    pad->setContentSize(engine::Size(450, 150));
    pad->setPosition(knob->getPosition());
    pad->setTouchEnabled(true);
    pad->addTouchEventListener(
        [this](engine::Ref* sender, engine::TouchEventType type) { _controls.processControls(sender, type); });
    // Added beside the knob, because the position copied above counts in the space of the knob's
    // parent.
    if (knob->getParent() != nullptr) knob->getParent()->addChild(pad.get(), 0);
}

void BattleControlsView::listen(engine::Node* screen)
{
    engine::EventDispatcher& events = screen->getEventDispatcher();
    engine::RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { _controls.keyPressed(key); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { _controls.keyReleased(key); };
    events.addEventListenerWithSceneGraphPriority(keys.get(), screen);
    events.addCustomEventListener(
        GameEvents::PlayerFrozen,
        [this](engine::EventCustom*) {
            // Invincibility is judged when the event arrives. The unfreeze below has no such test,
            // so it also reaches BattleControls when the freeze was turned away.
            if (_battle.getHero() != nullptr && !_battle.getHero()->isInvincible()) _controls.freeze();
        },
        screen);
    events.addCustomEventListener(
        GameEvents::PlayerUnfrozen, [this](engine::EventCustom*) { _controls.unfreeze(); }, screen);
}

}  // namespace vellmoor
