/*
 * Adds timed falling swords to the special attack; the effects component then gets the same
 * per-frame update and target test as the hero.
 */
#include "game/actors/player/Swordman.h"

#include "engine/core/Random.h"
#include "game/actors/BattleField.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

float Swordman::swordOffset(int k, float heroX, float left, float right)
{
    const float f = static_cast<float>(k) * 100.0f;
    // A sword too near an edge goes to the other side at twice the distance: hero at 100, left
    // edge 0, k = -3 gives -300, which lands at -200, so the offset becomes 600.
    if (heroX + f < left + _edgeMargin || heroX + f > right - _edgeMargin) return -2.0f * f;
    return f;
}

void Swordman::setCurrentAttack(PlayerAttackType t)
{
    Player::setCurrentAttack(t);
    if (t != PlayerAttackType::Special) return;
    const BattleField& stages = BattleField::current();
    for (int i = 0; i < _swordCount; ++i) {
        const int k = engine::Random::shared().nextInt(-5, 5);
        const float f = swordOffset(k, getPositionX(), stages.getFightAreaLeft(), stages.getFightAreaRight());
        // The offset is fixed now, while the attack number is read when the sword appears. Delays
        // run from 2.4 to 3.6 s.
        scheduleShot("addSkeleton_", _firstSwordDelay + _swordInterval * static_cast<float>(i), [this, f](int hit) {
            SoundUtils::playSound(_swordSound);
            _effects.addSkeleton(getShotLayer(), _swordSkeleton, _swordAnimation, engine::Vector2(f, 0.0f),
                                 _currentAttack, hit);
        });
    }
}

void Swordman::update(float dt)
{
    Player::update(dt);
    _effects.update(dt);
}

void Swordman::checkTargetHit(Character* target)
{
    Character::checkTargetHit(target);
    _effects.checkTargetHit(target);
}

}  // namespace vellmoor
