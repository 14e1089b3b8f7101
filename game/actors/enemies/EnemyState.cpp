#include "game/actors/enemies/EnemyState.h"

#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

void EnemyState::exit(Character* owner)
{
    for (const char* timer : getStateTimers()) owner->unschedule(timer);
    CharacterKindState<Enemy>::exit(owner);
}

namespace {

constexpr float _reactionHpMark = 0.4f;
constexpr float _wormUpperMark = 0.6f;
constexpr float _wormLowerMark = 0.3f;
constexpr float _beetleArmourFactor = 0.5f;
constexpr int _berserkerEvadeRate = 20;

bool crossedDown(float before, float after, float mark) { return before > mark && after <= mark; }

// Clear the attack, face the attacker and change state.
void turnTo(Enemy* enemy, Character* attacker, State<Character>* state)
{
    enemy->clearAttack();
    enemy->faceTo(attacker);
    enemy->changeState(state);
}

}  // namespace

void EnemyState::onEnd(Enemy* enemy) { enemy->changeState(EnemyIdle::getInstance()); }

bool EnemyState::onAttacked(Enemy* enemy, Character* attacker, int attack, int hit)
{
    return reactToHit(enemy, attacker, attack, hit);
}

bool EnemyState::reactToHit(Enemy* enemy, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    // 1. states that take no hits at all
    const State<Character>* current = enemy->getStateMachine().getCurrentState();
    if (current == EnemyFall::getInstance() || current == EnemyDie::getInstance() ||
        current == EnemyBlock::getInstance() || current == EnemyAttacked::getInstance() ||
        current == EnemyAppear::getInstance() || current == EnemyEvade::getInstance() ||
        current == WormDisappear::getInstance() ||
        enemy->getCurrentAttack() == static_cast<int>(EnemyAttackType::Counter)) {
        return false;
    }
    // 2. the berserker dodges while it is healthy
    if (enemy->isType(EnemyType::Berserker) && enemy->getHpPercent() > _reactionHpMark &&
        Utils::isPercentRate(_berserkerEvadeRate, 100)) {
        turnTo(enemy, attacker, EnemyEvade::getInstance());
        return true;
    }
    // 3. block draw
    const bool blockable = attacker->isBlockableAttacking();
    bool block = false;
    if (enemy->blockRate > 0 && blockable) block = Utils::isPercentRate(enemy->blockRate, 100);
    // 4. counter draw
    if (enemy->counterAttackRate > 0 && blockable && Utils::isPercentRate(enemy->counterAttackRate, 100)) {
        enemy->clearAttack();
        enemy->faceTo(attacker);
        if (block) {
            enemy->changeState(EnemyBlock::getInstance());
        } else {
            startAttack(enemy, EnemyAttackType::Counter);
        }
        return true;
    }
    // 5. block
    if (block) {
        turnTo(enemy, attacker, EnemyBlock::getInstance());
        return true;
    }
    // 6. damage
    const float before = enemy->getHpPercent();
    const float factor = enemy->isType(EnemyType::Beetle) && before < _reactionHpMark ? _beetleArmourFactor : 1.0f;
    enemy->attacked(attacker, attack, hit, factor);
    const float after = enemy->getHpPercent();
    // 7. death
    if (enemy->hp < 1) {
        turnTo(enemy, attacker, EnemyDie::getInstance());
        return true;
    }
    // 8. the worm goes under or raises a sand storm; it never turns
    if (enemy->isType(EnemyType::Worm)) {
        if (crossedDown(before, after, _reactionHpMark)) {
            enemy->clearAttack();
            enemy->changeState(WormSandStorm::getInstance());
        } else if (crossedDown(before, after, _wormUpperMark) || crossedDown(before, after, _wormLowerMark)) {
            enemy->clearAttack();
            enemy->changeState(WormDisappear::getInstance());
        }
        return true;
    }
    // 9. roar at 40 %
    if (enemy->canRoar() && crossedDown(before, after, _reactionHpMark)) {
        turnTo(enemy, attacker, EnemyRoar::getInstance());
        return true;
    }
    // 10. knock-down (the beetle blocks instead)
    if (attacker->isFallAttacking()) {
        turnTo(enemy, attacker,
               enemy->isType(EnemyType::Beetle) ? static_cast<State<Character>*>(EnemyBlock::getInstance())
                                                : EnemyFall::getInstance());
        return true;
    }
    // 11. the hurt reaction of the light kinds (not during their charge)
    if (enemy->canBeAttacked() && enemy->getCurrentAttack() != static_cast<int>(EnemyAttackType::Charge)) {
        if (attacker->isHurtAttacking()) {
            EnemyAttacked::_animName = "attacked1";
            EnemyAttacked::_sfx = EnemySfx::Attacked1;
        } else {
            EnemyAttacked::_animName = "attacked";
            EnemyAttacked::_sfx = EnemySfx::Attacked;
        }
        turnTo(enemy, attacker, EnemyAttacked::getInstance());
        return true;
    }
    // 12. carry on
    return true;
}

void startAttack(Enemy* enemy, EnemyAttackType attack)
{
    const EnemyAttackInfo* info = getEnemyAttackInfo(static_cast<int>(attack));
    if (enemy == nullptr || info == nullptr) return;
    EnemyAttack::_animName = info->anim;
    EnemyAttack::_sfx = info->sfx;
    if (attack != EnemyAttackType::Counter) enemy->faceTo(enemy->currentTarget);
    enemy->setCurrentAttack(static_cast<int>(attack), true);
    enemy->changeState(EnemyAttack::getInstance());
}

}  // namespace vellmoor
