/*
 * Turns a hit on an ally into one outcome: refused, answered with a move the behaviour picked, or
 * taken as damage that may lead on to protecting, falling or dying. It also holds the start and
 * end steps the ally's states share, and beginAttack, the way into an attack both from here and
 * from idling or walking. Each reaction clears the running attack first, then turns the ally, then
 * changes state.
 */
#include "game/actors/allies/AllyState.h"

#include "game/actors/allies/AllyAI.h"
#include "game/actors/allies/AllyStates.h"
#include "game/actors/player/Player.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

void AllyState::playSfx(Ally* ally, const std::string& animation)
{
    const std::string& sound = ally->getSfx(animation);
    if (!sound.empty()) SoundUtils::playSound(sound);
}

void AllyState::onStart(Ally* ally)
{
    playSfx(ally, getAnim());
    ally->resetStateTime();
}

void AllyState::onEnd(Ally* ally) { ally->changeState(AllyIdle::getInstance()); }

bool AllyState::onMessage(Character* owner, const Message& message) { return handleAttacked(owner, message); }

void AllyState::beginAttack(Ally* ally, AllyAttackType a)
{
    // The name and the attack number must both be in place before changeState, since entering
    // AllyAttack reads the name for its sound and animation.
    AllyAttack::_animName = getAllyAttackAnimation(a);
    // A counter has already been turned to the attacker, and clearAttack has emptied the target by
    // then.
    if (a != AllyAttackType::AttackCounter) ally->faceTo(ally->target);
    ally->setCurrentAttack(static_cast<int>(a), true);
    ally->changeState(AllyAttack::getInstance());
}

bool AllyState::onAttacked(Ally* ally, Character* attacker, int attack, int hit)
{
    // The counter is recognised by its attack number, because every attack runs in the same
    // AllyAttack state.
    if (ally->isInState(AllyEvade::getInstance()) || ally->isInState(AllyRoar::getInstance()) ||
        ally->isInState(AllyFall::getInstance()) || ally->isInState(AllyDie::getInstance()) ||
        ally->getCurrentAttack() == static_cast<int>(AllyAttackType::AttackCounter)) {
        return false;
    }
    const AllyAIState d = ally->getBehavior().onAttacked(ally);
    const AllyAttackType counter = attackOfDecision(d);
    if (counter != AllyAttackType::None) {
        // Clearing has to come before beginAttack, or it would wipe the attack just set.
        ally->clearAttack();
        ally->faceTo(attacker);
        beginAttack(ally, counter);
        return true;
    }
    if (d == AllyAIState::Evade || d == AllyAIState::Roar) {
        ally->clearAttack();
        ally->faceTo(attacker);
        ally->changeState(d == AllyAIState::Evade ? static_cast<AllyState*>(AllyEvade::getInstance())
                                                  : static_cast<AllyState*>(AllyRoar::getInstance()));
        return true;
    }
    if (d != AllyAIState::TakeHit) return true;
    // Kept so that only the blow that crosses the mark triggers the shield: 0.20 to 0.12 does, a
    // later 0.12 to 0.08 does not.
    const float before = ally->getHpPercent();
    ally->attacked(attacker, attack, hit, ally->hurtRatio);
    if (ally->getType() == AllyType::Mage && before > _protectMark && ally->getHpPercent() <= _protectMark) {
        ally->clearAttack();
        ally->faceTo(ally->player);
        ally->changeState(AllyProtect::getInstance());
    } else if (ally->getHp() > 0) {
        if ((attacker != nullptr && attacker->isFallAttacking()) || ally->isFalling()) {
            ally->clearAttack();
            ally->faceTo(attacker);
            ally->changeState(AllyFall::getInstance());
        }
    } else {
        ally->clearAttack();
        ally->faceTo(attacker);
        ally->changeState(AllyDie::getInstance());
    }
    return true;
}

}  // namespace vellmoor
