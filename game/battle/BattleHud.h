#pragma once

#include <cstdint>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "game/battle/BattleObserver.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace vellmoor {

class BattleModel;

// The battle's heads-up display, in the UI layer built from the scene
// "Game": the hero's hit points, level and avatar, the pause button, the
// special's gauge, the hit counter, the wave progress and the power-ups
// chosen before the battle. It reads the model every frame (refresh).
class BattleHud : public BattleObserver {
public:
    // The hit counter's banner plays "hit" at the first hit and this from the second.
    static constexpr const char* _hitPluralAnimation = "hits";
    static constexpr const char* _specialRingImage = "special-ring.png";
    static constexpr float _specialRingReach = 1.22f;   // ring width over the button's
    static constexpr float _specialBadgeScale = 0.42f;  // the percentage badge over "cooldown.png"

    BattleHud(BattleModel& battle, engine::Node* ui) : _battle(battle), _ui(ui) {}

    // Built in the screen's order (see GameLayer::buildViews).
    void buildHitPoints();
    void buildLevel();
    void buildPauseButton();
    void buildAvatar();
    void buildSpecial();
    void buildHitCounter();
    void buildWaveProgress();
    // A normal battle takes the power-ups chosen before it (try and tutorial
    // battles leave the selection for the next one) and shows their icons.
    void buildPowerUps();

    void refresh();
    // The special was fired: the gauge starts again.
    void specialFired();
    // The gauge shows full at once.
    void showSpecialReady();

    void heroHit(int count) override;
    void hitsLapsed() override;

    engine::SkeletonNode* getHitSign() const { return _hitSkeleton.get(); }
    engine::Label* getHitLabel() const { return _hitLabel; }

private:
    void buildSpecialReady(engine::Node* special, const engine::Vector2& centre);
    void buildSpecialRing(engine::Node* special, const engine::BoxRect& box);
    void buildSpecialBadge(engine::Node* special, const engine::BoxRect& box);
    void buildWaveMarker();
    void buildWavePoints();
    void refreshHitPoints();
    void refreshWaves();
    void refreshSpecial();

    BattleModel& _battle;
    engine::Node* _ui;
    engine::RefPtr<engine::Sprite> _hpFill, _waveFill, _specialReady;
    engine::BoxRect _hpFullRect, _waveFullRect;
    engine::Node* _hpFrame = nullptr;
    engine::Node* _waveFrame = nullptr;
    engine::Node* _waveMarker = nullptr;
    engine::RefPtr<engine::Node> _specialPercent;
    // The special gauge: a ring around the button, swept to the charge.
    engine::RefPtr<engine::ProgressTimer> _specialRing;
    engine::Label* _specialLabel = nullptr;
    engine::RefPtr<engine::SkeletonNode> _hitSkeleton;
    engine::Label* _hitLabel = nullptr;
};

}  // namespace vellmoor
