#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/actors/BaseGameObject.h"

namespace vellmoor {

class Character;
class HealthBar;

// The tower the hero defends in a defence stage. Enemies' attack boxes wear
// it down by their flat attack value, once per hit number of each enemy.
class DefenseTower : public BaseGameObject {
public:
    static constexpr const char* _skeletonFormat = "defense-tower-%d";
    static constexpr const char* _hitSound = "tw01.mp3";
    static constexpr const char* _explodeSound = "tw02.mp3";
    static constexpr float _healthBarGap = 40.0f;

    // One enemy that has damaged the tower: the last hit number it landed.
    struct HitRecord {
        engine::RefPtr<Character> attacker;
        int lastHit = 0;
    };

    // hp from the current stage's defence hp; nullptr without its skeleton.
    static engine::RefPtr<DefenseTower> create();
    // "defense-tower-1" / "-2" for zone indices 0 / 1, "defense-tower-3" beyond.
    static std::string skeletonNameForZone(int zoneIndex);

    std::string getSkeletonName() const override;
    bool init() override;
    // The body box, the health bar (placed once above the body), then the
    // records of enemies whose hit is over are dropped. The battle calls it.
    void update(float dt) override;

    // The battle calls it every frame for every living enemy. A hit of the
    // enemy that is running (a begun hit with an attack box up) and meets the
    // tower's body costs the tower the enemy's attack value, once per hit
    // number. Below 1 hp the tower is destroyed.
    void checkAttacker(Character* enemy);
    // Forgets an enemy (the battle calls it when it removes one).
    void removeAttacker(Character* enemy);
    void die();
    // Only for 0 < pct <= 100: hp = min(maxHp, hp + trunc(pct / 100 x maxHp)).
    void increaseHpPercent(float pct);
    // Standing again after the revival: not destroyed, bar shown, idle.
    void saveMe();

    HealthBar* getHealthBar() const { return healthBar; }
    const std::vector<HitRecord>& getHitRecords() const { return hitRecords; }
    int getHp() const { return _hp; }
    int getMaxHp() const { return _maxHp; }

    bool destroyed = false;
    bool explodeFinished = false;
    HealthBar* healthBar = nullptr;  // child
    std::vector<HitRecord> hitRecords;

protected:
    DefenseTower() = default;
    void takeDamage(const Character& enemy);

private:
    int _maxHp = 0;
    int _hp = 0;
};

}  // namespace vellmoor
