/*
 * Fits the layout's named nodes with the hero's data, adds gauges and banners beside them, and
 * keeps them up to date. The build methods keep what they find or make in fields; a missing node
 * or picture leaves a null there, which the later methods test for. From then on refresh polls the
 * model for the bars and the special's charge, while the hit banner changes only on the observer
 * calls heroHit and hitsLapsed. The hero must exist before building starts, and buildAvatar has to
 * run before buildWaveProgress, which copies the finished avatar onto the wave marker.
 */
#include "game/battle/BattleHud.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprites/SpriteFrame.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/battle/BannerCaption.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleModel.h"
#include "game/battle/BattleNodes.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/progression/PowerUpManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/ScreenArea.h"

namespace vellmoor {

namespace {

using BattleNodes::scaledSize;
using BattleNodes::showFrame;
using BattleNodes::winSize;

constexpr float SpecialFrameTime = 0.05f;

engine::Node* find(engine::Node* ui, const std::string& name) { return BaseLayer::findNode(ui, name); }

const std::string& heroName(const BattleModel& battle) { return Commons::getPlayerName(battle.getHero()->getType()); }

// A fill sprite laid over its frame; its whole texture rectangle in full.
engine::RefPtr<engine::Sprite> fillOver(engine::Node* ui, engine::Node* frame, const char* image, engine::BoxRect& full)
{
    // A missing image gives null; a missing frame gives a sprite attached to nothing, with `full`
    // untouched. The refresh methods test for both.
    engine::RefPtr<engine::Sprite> fill = engine::Sprite::create(image);
    if (!fill || frame == nullptr) return fill;
    fill->setAnchorPoint(frame->getAnchorPoint());
    fill->setPosition(frame->getPosition());
    // Kept while the sprite is uncut: the bars are cut from this rectangle anew each time, so they
    // can grow again.
    full = fill->getTextureRect();
    ui->addChild(fill.get(), frame->getLocalZOrder() + 1);
    return fill;
}

}  // namespace

// ---- building

void BattleHud::buildHitPoints()
{
    _hpFrame = find(_ui, "char-hp-bar");
    _hpFill = fillOver(_ui, _hpFrame, "char-hp-status.png", _hpFullRect);
}

void BattleHud::buildLevel()
{
    auto* level = dynamic_cast<engine::Label*>(find(_ui, "levelText"));
    if (level == nullptr) return;
    const std::string format = LanguageManager::getInstance().getString("key_player_level2");
    char text[128];
    // The translated text serves as the format only if it has a place for the number: "Level %d"
    // gives "Level 7", a text without %d gives plain "7".
    std::snprintf(text, sizeof text, format.find("%d") != std::string::npos ? format.c_str() : "%d",
                  _battle.getHero()->getLevel());
    level->setString(text);
}

void BattleHud::buildPauseButton()
{
    auto* pause = dynamic_cast<BaseButton*>(find(_ui, "btn-pause"));
    if (pause == nullptr) return;
    // The click sound plays after the pop-up is up.
    const std::string sound = pause->getClickSound();
    pause->setClickSound("");
    pause->addClickEventListener([sound](engine::Ref*) {
        const StageManager& s = StageManager::getInstance();
        if (BattleScreens::current().openPause) BattleScreens::current().openPause(s.isTryMode() || s.isTutorialMode());
        if (!sound.empty()) SoundUtils::playSound(sound);
    });
}

void BattleHud::buildAvatar()
{
    engine::Node* avatar = find(_ui, "avatar");
    if (avatar == nullptr) return;
    showFrame(avatar, "ava-" + heroName(_battle));
    avatar->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    if (engine::Node* frame = find(_ui, "avatar-frame")) {
        // The avatar's bottom middle meets the frame's lower edge: a frame with its middle at y
        // 600 and shown 120 high puts it at 540.
        avatar->setPosition(frame->getPositionX(), frame->getPositionY() - scaledSize(frame).height / 2);
    }
}

void BattleHud::buildSpecial()
{
    engine::Node* special = find(_ui, "special");
    if (special == nullptr) return;
    // The layout gives the button's size (its scale); the hero's icon takes its place.
    showFrame(special, "ic-" + heroName(_battle) + "-special");
    // Measured after the icon is in place, since the ready sprite, the ring and the badge are all
    // laid out from this box.
    const engine::BoxRect box = special->getBoundingBox();
    buildSpecialReady(special, engine::Vector2(box.getMidX(), box.getMidY()));
    buildSpecialRing(special, box);
    buildSpecialBadge(special, box);
}

void BattleHud::buildSpecialReady(engine::Node* special, const engine::Vector2& centre)
{
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames = Utils::getAnimation("special-skill-%d", 5, 1);
    if (frames.empty()) return;
    _specialReady = engine::Sprite::createWithSpriteFrame(frames.front().get());
    _specialReady->setPosition(centre);
    _specialReady->setVisible(false);
    _ui->addChild(_specialReady.get(), special->getLocalZOrder() + 1);
    // The counter is shared, so copies of the callback step the same one; with 5 frames, index 4
    // goes on to 0. The callback holds the sprite by bare pointer because it is scheduled on that
    // very sprite: an owning pointer would let the sprite keep itself alive.
    auto index = std::make_shared<std::size_t>(0);
    engine::Sprite* sprite = _specialReady.get();
    sprite->schedule(
        [sprite, frames, index](float) {
            *index = (*index + 1) % frames.size();
            sprite->setSpriteFrame(frames[*index].get());
        },
        SpecialFrameTime, "ready");
}

void BattleHud::buildSpecialRing(engine::Node* special, const engine::BoxRect& box)
{
    // The gauge: a ring around the button that fills as the charge grows.
    if (engine::RefPtr<engine::Sprite> ring = engine::Sprite::create(_specialRingImage)) {
        _specialRing = engine::ProgressTimer::create(ring.get());
    }
    if (!_specialRing) return;
    _specialRing->setType(engine::ProgressTimer::Type::Radial);
    _specialRing->setPercentage(0.0f);
    _specialRing->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    _specialRing->setPosition(engine::Vector2(box.getMidX(), box.getMidY()));
    const float across = std::max(1.0f, _specialRing->getContentSize().width);
    // Sized by the longer side, so the ring goes round the whole button: a box of 100 by 90 and a
    // ring picture 244 wide give 100 * 1.22 / 244 = 0.5.
    _specialRing->setScale(std::max(box.width, box.height) * _specialRingReach / across);
    _ui->addChild(_specialRing.get(), special->getLocalZOrder() + 1);
}

void BattleHud::buildSpecialBadge(engine::Node* special, const engine::BoxRect& box)
{
    // The percentage: a small dark badge under the button, so it never covers the icon.
    engine::RefPtr<engine::ImageView> percent = engine::ImageView::create("cooldown.png");
    // Without the picture a plain node stands in, since the badge also carries the label, and its
    // visibility tells refreshSpecial which state the gauge is in.
    _specialPercent = percent ? engine::RefPtr<engine::Node>(percent.get()) : engine::Node::create();
    _specialPercent->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    _specialPercent->setScale(_specialBadgeScale);
    _specialPercent->setPosition(engine::Vector2(box.getMidX(), box.getMidY()) +
                                 engine::Vector2(0.0f, -box.height * 0.5f - 6.0f));
    _ui->addChild(_specialPercent.get(), special->getLocalZOrder() + 2);
    engine::RefPtr<engine::Label> label = engine::Label::createWithSystemFont("0%", "Arial", 22);
    if (!label) return;
    label->setPosition(_specialPercent->getContentSize().width / 2, _specialPercent->getContentSize().height / 2);
    // Undoes the badge's own scale: 1 / 0.42 * 0.8 is about 1.9, which the badge shrinks again, so
    // the text shows at 0.8 of its size.
    label->setScale(1.0f / _specialBadgeScale * 0.8f);
    label->enableOutline(engine::ColorRGBA(10, 8, 16, 255), 2);
    _specialPercent->addChild(label.get());
    _specialLabel = label.get();
}

void BattleHud::buildHitCounter()
{
    _hitSkeleton = SkeletonManager::getInstance().newSkeleton("hit", 0);
    if (!_hitSkeleton) return;
    // By the window's top-right corner, however wide the window shows.
    const engine::BoxRect shown = ScreenArea::shown();
    _hitSkeleton->setPosition(shown.getMaxX() - 150.0f, winSize().height - 150.0f);
    _hitSkeleton->setVisible(false);
    _ui->addChild(_hitSkeleton.get());
    BannerCaption::attach(_hitSkeleton.get());
    engine::RefPtr<engine::Label> number = engine::Label::createWithBMFont("digit.fnt", "0");
    if (!number) return;
    // Anchored at its right end, so a longer number grows to the left and its last digit stays
    // put.
    number->setAnchorPoint(engine::Vector2(1.0f, 0.5f));
    number->setPosition(-30.0f, 0.0f);
    number->setColor(engine::ColorRGB(255, 255, 0));
    number->setScale(0.8f);
    _hitSkeleton->addChild(number.get());
    _hitLabel = number.get();
}

void BattleHud::buildWaveProgress()
{
    _waveFrame = find(_ui, "progress-bar");
    _waveMarker = find(_ui, "progressNode");
    _waveFill = fillOver(_ui, _waveFrame, "progress-status.png", _waveFullRect);
    buildWaveMarker();
    buildWavePoints();
}

void BattleHud::buildWaveMarker()
{
    if (_waveMarker == nullptr) return;
    auto copyOf = [&](engine::Node* model) {
        auto* widget = dynamic_cast<engine::Widget*>(model);
        if (widget == nullptr) return;
        engine::RefPtr<engine::Widget> copy = widget->clone();
        // The avatar itself sits on its frame's lower edge; on the marker both are centred.
        copy->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        copy->setPosition(_waveMarker->getContentSize().width / 2, _waveMarker->getContentSize().height / 2);
        _waveMarker->addChild(copy.get());
    };
    copyOf(find(_ui, "avatar-frame"));
    copyOf(find(_ui, "avatar"));
    // The fill lies one above the frame, so a marker that starts level with the frame ends up over
    // both.
    if (_waveMarker->getParent() != nullptr)
        _waveMarker->getParent()->reorderChild(_waveMarker, _waveMarker->getLocalZOrder() + 2);
}

void BattleHud::buildWavePoints()
{
    // A point at the end of every fight point's share of the bar.
    auto* point = dynamic_cast<engine::Widget*>(find(_ui, "progressPoint"));
    if (point == nullptr || _waveFrame == nullptr) return;
    const Stage& stage = StageManager::getInstance().getCurrentStage();
    const int total = std::max(1, stage.getTotalWave());
    const float width = scaledSize(_waveFrame).width;
    int waves = 0;
    for (int i = 0; i < stage.getFightPointCount(); ++i) {
        waves += stage.getWaveCount(i);
        engine::RefPtr<engine::Widget> copy = point->clone();
        // `waves` is a running sum. With fight points of 2, 3 and 5 waves on a bar 400 wide, the
        // copies stand 80, 200 and 400 to the right of the layout's own point, which stays at the
        // start.
        copy->setPositionX(point->getPositionX() + width / static_cast<float>(total) * static_cast<float>(waves));
        point->getParent()->addChild(copy.get(), point->getLocalZOrder());
    }
    point->getParent()->reorderChild(point, 1);
}

void BattleHud::buildPowerUps()
{
    const StageManager& stages = StageManager::getInstance();
    if (stages.isTryMode() || stages.isTutorialMode()) return;
    engine::Node* pause = find(_ui, "btn-pause");
    const float y = (pause != nullptr ? pause->getPositionY() : winSize().height - 44.0f) - 80.0f;
    // Below the pause button, which keeps to the window's left side.
    const float left = (pause != nullptr ? pause->getPositionX() : 50.0f);
    int placed = 0;
    // More than a lookup: takePowerUps lets PowerUpManager raise the hero's stats, so this is
    // where the chosen power-ups take effect. Leaving out this build step would cost the hero the
    // bonuses as well as the icons.
    for (int i : _battle.takePowerUps()) {
        if (engine::RefPtr<engine::Sprite> icon =
                engine::Sprite::createWithSpriteFrameName(PowerUpManager::getBattleIcon(i))) {
            icon->setScale(0.3f);
            icon->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
            icon->setPosition(left + 30.0f * static_cast<float>(placed), y);
            _ui->addChild(icon.get());
        }
        // Counted even when there is no icon, so the others keep their places and a gap shows.
        ++placed;
    }
}

// ---- every frame

void BattleHud::refresh()
{
    refreshHitPoints();
    refreshWaves();
    refreshSpecial();
}

void BattleHud::refreshHitPoints()
{
    if (!_hpFill || _hpFrame == nullptr) return;
    // A bar 200 wide at 0.35 of the hit points is cut to 70. The clamp keeps the cut within the
    // picture.
    const float width = _hpFullRect.width * std::clamp(_battle.getHero()->getHpPercent(), 0.0f, 1.0f);
    _hpFill->setTextureRect(engine::BoxRect(_hpFullRect.x, _hpFullRect.y, width, _hpFullRect.height));
}

void BattleHud::refreshWaves()
{
    if (!_waveFill || _waveFrame == nullptr) return;
    const float total = static_cast<float>(std::max(1, StageManager::getInstance().getCurrentStage().getTotalWave()));
    const float done = total - static_cast<float>(_battle.getRemainingWaves());
    // With 8 waves in all and 6 remaining, a frame 400 wide gives 400 / 8 * 2 = 100. The fill is
    // clamped to its picture; the marker takes the value as it is.
    const float width = _waveFrame->getContentSize().width / total * done;
    _waveFill->setTextureRect(engine::BoxRect(_waveFullRect.x, _waveFullRect.y,
                                              std::clamp(width, 0.0f, _waveFullRect.width), _waveFullRect.height));
    if (_waveMarker != nullptr) _waveMarker->setPositionX(_waveFrame->getPositionX() + width);
}

void BattleHud::refreshSpecial()
{
    const int charge = _battle.getSpecialCharge();
    if (_specialRing) _specialRing->setPercentage(static_cast<float>(std::clamp(charge, 0, 100)));
    // A hidden badge means the ready state: the text and the test below rest until specialFired
    // shows the badge again. The ring is set in either state.
    if (!_specialPercent || !_specialPercent->isVisible()) return;
    if (_specialLabel != nullptr) {
        char text[16];
        // The model's charge can pass 100, as when 99 grows by 2, so the ring and the text each
        // cap it.
        std::snprintf(text, sizeof text, "%d%%", std::min(charge, 100));
        _specialLabel->setString(text);
    }
    if (charge > 99) showSpecialReady();
}

// Swaps the ready sprite for the badge without touching the charge. The charge has to be below 100
// by the next refresh, or refreshSpecial turns the ready state on again.
void BattleHud::specialFired()
{
    if (_specialReady) _specialReady->setVisible(false);
    if (_specialPercent) _specialPercent->setVisible(true);
}

void BattleHud::showSpecialReady()
{
    if (_specialReady) _specialReady->setVisible(true);
    if (_specialPercent) _specialPercent->setVisible(false);
}

void BattleHud::heroHit(int count)
{
    if (_hitLabel != nullptr) _hitLabel->setString(std::to_string(count));
    // The number follows each hit, the banner only the first two: a count of 1 shows it and starts
    // it, 2 changes its animation, and from 3 on the number alone changes.
    if (count == 1 && _hitSkeleton) {
        _hitSkeleton->setVisible(true);
        _hitSkeleton->setAnimation(0, "hit", false);
    } else if (count == 2 && _hitSkeleton) {
        // "1 HIT", then "2 HITS": the banner's plural word from the second hit on.
        _hitSkeleton->setAnimation(0, _hitPluralAnimation, false);
    }
}

void BattleHud::hitsLapsed()
{
    if (_hitSkeleton) _hitSkeleton->setVisible(false);
}

}  // namespace vellmoor
