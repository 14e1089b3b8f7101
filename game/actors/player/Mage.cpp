/*
 * Turns each attack of the mage into shots and effects and keeps them running. Starting an attack
 * orders delayed shots through the player's shot timers; when a timer fires, it puts a bolt into
 * the bullet component or a skeleton into the effect component, marked with the attack and hit
 * number of that moment. The frame step then advances both components, and the target check asks
 * them after the mage's own attack box.
 */
#include "game/actors/player/Mage.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Random.h"
#include "game/actors/BattleField.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

void Mage::loadConfigs(const engine::PropertyMap& config)
{
    Player::loadConfigs(config);
    const StrictReader read(config, _configFile);
    _bulletX = read.getFloat("bulletX");
    _bulletY = read.getFloat("bulletY");
    _bulletJumpY = read.getFloat("bulletJumpY");
    // The lower bound keeps the loop of the special going forward: a step of 0 would never reach
    // its end, and a tiny one would order a flood of hands.
    _specialAttackDelta = std::max(_minSpecialDelta, read.getFloat("specialAttackDelta"));
}

void Mage::update(float dt)
{
    Player::update(dt);
    _bullets.update(dt);
    _effects.update(dt);
}

// Also asked about the attack being left, to decide whether its hit is announced. Numbers without
// a case, such as -1 for no attack, give false.
bool Mage::hitsWithOwnBox(int attack)
{
    switch (static_cast<PlayerAttackType>(attack)) {
        case PlayerAttackType::ChargeAttack:
        case PlayerAttackType::DashAttack:
        case PlayerAttackType::Skill1:
        case PlayerAttackType::Skill2: return true;
        default: return false;
    }
}

void Mage::checkTargetHit(Character* target)
{
    if (hitsWithOwnBox(_currentAttack)) Character::checkTargetHit(target);
    _bullets.checkTargetHit(target);
    _effects.checkTargetHit(target);
}

// k = 0 gives 100, k = 1 gives 300 and k = -1 gives -300, so lightning never strikes on the hero
// itself. Within 100 of an edge the side is swapped: hero at 900, right edge 1200 and k = 1 would
// reach 1200, so the offset becomes -300.
float Mage::lightningOffset(int k, float heroX, float left, float right)
{
    const float x = k < 0 ? 200.0f * static_cast<float>(k) - 100.0f : 200.0f * static_cast<float>(k) + 100.0f;
    if (heroX + x < left + 100.0f || heroX + x > right - 100.0f) return -x;
    return x;
}

// Near an edge the hand goes to the other side at twice the distance: hero at 900, right edge 980
// and k = 1 would reach 1000, past 950, so the offset becomes -200.
float Mage::ghostHandOffset(int k, float heroX, float left, float right)
{
    const float x = 100.0f * static_cast<float>(k);
    if (heroX + x < left + 30.0f || heroX + x > right - 30.0f) return -2.0f * x;
    return x;
}

void Mage::addBullet(float angle, float y)
{
    const engine::Vector2 offset(_bulletX, y);
    // Angle and offset are fixed at the order, but the attack number is read when the timer fires.
    scheduleShot("addBullet_", _boltDelay, [this, angle, offset](int hit) {
        _bullets.addBullet(getShotLayer(), _boltImage, angle, offset, _currentAttack, hit, true);
    });
}

void Mage::addLightning(float x, float delay)
{
    scheduleShot("addSkeleton_", delay, [this, x](int hit) {
        _effects.addSkeleton(getShotLayer(), "mage-skill-3", "animate", engine::Vector2(x, 0.0f), _currentAttack, hit);
    });
}

void Mage::addGhostHand(float x, float delay)
{
    scheduleShot("addSkeleton_", delay, [this, x](int hit) {
        char animation[16];
        std::snprintf(animation, sizeof animation, "animate_%02d", engine::Random::shared().nextInt(1, 4));
        _effects.addSkeleton(getShotLayer(), "mage-special", animation, engine::Vector2(x, 0.0f), _currentAttack, hit);
    });
}

void Mage::setCurrentAttack(PlayerAttackType t)
{
    // Must be read before the new attack starts; both the notice and the height of the second air
    // volley depend on it.
    const int leaving = _currentAttack;
    const bool notify = hitsWithOwnBox(leaving) || leaving == static_cast<int>(PlayerAttackType::Skill4);
    Character::setCurrentAttack(static_cast<int>(t), notify);
    // Here this sets only the time scale, as the attack has already been started above. It must
    // come before the shots below, whose delays are divided by that scale.
    Player::setCurrentAttack(t);

    const float Y = _bulletY;
    const float J = _bulletJumpY;
    const BattleField& stages = BattleField::current();
    const float left = stages.getFightAreaLeft();
    const float right = stages.getFightAreaRight();
    switch (t) {
        case PlayerAttackType::Attack1:
        case PlayerAttackType::Attack2:
        case PlayerAttackType::Attack3: addBullet(0.0f, Y); break;
        case PlayerAttackType::Attack4:
            for (float a : {15.0f, 0.0f, -15.0f}) addBullet(a, Y);
            break;
        case PlayerAttackType::Attack5:
            for (float a : {30.0f, 15.0f, 0.0f, -15.0f, -30.0f}) addBullet(a, Y);
            break;
        case PlayerAttackType::JumpAttack1: addBullet(0.0f, J); break;
        case PlayerAttackType::JumpAttack2: {
            // The second part shoots higher.
            const float b = leaving == static_cast<int>(PlayerAttackType::JumpAttack2) ? 40.0f : 0.0f;
            for (float a : {15.0f, 0.0f, -15.0f}) addBullet(a, J + b);
            break;
        }
        case PlayerAttackType::Skill3:
            for (float delay : {1.29f, 1.79f, 2.29f}) {
                const int k = engine::Random::shared().nextInt(-2, 2);
                addLightning(lightningOffset(k, getPositionX(), left, right), delay);
            }
            break;
        case PlayerAttackType::Skill4:
            // These two appear at once and bypass the shot timers, so their hit numbers are given
            // by hand; 1 and 2 make them separate hits.
            _effects.addSkeleton(getShotLayer(), "mage-skill-4", "skill4", engine::Vector2(0.0f, 0.0f), _currentAttack,
                                 1);
            if (engine::SkeletonNode* back = _effects.addSkeleton(getShotLayer(), "mage-skill-4", "skill4",
                                                                  engine::Vector2(0.0f, 0.0f), _currentAttack, 2)) {
                back->setSkewY(180.0f);
            }
            break;
        case PlayerAttackType::Special:
            // With a step of 0.5 the delays run 1.5, 2.0 and so on to 5.0, which makes eight
            // hands, each with its own drawn place.
            for (float g = 1.5f; g <= 5.0f; g += _specialAttackDelta) {
                const int k = engine::Random::shared().nextInt(-10, 10);
                addGhostHand(ghostHandOffset(k, getPositionX(), left, right), g);
            }
            break;
        default: break;
    }
}

}  // namespace vellmoor
