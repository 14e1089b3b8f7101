/*
 * Takes the tower's hit points from full to destroyed and back. checkAttacker turns an enemy's
 * running hit into damage, hitRecords remembers which hit numbers have been paid for, and update
 * drops the records whose hit is over. At 0 hp die raises destroyed at once, but explodeFinished
 * only when the explosion completes. saveMe clears both flags without touching _hp, so the tower
 * also needs increaseHpPercent before it can be damaged again.
 */
#include "game/actors/field/DefenseTower.h"

#include <algorithm>
#include <cstdio>

#include "game/actors/BattleField.h"
#include "game/actors/Character.h"
#include "game/actors/field/HealthBar.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

engine::RefPtr<DefenseTower> DefenseTower::create()
{
    engine::RefPtr<DefenseTower> tower(new DefenseTower());
    if (!tower->init()) return nullptr;
    return tower;
}

std::string DefenseTower::skeletonNameForZone(int zoneIndex)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, _skeletonFormat, zoneIndex < 2 ? zoneIndex + 1 : 3);
    return buffer;
}

std::string DefenseTower::getSkeletonName() const
{
    return skeletonNameForZone(BattleField::current().getCurrentZoneIndex());
}

bool DefenseTower::init()
{
    if (!BaseGameObject::init()) return false;
    _maxHp = _hp = BattleField::current().getCurrentDefenseHp();
    _skeleton->setAnimation(0, "idle", true);
    engine::RefPtr<HealthBar> bar = HealthBar::create(HealthBar::_frameImage, HealthBar::_barGreen);
    // The bar is held as a child and healthBar merely points at it. Without its images the tower
    // still works, which is why later uses test for null.
    if (bar) {
        addChild(bar.get());
        healthBar = bar.get();
    }
    return true;
}

void DefenseTower::update(float dt)
{
    BaseGameObject::update(dt);
    if (healthBar != nullptr && healthBar->isVisible()) {
        // A y of exactly 0 marks a bar not placed yet, and the height test waits for a measured
        // body box. A body top at 200 puts the bar at 240, where it stays while the animation
        // moves the box.
        if (healthBar->getPositionY() == 0.0f && _bodyBox.height > 0.0f) {
            healthBar->setPositionY(_bodyBox.getMaxY() + _healthBarGap);
        }
        healthBar->updateHp(_maxHp > 0 ? static_cast<float>(_hp) / static_cast<float>(_maxHp) : 0.0f);
    }
    // A record ends with its enemy's hit; one whose enemy has died or left the
    // field goes too, so that no record outlives its enemy.
    hitRecords.erase(std::remove_if(hitRecords.begin(), hitRecords.end(),
                                    [](const HitRecord& record) {
                                        const Character* enemy = record.attacker.get();
                                        return enemy->getCurrentHit() == 0 || enemy->isDead() ||
                                               enemy->getParent() == nullptr;
                                    }),
                     hitRecords.end());
}

void DefenseTower::checkAttacker(Character* enemy)
{
    if (enemy == nullptr || _hp <= 0) return;
    // Only a running hit counts: an enemy standing in the tower with no attack
    // box up, or between attacks, costs it nothing.
    const bool hitRunning =
        enemy->getAttackBox().width > 0.0f && enemy->getCurrentAttack() >= 0 && enemy->getCurrentHit() >= 1;
    if (hitRunning && bodyIntersects(enemy->getAttackRange())) {
        // An enemy's first hit opens a record and a higher number updates it; an equal number is
        // the same hit still touching. Hit 1 over ten frames costs one attack value, hit 2
        // another.
        const int currentHit = enemy->getCurrentHit();
        const auto found = std::find_if(hitRecords.begin(), hitRecords.end(),
                                        [enemy](const HitRecord& record) { return record.attacker.get() == enemy; });
        if (found == hitRecords.end()) {
            hitRecords.push_back({engine::RefPtr<Character>(enemy), currentHit});
            takeDamage(*enemy);
        } else if (found->lastHit < currentHit) {
            found->lastHit = currentHit;
            takeDamage(*enemy);
        }
    }
    if (_hp < 1) die();
}

void DefenseTower::removeAttacker(Character* enemy)
{
    hitRecords.erase(std::remove_if(hitRecords.begin(), hitRecords.end(),
                                    [enemy](const HitRecord& record) { return record.attacker.get() == enemy; }),
                     hitRecords.end());
}

void DefenseTower::takeDamage(const Character& enemy)
{
    _hp -= enemy.getAtk();
    SoundUtils::playSound(_hitSound);
}

void DefenseTower::die()
{
    // A second call would restart the explosion and its sound.
    if (destroyed) return;
    // A blow can overshoot: 30 hp less 50 leaves -20. Starting from 0, later healing counts in
    // full.
    _hp = 0;
    destroyed = true;
    if (healthBar != nullptr) healthBar->setVisible(false);
    engine::TrackEntry* entry = _skeleton->setAnimation(0, "explode", false);
    if (entry != nullptr) {
        entry->setCompleteListener([this](engine::TrackEntry*) { explodeFinished = true; });
    } else {
        explodeFinished = true;
    }
    SoundUtils::playSound(_explodeSound);
}

void DefenseTower::increaseHpPercent(float pct)
{
    // Written as a negation so that NaN is refused too.
    if (!(pct > 0.0f && pct <= 100.0f)) return;
    // 25 % of 150 is 37.5, cut to 37; from 130 hp that would reach 167 and is capped at 150.
    _hp = std::min(_maxHp, _hp + static_cast<int>(pct / 100.0f * static_cast<float>(_maxHp)));
}

void DefenseTower::saveMe()
{
    destroyed = false;
    explodeFinished = false;
    if (healthBar != nullptr) healthBar->setVisible(true);
    _skeleton->setAnimation(0, "idle", true);
}

}  // namespace vellmoor
