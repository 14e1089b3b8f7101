// The battle's display and its control areas.
#include <algorithm>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/battle/BannerCaption.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/CooldownTimer.h"
#include "game/battle/GameLayer.h"
#include "game/battle/HeroMarker.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

// The room a node takes up in its parent: content size times its own scale, so 100 by 50 at scale
// 0.8 gives 80 by 40. Scales of the nodes above it are not counted. A null node gives a default
// Size, so a failed lookup can be passed in.
engine::Size scaledSize(const engine::Node* node)
{
    if (node == nullptr) return engine::Size();
    return engine::Size(node->getContentSize().width * node->getScaleX(),
                        node->getContentSize().height * node->getScaleY());
}

// Swaps the picture of an image view for a named sprite frame. A null node, or one that is not an
// ImageView, fails the cast and stays as it is, so callers need not check their lookup first.
void showFrame(engine::Node* node, const std::string& frame)
{
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) image->loadTexture(frame, engine::TextureResType::Plist);
}

// The middle of what a node shows, in its parent's space.
engine::Vector2 centreOf(const engine::Node* node)
{
    // Taken from the bounding box and not from the position, because the position marks the anchor
    // point and is the middle only when the anchor is centred.
    const engine::BoxRect box = node->getBoundingBox();
    return engine::Vector2(box.getMidX(), box.getMidY());
}

// The scale at which a cooldown wedge covers a button's picture.
float coverScale(const engine::Node* button, const engine::Node* wedge)
{
    // The floor of 1 keeps a wedge without width from causing a division by zero. Only widths are
    // compared: a button 100 wide at scale 0.8 and a wedge 160 wide give 80 / 160 = 0.5.
    const float across = std::max(1.0f, wedge->getContentSize().width);
    return scaledSize(button).width / across;
}

// Indexes into both the skill list and the saved skill levels: the dash reads entry 6, the four
// skill buttons read entries 9 to 12.
constexpr int DashSkill = 6;
constexpr int FirstButtonSkill = 9;
// Stands in for the level of a skill the saved list is too short to hold, such as skill 12 when
// ten levels are saved.
constexpr int DefaultSkillLevel = 20;
constexpr float SpecialFrameTime = 0.05f;

}  // namespace

// Puts the loaded nodes under the UI layer, each with the draw order it came with. It has to run
// before initUIs, which looks its nodes up by name below that layer.
void GameLayer::buildUiScene(std::vector<engine::RefPtr<engine::Node>> sceneNodes)
{
    for (const engine::RefPtr<engine::Node>& node : sceneNodes) _uiLayer->addChild(node.get(), node->getLocalZOrder());
}

// Makes a widget report its touches to processControls and gives it a size and place of its own,
// apart from the picture the player sees. A null button is skipped.
void GameLayer::initButton(engine::Widget* button, const engine::Size& size, const engine::Vector2& position)
{
    if (button == nullptr) return;
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::TouchEventType type) { processControls(sender, type); });
    // Comes before the size is set: a widget that still adapts to its content would not keep the
    // size given here.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(size);
    button->setPosition(position);
    button->setTouchEnabled(true);
}

engine::RefPtr<CooldownTimer> GameLayer::newCooldown(int seconds) { return CooldownTimer::create(seconds); }

// Builds the display around the named nodes of the UI layer; the hero must exist by now. The order
// of the steps matters, since later ones read what earlier ones changed: the touch areas measure
// the special button after its icon is swapped, and the wave marker copies the avatar after it has
// the hero's picture.
void GameLayer::initUIs()
{
    engine::Node* ui = _uiLayer.get();
    const StageManager& stages = StageManager::getInstance();
    const bool tryMode = stages.isTryMode();
    SaveManager& save = SaveManager::getInstance();
    const std::string& heroName = Commons::getPlayerName(_hero->getType());
    _controls.setHero(_hero);
    _controls.setControlRoot(ui);
    HeroMarker::attach(_hero);

    // 1. hit points
    _hpFrame = findNode(ui, "char-hp-bar");
    _hpFill = engine::Sprite::create("char-hp-status.png");
    if (_hpFill && _hpFrame != nullptr) {
        _hpFill->setAnchorPoint(_hpFrame->getAnchorPoint());
        _hpFill->setPosition(_hpFrame->getPosition());
        // The uncut picture area is kept because refreshDisplay shortens the bar by cutting its
        // texture rectangle. Measuring from the current rectangle instead would shrink the bar a
        // little more on each call.
        _hpFullRect = _hpFill->getTextureRect();
        ui->addChild(_hpFill.get(), _hpFrame->getLocalZOrder() + 1);
    }
    // 2. level
    if (auto* level = dynamic_cast<engine::Label*>(findNode(ui, "levelText"))) {
        // The translated text is used as the format only when it holds a %d; otherwise the bare
        // number is shown, so the level still appears.
        const std::string format = LanguageManager::getInstance().getString("key_player_level2");
        char text[128];
        std::snprintf(text, sizeof text, format.find("%d") != std::string::npos ? format.c_str() : "%d",
                      _hero->getLevel());
        level->setString(text);
    }
    // 3. pause
    if (auto* pause = dynamic_cast<BaseButton*>(findNode(ui, "btn-pause"))) {
        // The button's own click sound is taken off and played by the listener instead, after the
        // pause screen has been asked to open. The name is copied first because the next line
        // clears it.
        const std::string sound = pause->getClickSound();
        pause->setClickSound("");
        pause->addClickEventListener([sound](engine::Ref*) {
            const StageManager& s = StageManager::getInstance();
            // The flag tells the pause screen that this is a try or tutorial battle. It is read at
            // the click, not when the button is set up.
            if (BattleScreens::current().openPause)
                BattleScreens::current().openPause(s.isTryMode() || s.isTutorialMode());
            if (!sound.empty()) SoundUtils::playSound(sound);
        });
    }
    // 4. avatar
    engine::Node* avatarFrame = findNode(ui, "avatar-frame");
    if (engine::Node* avatar = findNode(ui, "avatar")) {
        showFrame(avatar, "ava-" + heroName);
        // Anchored at the middle of its lower edge so that pictures of different heights all stand
        // on the frame's bottom. With a centred frame at y 650 and 100 high, the avatar's foot
        // lies at 600.
        avatar->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
        if (avatarFrame != nullptr) {
            avatar->setPosition(avatarFrame->getPositionX(),
                                avatarFrame->getPositionY() - scaledSize(avatarFrame).height / 2);
        }
    }
    // 5. special
    engine::Node* special = findNode(ui, "special");
    if (special != nullptr) {
        // The layout gives the button's size (its scale); the hero's icon takes its place.
        showFrame(special, "ic-" + heroName + "-special");
        // Measured after the icon swap, since the new frame can differ in size. The glow, the ring
        // and the badge below are all placed from this one box.
        const engine::BoxRect box = special->getBoundingBox();
        const engine::Vector2 centre(box.getMidX(), box.getMidY());
        std::vector<engine::RefPtr<engine::SpriteFrame>> frames = Utils::getAnimation("special-skill-%d", 5, 1);
        if (!frames.empty()) {
            _specialReady = engine::Sprite::createWithSpriteFrame(frames.front().get());
            _specialReady->setPosition(centre);
            _specialReady->setVisible(false);
            ui->addChild(_specialReady.get(), special->getLocalZOrder() + 1);
            // The frame number is shared so that it lives on between calls of the lambda, and the
            // captured vector holds a reference to each frame. With five frames the index runs 0,
            // 1, 2, 3, 4 and back to 0. It keeps turning while the glow is hidden.
            auto index = std::make_shared<std::size_t>(0);
            engine::Sprite* sprite = _specialReady.get();
            sprite->schedule(
                [sprite, frames, index](float) {
                    *index = (*index + 1) % frames.size();
                    sprite->setSpriteFrame(frames[*index].get());
                },
                SpecialFrameTime, "ready");
        }
        // The gauge: a ring around the button that fills as the charge grows.
        if (engine::RefPtr<engine::Sprite> ring = engine::Sprite::create(_specialRingImage)) {
            _specialRing = engine::ProgressTimer::create(ring.get());
        }
        if (_specialRing) {
            _specialRing->setType(engine::ProgressTimer::Type::Radial);
            _specialRing->setPercentage(0.0f);
            _specialRing->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
            _specialRing->setPosition(centre);
            // Scales the ring by the button's longer side, so it surrounds a button that is not
            // square. A box of 80 by 60 and a ring 160 wide give 80 / 160 = 0.5, times
            // _specialRingReach.
            const float across = std::max(1.0f, _specialRing->getContentSize().width);
            _specialRing->setScale(std::max(box.width, box.height) * _specialRingReach / across);
            ui->addChild(_specialRing.get(), special->getLocalZOrder() + 1);
        }
        // The percentage: a small dark badge under the button, so it never covers the icon.
        engine::RefPtr<engine::ImageView> percent = engine::ImageView::create("cooldown.png");
        // If the badge picture cannot be loaded, an empty node takes its place: the label still
        // has a parent, and refreshDisplay still has a node to show and hide.
        _specialPercent = percent ? engine::RefPtr<engine::Node>(percent.get()) : engine::Node::create();
        _specialPercent->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        _specialPercent->setScale(_specialBadgeScale);
        // Puts the badge's centre 6 units below the button's lower edge: for a button 80 high that
        // is 46 below its middle.
        _specialPercent->setPosition(centre + engine::Vector2(0.0f, -box.height * 0.5f - 6.0f));
        ui->addChild(_specialPercent.get(), special->getLocalZOrder() + 2);
        engine::RefPtr<engine::Label> label = engine::Label::createWithSystemFont("0%", "Arial", 22);
        if (label) {
            label->setPosition(_specialPercent->getContentSize().width / 2,
                               _specialPercent->getContentSize().height / 2);
            // The label inherits the badge's scale, so dividing by it cancels that out and leaves
            // the text at 0.8 of its font size, whatever the badge's scale is.
            label->setScale(1.0f / _specialBadgeScale * 0.8f);
            label->enableOutline(engine::ColorRGBA(10, 8, 16, 255), 2);
            _specialPercent->addChild(label.get());
            _specialLabel = label.get();
        }
    }
    // A try battle starts with the special ready to fire. The next refreshDisplay sees the 100 and
    // swaps the badge for the glow.
    _specialCharge = tryMode ? 100 : 0;

    // 6. touch areas
    auto area = [&](const char* name, const char* visual, engine::Size extra, engine::Vector2 shift) {
        // Lays a touch widget over the picture it belongs to, enlarged by extra and moved by
        // shift. If either node is missing, no area is set up.
        engine::Node* image = findNode(ui, visual);
        auto* button = dynamic_cast<engine::Widget*>(findNode(ui, name));
        if (image == nullptr || button == nullptr) return;
        const engine::Size size = scaledSize(image);
        initButton(button, engine::Size(size.width + extra.width, size.height + extra.height),
                   image->getPosition() + shift);
    };
    area("specialButton", "special", engine::Size(), engine::Vector2());
    // Wider by 60 and moved 30 to the left: with centred anchors the right edge stays where it was
    // and all the added width lies on the left. The 40 of height is split evenly, 20 above and 20
    // below.
    area("attackButton", "attack", engine::Size(60, 40), engine::Vector2(-30, 0));
    area("jumpButton", "jump", engine::Size(40, 20), engine::Vector2(0, 20));
    area("dashButton", "dash", engine::Size(40, 20), engine::Vector2(-40, 20));

    // 7. dash cooldown, 8. skills
    const std::vector<Skill>& skills = SkillManager::getInstance().getSkills();
    const std::vector<int> levels =
        save.getIntVec(SaveKey::SkillLevels, SaveManager::getDefaultText(SaveKey::SkillLevels));
    auto levelOf = [&](int skill) {
        return skill < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(skill)] : DefaultSkillLevel;
    };
    // An index beyond the list gives nullptr. The dash then falls back on a cooldown of one
    // second, while a skill button is shown as locked.
    auto skillAt = [&](int skill) -> const Skill* {
        return skill < static_cast<int>(skills.size()) ? &skills[static_cast<std::size_t>(skill)] : nullptr;
    };
    engine::Node* dash = findNode(ui, "dash");
    auto* dashButton = dynamic_cast<engine::Widget*>(findNode(ui, "dashButton"));
    if (dash != nullptr && dashButton != nullptr) {
        const Skill* skill = skillAt(DashSkill);
        engine::RefPtr<CooldownTimer> timer =
            newCooldown(skill != nullptr ? skill->getCooldown(levelOf(DashSkill)) : 1);
        // The wedge and its seconds lie on the button itself.
        timer->setPosition(centreOf(dash));
        timer->setScale(coverScale(dash, timer.get()));
        ui->addChild(timer.get(), dash->getLocalZOrder() + 1, "dashCooldown");
        // Links the button to its timer and to the message it stands for, which is how the
        // controls know what a touch on it means.
        _controls.addCooldownButton(dashButton, timer.get(), MessageType::Dash);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "skill-" + std::to_string(i + 1);
        auto* image = dynamic_cast<engine::Widget*>(findNode(ui, name));
        if (image == nullptr) continue;
        // Button i stands for skill 9 + i, so "skill-1" shows skill 9 and "skill-4" shows skill
        // 12.
        const int index = FirstButtonSkill + i;
        const Skill* skill = skillAt(index);
        // A try battle opens each skill that exists, whatever the hero's level; otherwise the hero
        // must have reached the skill's unlock level.
        const bool usable = skill != nullptr && (tryMode || _hero->getLevel() >= skill->lvlUnlock);
        // The layout's scale sizes the lock; a skill's larger icon is scaled to the same size.
        const float lockScale = image->getScale();
        if (!usable) {
            showFrame(image, "skill-locked");
            // A locked button leaves the loop here, so it gets no listener and no timer and is not
            // registered with the controls.
            image->setTouchEnabled(false);
            continue;
        }
        // Has to be read before the icon is swapped, as the swap can change the content size.
        const float lockWidth = image->getContentSize().width;
        showFrame(image, skill->getIcon(_hero->getType()));
        // Keeps the width on screen equal to the lock's, times _skillIconGrowth. A lock 100 wide
        // at scale 0.5 covers 50; an icon 200 wide then needs 0.25 before the growth.
        image->setScale(lockScale * lockWidth / std::max(1.0f, image->getContentSize().width) * _skillIconGrowth);
        image->setTouchEnabled(true);
        image->addTouchEventListener(
            [this](engine::Ref* sender, engine::TouchEventType type) { processControls(sender, type); });
        engine::RefPtr<CooldownTimer> timer = newCooldown(skill->getCooldown(levelOf(index)));
        timer->setPosition(centreOf(image));
        // Must follow the icon's final scale, because coverScale measures the button as it is
        // drawn.
        timer->setScale(coverScale(image, timer.get()));
        ui->addChild(timer.get(), image->getLocalZOrder() + 1);
        // Relies on the four skill messages having consecutive values from Skill1 on, in the order
        // of the buttons. Reordering that enum would make buttons send the wrong skill.
        _controls.addCooldownButton(image, timer.get(),
                                    static_cast<MessageType>(static_cast<int>(MessageType::Skill1) + i));
    }

    // The buttons that stand over the field's right side (the special, the
    // dash and the skills) let what fights behind them show through.
    for (const char* name : {"special", "dash", "skill-1", "skill-2", "skill-3", "skill-4"}) {
        if (engine::Node* image = findNode(ui, name)) image->setOpacity(_fieldButtonOpacity);
    }

    // 9. streak banner and hit counter
    SkeletonManager& skeletons = SkeletonManager::getInstance();
    _streakSkeleton = skeletons.newSkeleton("kill", 0);
    if (_streakSkeleton) {
        _streakSkeleton->setPosition(winSize().width / 2, winSize().height - 150.0f);
        ui->addChild(_streakSkeleton.get());
        BannerCaption::attach(_streakSkeleton.get());
    }
    _hitSkeleton = skeletons.newSkeleton("hit", 0);
    if (_hitSkeleton) {
        _hitSkeleton->setPosition(winSize().width - 150.0f, winSize().height - 150.0f);
        _hitSkeleton->setVisible(false);
        ui->addChild(_hitSkeleton.get());
        BannerCaption::attach(_hitSkeleton.get());
        engine::RefPtr<engine::Label> number = engine::Label::createWithBMFont("digit.fnt", "0");
        if (number) {
            // Anchored at its right edge, so a longer count grows to the left and does not run
            // into the picture beside it.
            number->setAnchorPoint(engine::Vector2(1.0f, 0.5f));
            number->setPosition(-30.0f, 0.0f);
            number->setColor(engine::ColorRGB(255, 255, 0));
            number->setScale(0.8f);
            _hitSkeleton->addChild(number.get());
            _hitLabel = number.get();
        }
    }

    // 10. wave progress
    _waveFrame = findNode(ui, "progress-bar");
    _waveMarker = findNode(ui, "progressNode");
    _waveFill = engine::Sprite::create("progress-status.png");
    if (_waveFill && _waveFrame != nullptr) {
        _waveFill->setAnchorPoint(_waveFrame->getAnchorPoint());
        _waveFill->setPosition(_waveFrame->getPosition());
        _waveFullRect = _waveFill->getTextureRect();
        ui->addChild(_waveFill.get(), _waveFrame->getLocalZOrder() + 1);
    }
    if (_waveMarker != nullptr) {
        auto copyOf = [&](engine::Node* model) {
            auto* widget = dynamic_cast<engine::Widget*>(model);
            if (widget == nullptr) return;
            // Copies are used so that the avatar and its frame in the corner stay in place while
            // the marker travels along the bar.
            engine::RefPtr<engine::Widget> copy = widget->clone();
            // The avatar itself sits on its frame's lower edge; on the marker both are centred.
            copy->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
            copy->setPosition(_waveMarker->getContentSize().width / 2, _waveMarker->getContentSize().height / 2);
            _waveMarker->addChild(copy.get());
        };
        // The frame is added before the avatar, so with equal draw order the avatar lies on top of
        // it. A missing frame or avatar is skipped inside copyOf.
        copyOf(avatarFrame);
        copyOf(findNode(ui, "avatar"));
        // Lifts the marker by two steps, above the fill, which was added one step over the bar's
        // frame.
        if (_waveMarker->getParent() != nullptr)
            _waveMarker->getParent()->reorderChild(_waveMarker, _waveMarker->getLocalZOrder() + 2);
    }
    auto* point = dynamic_cast<engine::Widget*>(findNode(ui, "progressPoint"));
    const Stage& stage = stages.getCurrentStage();
    // At least 1, because the spacing below divides by it.
    const int total = std::max(1, stage.getTotalWave());
    if (point != nullptr && _waveFrame != nullptr) {
        const float width = scaledSize(_waveFrame).width;
        int waves = 0;
        for (int i = 0; i < stage.getFightPointCount(); ++i) {
            // Sets a point where each fight ends, by the running sum of waves. With fights of 2, 3
            // and 1 waves on a bar 600 wide, the copies stand 200, 500 and 600 to the right of the
            // original, which itself marks the start.
            waves += stage.getWaveCount(i);
            engine::RefPtr<engine::Widget> copy = point->clone();
            copy->setPositionX(point->getPositionX() + width / static_cast<float>(total) * static_cast<float>(waves));
            point->getParent()->addChild(copy.get(), point->getLocalZOrder());
        }
        point->getParent()->reorderChild(point, 1);
    }

    // 11. analog pad
    if (engine::Node* knob = findNode(ui, "analog")) {
        // The knob's resting x is kept in its tag, cut to a whole number, so it can still be read
        // after the knob has been moved.
        knob->setTag(static_cast<int>(knob->getPositionX()));
        _controls.setKnob(knob);
        engine::RefPtr<engine::Widget> pad = engine::Widget::create();
        pad->setName("analogButton");
        pad->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        // Much larger than a thumb's touch needs, so the finger can slide left and right without
        // leaving the pad. It is centred on the knob's place at rest and stays there.
        pad->setContentSize(engine::Size(450, 150));
        pad->setPosition(knob->getPosition());
        pad->setTouchEnabled(true);
        pad->addTouchEventListener(
            [this](engine::Ref* sender, engine::TouchEventType type) { processControls(sender, type); });
        if (knob->getParent() != nullptr) knob->getParent()->addChild(pad.get(), 0);
    }

    // 12. go sign
    _goSign = skeletons.newSkeleton("go", 0);
    if (_goSign) {
        _goSign->setPosition(winSize().width - 100.0f, winSize().height - 200.0f);
        _goSign->setVisible(false);
        _goSign->setAnimation(0, "go", true);
        ui->addChild(_goSign.get());
        BannerCaption::attach(_goSign.get());
    }

    // 13. defence warning
    if (stage.getType() == StageType::Defense) {
        if (engine::RefPtr<engine::SkeletonNode> warning = skeletons.newSkeleton("warning", 0)) {
            warning->setPosition(winSize().width / 2, winSize().height - 100.0f);
            ui->addChild(warning.get());
            // The warning plays once, without looping, and takes itself off the screen when the
            // animation completes.
            if (engine::TrackEntry* entry = warning->setAnimation(0, "be-careful", false)) {
                BannerCaption::attach(warning.get());
                engine::Node* node = warning.get();
                entry->setCompleteListener([node](engine::TrackEntry*) { node->removeFromParent(); });
            }
        }
    }

    // 14. power-ups chosen before the battle: a normal battle takes the
    // selection (try and tutorial battles leave it for the next one)
    if (!stages.isTryMode() && !stages.isTutorialMode()) {
        engine::Node* pause = findNode(ui, "btn-pause");
        // The icons form a row 80 below the pause button. Without that button a height of 44 below
        // the top edge is assumed, which puts the row 124 below it.
        const float y = (pause != nullptr ? pause->getPositionY() : winSize().height - 44.0f) - 80.0f;
        int placed = 0;
        PowerUpManager::HeroRaises raises;
        // The manager gets the three ways to strengthen the hero as callbacks and applies the
        // chosen power-ups through them; what it returns are the indexes to show as icons.
        raises.defence = [hero = _hero](float p) { hero->increaseDefPercent(p); };
        raises.attack = [hero = _hero](float p) { hero->increaseAtkPercent(p); };
        raises.health = [hero = _hero](float p) { hero->increaseHpPercent(p, false); };
        for (int i : PowerUpManager::getInstance().applyBattleStart(raises)) {
            if (engine::RefPtr<engine::Sprite> icon =
                    engine::Sprite::createWithSpriteFrameName(PowerUpManager::getBattleIcon(i))) {
                icon->setScale(0.3f);
                icon->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
                // Icons stand 30 apart from x 50 on, so the third one is at 110.
                icon->setPosition(50.0f + 30.0f * static_cast<float>(placed), y);
                ui->addChild(icon.get());
            }
            ++placed;
        }
    }

    // 15. tutorial panel
    if (stages.isTutorialMode()) {
        engine::RefPtr<engine::ImageView> panel =
            engine::ImageView::create("tutorial-bg", engine::TextureResType::Plist);
        // An empty node stands in when the picture is missing, so the text still has a parent; the
        // width below is then kept from going negative.
        _tutorialPanel = panel ? engine::RefPtr<engine::Node>(panel.get()) : engine::Node::create();
        _tutorialPanel->setAnchorPoint(engine::Vector2(0.5f, 1.0f));
        _tutorialPanel->setPosition(640.0f, 610.0f);
        addChild(_tutorialPanel.get(), 2);
        const engine::Size size = _tutorialPanel->getContentSize();
        engine::RefPtr<engine::Label> text = engine::Label::createWithSystemFont(
            LanguageManager::getInstance().getString("key_tutorial_phase_1"), "Arial", 20);
        if (text) {
            text->setName("textNotice");
            text->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            text->setDimensions(std::max(0.0f, size.width - 50.0f), size.height);
            text->setPosition(size.width / 2, size.height / 2);
            _tutorialPanel->addChild(text.get());
            _tutorialText = text.get();
        }
        // Comes last, once the panel and its text exist for the first phase to use.
        setTutorialPhase(0);
    }
}

// Brings the bars, the marker and the special gauge in line with the hero and the battle's
// counters. It works from the stored full rectangles and changes no battle value, so calling it
// again with the same state gives the same picture.
void GameLayer::refreshDisplay()
{
    if (_hpFill && _hpFrame != nullptr) {
        // Health is a fraction from 0 to 1, clamped so the cut never leaves the picture: at 0.25 a
        // bar 200 wide shows its left 50.
        const float width = _hpFullRect.width * std::clamp(_hero->getHpPercent(), 0.0f, 1.0f);
        _hpFill->setTextureRect(engine::BoxRect(_hpFullRect.x, _hpFullRect.y, width, _hpFullRect.height));
    }
    if (_waveFill && _waveFrame != nullptr) {
        const float total =
            static_cast<float>(std::max(1, StageManager::getInstance().getCurrentStage().getTotalWave()));
        // The share of waves already beaten: with a bar 300 wide, 6 waves in all and 4 remaining,
        // the fill is 300 / 6 * 2 = 100.
        const float width = _waveFrame->getContentSize().width / total * (total - static_cast<float>(_remainingWaves));
        _waveFill->setTextureRect(engine::BoxRect(_waveFullRect.x, _waveFullRect.y,
                                                  std::clamp(width, 0.0f, _waveFullRect.width), _waveFullRect.height));
        // The marker moves by the same width as the fill, so it rides on the fill's end.
        if (_waveMarker != nullptr) _waveMarker->setPositionX(_waveFrame->getPositionX() + width);
    }
    if (_specialRing) _specialRing->setPercentage(static_cast<float>(std::clamp(_specialCharge, 0, 100)));
    if (_specialPercent && _specialPercent->isVisible()) {
        if (_specialLabel != nullptr) {
            char text[16];
            std::snprintf(text, sizeof text, "%d%%", std::min(_specialCharge, 100));
            _specialLabel->setString(text);
        }
        // The charge counts as full from 100 on, the same test that lets the special fire. The
        // badge gives way to the glow, and since the block runs only while the badge is visible,
        // the swap happens once per charge; firing shows the badge again.
        if (_specialCharge > 99) {
            if (_specialReady) _specialReady->setVisible(true);
            _specialPercent->setVisible(false);
        }
    }
}

}  // namespace vellmoor
