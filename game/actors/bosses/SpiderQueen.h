#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/actors/bosses/SpiderQueenAttackType.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/SkeletonComponent.h"

namespace vellmoor {

// The spider boss. Its own states (SpiderQueenState) fight with three melee
// attacks and a ranged one, and four mana-driven specials: a web that holds
// the hero and bursts 2 s later, a counter strike after she staggers, a line
// of three ground spikes that slows, and a strike that burns.
class SpiderQueen : public Enemy {
public:
    static constexpr const char* _webSkeleton = "spider-special-1";
    static constexpr const char* _webTimer = "removeSpider";
    static constexpr float _webHold = 2.0f;
    static constexpr const char* _spikeSkeleton = "spider-special-3";
    static constexpr const char* _spikeAnim = "animate";
    static constexpr const char* _spikeTimerFormat = "addSkeleton_%d";

    // Enemy::create makes it for EnemyType::SpiderQueen.
    static engine::RefPtr<SpiderQueen> create(int skinIndex, int statsIndex, bool isBoss);

    // The enemy's configuration, then only her own attack keys.
    void loadConfigs(const engine::PropertyMap& config) override;
    // The enemy's frame, then the spikes on the field.
    void update(float dt) override;
    // The web catches, the spikes slow, the burning strike burns (see the .cpp).
    void checkTargetHit(Character* target) override;
    State<Character>* getFirstState() const override;
    // Leaving the field with the web still holding the hero lets the hero go.
    void cleanup() override;

    // Sets the current attack (announced); the spikes also schedule their
    // three skeletons 300, 500 and 700 ahead, 0.5, 0.7 and 0.9 s later.
    void setCurrentAttack(SpiderQueenAttackType attack);
    using Character::setCurrentAttack;
    // Spike index (its hit number) distance ahead (as she faces now) after
    // delay seconds (timer "addSkeleton_%d").
    void addSpike(int index, float distance, float delay);
    // Begins an attack (no distance needed), facing the current target.
    void startQueenAttack(SpiderQueenAttackType attack);

    const SkeletonComponent& getSpikes() const { return spikes; }
    engine::SkeletonNode* getWeb() const { return _web.get(); }

    // ---- per-boss data the states use
    SkeletonComponent spikes;
    bool webActive = false;
    bool slowApplied = false;
    bool burnApplied = false;
    std::string attackAnim;  // the animation of the attack being started
    std::string attackSfx;   // and its sound

protected:
    SpiderQueen(int skinIndex, int statsIndex, bool isBoss);

private:
    // The web catches target: it is held until the web bursts.
    void castWeb(Character* target);
    void burstWeb(Character* target);

    engine::RefPtr<engine::SkeletonNode> _web;  // in the target's layer while it holds
};

}  // namespace vellmoor
