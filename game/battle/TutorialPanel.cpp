/*
 * Puts the tutorial's lessons on the battle screen and links the tutorial's script to the
 * controls. build makes the panel and sets phase 0; after that step hands the battle and this
 * object to the script, which can call back through the TutorialScreen methods. focus holds the
 * battle on one control, and resume lets it go on and takes the arrow away. Controls are looked up
 * by name under _ui, and a name that finds nothing is skipped.
 */
#include "game/battle/TutorialPanel.h"

#include <algorithm>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleControls.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleModel.h"
#include "game/battle/CooldownTimer.h"
#include "game/battle/StageManager.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/NodeFinder.h"

namespace vellmoor {

namespace {

void setTouch(engine::Node* root, const std::string& name, bool on)
{
    if (auto* widget = NodeFinder::find<engine::Widget>(root, name)) widget->setTouchEnabled(on);
}

}  // namespace

void TutorialPanel::build()
{
    if (!StageManager::getInstance().isTutorialMode()) return;
    engine::RefPtr<engine::ImageView> panel = engine::ImageView::create("tutorial-bg", engine::TextureResType::Plist);
    _panel = panel ? engine::RefPtr<engine::Node>(panel.get()) : engine::Node::create();
    _panel->setAnchorPoint(engine::Vector2(0.5f, 1.0f));
    _panel->setPosition(640.0f, 610.0f);
    _screen->addChild(_panel.get(), 2);
    const engine::Size size = _panel->getContentSize();
    engine::RefPtr<engine::Label> text = engine::Label::createWithSystemFont(
        LanguageManager::getInstance().getString("key_tutorial_phase_1"), "Arial", 20);
    if (text) {
        text->setName("textNotice");
        text->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        // The width is held at 0 or more, since a panel narrower than 50 would give a negative
        // one.
        text->setDimensions(std::max(0.0f, size.width - 50.0f), size.height);
        text->setPosition(size.width / 2, size.height / 2);
        _panel->addChild(text.get());
        // A plain pointer, good only while the panel keeps the label as its child.
        _text = text.get();
    }
    // Set last, so that a tutorialPhaseChanged call it leads to finds the panel and its text in
    // place.
    _battle.setTutorialPhase(0);
}

void TutorialPanel::step() { _battle.getTutorial().step(_battle, *this); }

void TutorialPanel::tutorialPhaseChanged(int phase)
{
    // Null until build has run, and for good in a battle that is not a tutorial.
    if (_panel) _panel->setVisible(phase == 0);
    if (phase != 0) return;
    // The first lesson: no button but the pad until each is taught.
    for (const char* name : {"jump", "dash", "attack", "special", "skill-1", "skill-2", "skill-3", "skill-4"}) {
        if (engine::Node* node = NodeFinder::find(_ui, name)) node->setVisible(false);
    }
    // The touch areas are looked up under names of their own, apart from the visuals hidden above.
    // A taught button therefore needs both show and unlock to come back.
    for (const char* name : {"jumpButton", "attackButton", "dashButton", "specialButton"}) setTouch(_ui, name, false);
}

void TutorialPanel::focus(const std::string& visual)
{
    engine::Node* node = NodeFinder::find(_ui, visual);
    if (node == nullptr) return;
    // Read before setFocus, so that holdForLesson hears of a pause left by an earlier focus and
    // not of this one.
    const bool alreadyHeld = _controls.isFocusPaused();
    // Cleared so that lastPressed answers with a touch made since this focus, not with one from
    // the lesson before.
    _controls.setLastFocused("");
    showNotice();
    node->setVisible(true);
    pointAt(node);
    _controls.setFocus(node->getBoundingBox());
    _battle.holdForLesson(alreadyHeld);
}

void TutorialPanel::showNotice()
{
    if (!_panel) return;
    // Phases other than 0 hide the panel, so each new notice has to bring it back.
    _panel->setVisible(true);
    if (_text != nullptr) {
        _text->setString(LanguageManager::getInstance().getString(StageManager::getInstance().getCurrentNotice()));
    }
}

void TutorialPanel::pointAt(engine::Node* node)
{
    const engine::BoxRect box = node->getBoundingBox();
    // Two focuses may follow each other without a resume between them; removing the old arrow
    // first keeps a single one on the screen.
    _screen->removeChildByName(_arrowName);
    engine::RefPtr<engine::Sprite> arrow = engine::Sprite::create("arrow.png");
    if (!arrow) return;
    arrow->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    // The box is used unconverted as a place in _screen, so both must share the same coordinates.
    arrow->setPosition(box.getMidX(), box.y + box.height + 20.0f);
    _screen->addChild(arrow.get(), 200, _arrowName);
    auto up = engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vector2(0, 50)).get(), 0.3f);
    auto down = engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vector2(0, -50)).get(), 0.3f);
    // The moves of 50 up and 50 down cancel out, so the arrow does not drift however often it
    // repeats. One round takes 0.5 + 0.1 + 0.5 + 0.1 = 1.2 seconds.
    auto bounce = engine::Sequence::create(
        {up.get(), engine::DelayTime::create(0.1f).get(), down.get(), engine::DelayTime::create(0.1f).get()});
    arrow->runAction(engine::RepeatForever::create(bounce.get()).get());
}

void TutorialPanel::resume()
{
    _battle.resumeFromLesson();
    _screen->removeChildByName(_arrowName);
}

void TutorialPanel::focusLater(const std::string& visual, float delay)
{
    // The callback captures this, so the object must still exist when the delay runs out. The key
    // carries the visual's name, which keeps the waits for different controls apart.
    _screen->scheduleOnce([this, visual](float) { focus(visual); }, delay, "focus_" + visual);
}

void TutorialPanel::unlock(const std::string& touchArea) { setTouch(_ui, touchArea, true); }

void TutorialPanel::show(const std::string& visual)
{
    if (engine::Node* node = NodeFinder::find(_ui, visual)) node->setVisible(true);
}

void TutorialPanel::resetDashCooldown()
{
    if (auto* cooldown = NodeFinder::find<CooldownTimer>(_ui, "dashCooldown")) cooldown->setPercentage(0.0f);
}

void TutorialPanel::showSpecialReady() { _hud.showSpecialReady(); }

const std::string& TutorialPanel::lastPressed() const { return _controls.getLastFocused(); }

}  // namespace vellmoor
