/*
 * Keeps two long-lived banner skeletons in the UI node, to be built before the fight reports reach
 * them, and plays the warnings and the outcome on request. The observer callbacks only toggle or
 * restart what was built. A streak or go skeleton that is null, whether never built or not
 * created, turns its callbacks into no-ops.
 */
#include "game/battle/BattleBanners.h"

#include "game/battle/BannerCaption.h"
#include "game/battle/BattleNodes.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

using BattleNodes::winSize;

// In a 1280 x 720 window this is (640, 620), 50 units above the kill streak's (640, 570).
engine::Vector2 warningPlace() { return engine::Vector2(winSize().width / 2, winSize().height - 100.0f); }

}  // namespace

void BattleBanners::buildStreak()
{
    _streakSkeleton = SkeletonManager::getInstance().newSkeleton("kill", 0);
    if (!_streakSkeleton) return;
    _streakSkeleton->setPosition(winSize().width / 2, winSize().height - 150.0f);
    _ui->addChild(_streakSkeleton.get());
    BannerCaption::attach(_streakSkeleton.get());
}

void BattleBanners::buildGoSign()
{
    _goSign = SkeletonManager::getInstance().newSkeleton("go", 0);
    if (!_goSign) return;
    _goSign->setPosition(winSize().width - 100.0f, winSize().height - 200.0f);
    _goSign->setVisible(false);
    // The loop starts while the sign is hidden, so entering and clearing fight points only has to
    // switch its visibility.
    _goSign->setAnimation(0, "go", true);
    _ui->addChild(_goSign.get());
    BannerCaption::attach(_goSign.get());
}

void BattleBanners::warnDefence() { BattleNodes::playOnce(_ui, "warning", "be-careful", warningPlace()); }

engine::RefPtr<engine::SkeletonNode> BattleBanners::showOutcome(const std::string& skeleton,
                                                                const std::string& animation)
{
    engine::RefPtr<engine::SkeletonNode> banner = SkeletonManager::getInstance().newSkeleton(skeleton, 0);
    if (!banner) return nullptr;
    banner->setPosition(winSize().width / 2, winSize().height / 2);
    _ui->addChild(banner.get(), 1, skeleton);
    engine::TrackEntry* entry = banner->setAnimation(0, animation, false);
    // Without a track entry the animation did not start, so the caller gets nullptr and no caption
    // is attached.
    if (entry == nullptr) return nullptr;
    BannerCaption::attach(banner.get());
    return banner;
}

void BattleBanners::fightPointEntered(float)
{
    if (_goSign) _goSign->setVisible(false);
}

void BattleBanners::fightPointCleared(float)
{
    if (_goSign) _goSign->setVisible(true);
}

void BattleBanners::killStreak(const char* animation)
{
    if (_streakSkeleton) _streakSkeleton->setAnimation(0, animation, false);
}

void BattleBanners::bossComing()
{
    BattleNodes::playOnce(_ui, "warning", "boss-coming", warningPlace());
    SoundUtils::playSound("boss-coming.mp3");
}

}  // namespace vellmoor
