/*
 * Turns the hero's attacks into arrows. setCurrentAttack hands the new attack to shootPattern,
 * which picks angles, start points and delays; addBullet passes them to scheduleShot, whose
 * callback puts the arrow into _bullets with the hit number it receives. update and checkTargetHit
 * then forward to _bullets, which moves the arrows and tests them. The start points rest on the
 * offsets read by loadConfigs, so that has to run before the first attack.
 */
#include "game/actors/player/Archer.h"

#include <cmath>

#include "engine/base/Trig.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "game/actors/BattleField.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace {

constexpr float _degrees = 3.1415927f / 180.0f;

}  // namespace

void Archer::loadConfigs(const engine::PropertyMap& config)
{
    Player::loadConfigs(config);
    const StrictReader read(config, _configFile);
    _bulletX = read.getFloat("bulletX");
    _bulletY = read.getFloat("bulletY");
    _bulletJumpY = read.getFloat("bulletJumpY");
}

void Archer::update(float dt)
{
    Player::update(dt);
    _bullets.update(dt);
}

void Archer::checkTargetHit(Character* target) { _bullets.checkTargetHit(target); }

void Archer::addBullet(float angle, float x, float y, float delay, bool relative)
{
    // Copied now because the callback runs later, when _currentAttack may already name another
    // attack; the arrow must carry the one that asked for it.
    const int attack = _currentAttack;
    engine::Vector2 at(x, y);
    // Fixes the field position at the time of the call: a hero at x 300 facing left with x 100
    // gives 200. Relative offsets go on unchanged, with the flag that marks them.
    if (!relative) at = engine::Vector2(getPositionX() + (isFacingLeft() ? -x : x), getPositionY() + y);
    scheduleShot("addBullet_", delay, [this, angle, at, attack, relative](int hit) {
        _bullets.addBullet(getShotLayer(), _arrowImage, angle, at, attack, hit, relative);
    });
}

void Archer::setCurrentAttack(PlayerAttackType t)
{
    // This has to come before the base calls below: _currentAttack still names skill 3 here, and
    // addBullet stamps the arrows with it.
    if (_currentAttack == static_cast<int>(PlayerAttackType::Skill3) && t == PlayerAttackType::None) {
        // Skill 3 is ending, however early: its rain falls ahead of the hero
        // from the top of the window.
        const float height = engine::Director::getInstance().getWinSize().height;
        for (int i = 0; i < 10; ++i) {
            const float x = 100.0f + 50.0f * static_cast<float>(engine::Random::shared().nextInt(1, 10));
            // (one unit inside the window, so that rounding never retires
            // an arrow before it has fallen)
            addBullet(-90.0f, x, height - 1.0f - getPositionY(), 0.06f * static_cast<float>(i), false);
        }
    }
    Character::setCurrentAttack(static_cast<int>(t), false);
    Player::setCurrentAttack(t);
    // Comes after the base calls because addBullet reads _currentAttack, which must be the new
    // attack by then.
    shootPattern(t);
}

// Offsets and angles are written as if the hero faced right: positive x lies ahead, 0 degrees
// points forward, 180 backward and negative angles downward.
void Archer::shootPattern(PlayerAttackType t)
{
    const float X = _bulletX;
    const float Y = _bulletY;
    const float J = _bulletJumpY;
    auto shoot = [this](float angle, float x, float y, float delay) { addBullet(angle, x, y, delay, true); };
    switch (t) {
        case PlayerAttackType::Attack1:
        case PlayerAttackType::Attack3: shoot(0.0f, X, Y, 0.16f); break;
        case PlayerAttackType::Attack2: shoot(180.0f, -X, Y, 0.16f); break;
        case PlayerAttackType::Attack4:
            shoot(0.0f, X, Y + 50.0f, 0.16f);
            shoot(0.0f, X, Y, 0.33f);
            break;
        case PlayerAttackType::Attack5:
        case PlayerAttackType::ChargeAttack:
            shoot(15.0f, X, Y + 10.0f, 0.16f);
            shoot(0.0f, X, Y - 10.0f, 0.16f);
            shoot(-15.0f, X, Y - 30.0f, 0.16f);
            break;
        case PlayerAttackType::DashAttack:
            shoot(-150.0f, -X - 20.0f, J - 80.0f, 0.6f);
            shoot(-135.0f, -X - 10.0f, J - 100.0f, 0.6f);
            shoot(-120.0f, -X, J - 120.0f, 0.6f);
            break;
        case PlayerAttackType::JumpAttack1: shoot(0.0f, X, J, 0.16f); break;
        case PlayerAttackType::JumpAttack2:
            shoot(15.0f, X, J + 20.0f, 0.16f);
            shoot(0.0f, X, J, 0.16f);
            shoot(-15.0f, X, J - 20.0f, 0.16f);
            break;
        case PlayerAttackType::Skill1:
            for (float delay : {0.46f, 0.86f}) {
                shoot(-15.0f, X + 20.0f, J - 60.0f, delay);
                shoot(-30.0f, X + 10.0f, J - 80.0f, delay);
                shoot(-45.0f, X, J - 100.0f, delay);
            }
            break;
        case PlayerAttackType::Skill2:
            // A ring of radius X around (0, J).
            for (int a = 0; a <= 360; a += 20) {
                const float r = static_cast<float>(a) * _degrees;
                // The arrows fly outward from the centre: the one at 0 degrees starts at (X, J)
                // and flies forward, the one at 180 starts at (-X, J) and flies backward.
                shoot(static_cast<float>(a), X * engine::cosOf(r), J + X * engine::sinOf(r), 0.8f);
            }
            break;
        case PlayerAttackType::Skill4: {
            // Pairs of height offset and angle, so the arrows fan out from the middle row. The
            // first volley's top arrow starts at J - 40 and climbs at 30 degrees; fired backward,
            // 180 - 30 = 150 keeps it climbing.
            const float rows[5][2] = {{40, 30}, {20, 15}, {0, 0}, {-20, -15}, {-40, -30}};
            for (const auto& row : rows) shoot(row[1], X, J - 80.0f + row[0], 0.66f);
            for (const auto& row : rows) shoot(180.0f - row[1], -X, J - 40.0f + row[0], 1.05f);
            for (const auto& row : rows) shoot(row[1], X, J - 40.0f + row[0], 1.45f);
            break;
        }
        case PlayerAttackType::Special: {
            // From the fight area's edge behind the hero, forward.
            const BattleField& stages = BattleField::current();
            // (one unit inside the edge, so that rounding never retires an
            // arrow where it starts)
            const float d = (isFacingLeft() ? stages.getFightAreaRight() - getPositionX()
                                            : getPositionX() - stages.getFightAreaLeft()) -
                            1.0f;
            // d is the distance back to the edge: a hero at x 500 facing right with the left edge
            // at 100 gets 399, so the arrows start at 101. Heights are random multiples of 40
            // above the hero's y, and the delays run from 1.8 to 3.5.
            for (int i = 0; i < 18; ++i) {
                const float y = 40.0f * static_cast<float>(engine::Random::shared().nextInt(1, 10));
                shoot(0.0f, -d, y, 1.8f + 0.1f * static_cast<float>(i));
            }
            break;
        }
        default: break;  // skill 3 shoots when it ends
    }
}

}  // namespace vellmoor
