#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/actors/bosses/NecromancerAttackType.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/BulletComponent.h"

namespace vellmoor {

// The sorcerer boss. Its own states (NecromancerState) fight with melee and
// charge attacks up close, magic orbs from afar and mana-driven specials;
// at 60 % and 30 % of its hit points it raises enlarged berserkers, and
// below half it now and then vanishes to reappear on the roomier side of its
// target with full mana.
class Necromancer : public Enemy {
public:
    static constexpr const char* _orbImage = "magic-orb.png";
    static constexpr const char* _orbTimerFormat = "addBullet_%d";
    static constexpr float _rangeOrbDelay = 1.55f;
    static constexpr float _special1OrbDelay = 2.07f;
    static constexpr int _summonStatsRow = 3;
    static constexpr float _summonScale = 1.3f;
    static constexpr float _reappearDistance = 850.0f;
    static constexpr float _reappearMargin = 100.0f;

    // Enemy::create makes it for EnemyType::Necromancer.
    static engine::RefPtr<Necromancer> create(int skinIndex, int statsIndex, bool isBoss);

    void loadConfigs(const engine::PropertyMap& config) override;
    // The enemy's frame, then the orbs in flight.
    void update(float dt) override;
    // The orbs in flight, and the combat core's test for the other attacks.
    void checkTargetHit(Character* target) override;
    // As every enemy's, without announcing the end of an orb attack's hit
    // (its orbs fly on).
    void clearAttack() override;
    State<Character>* getFirstState() const override;

    // Sets the current attack, announced unless the one replaced is an orb
    // attack; an orb attack also schedules its orb.
    void setCurrentAttack(NecromancerAttackType attack);
    // No current attack, by the same rule.
    void endAttack();
    using Character::setCurrentAttack;
    // After delay seconds (timer "addBullet_%d") one orb at angle from (x, y)
    // of the boss's own coordinates, carrying the next hit number. An orb
    // attack that has ended before then launches nothing.
    void addBullet(float angle, float x, float y, float delay);
    // The berserkers of a summon: two at 30 % hp or less, otherwise one.
    void summon();
    // Back 850 units from the main target on the side with more room, facing it.
    void reappear();

    const BulletComponent& getBullets() const { return bullets; }

    // ---- per-boss data the states use
    BulletComponent bullets;
    float bulletX = 0.0f;  // where orbs start, in the boss's coordinates
    float bulletY = 0.0f;
    int bulletCounter = 0;   // orbs scheduled (names their timers)
    std::string attackAnim;  // the animation of the attack being started
    std::string attackSfx;   // and its sound

protected:
    Necromancer(int skinIndex, int statsIndex, bool isBoss);
};

}  // namespace vellmoor
