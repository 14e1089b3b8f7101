/*
 * Runs what an ally does from frame to frame. Idling and walking ask the behaviour for a decision,
 * while the other states last until their time or animation is over and then pass on to the next
 * state, mostly idling. The state objects are shared by all allies, so the state time, walking
 * goal and attack number are kept in the ally itself.
 */
#include "game/actors/allies/AllyStates.h"

#include <cmath>

#include "game/actors/allies/AllyAI.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

std::string AllyAttack::_animName = "attack";

namespace {

// The decision step of idling and walking: an attack, a walk or a retreat.
void act(Ally* ally, AllyAIState d)
{
    // Stay and the decisions meant for hits match no branch, so the ally keeps its state and is
    // asked again on a later frame.
    const AllyAttackType attack = attackOfDecision(d);
    if (attack != AllyAttackType::None) {
        AllyState::beginAttack(ally, attack);
    } else if (d == AllyAIState::FollowPlayer) {
        ally->changeState(AllyMove::getInstance());
    } else if (d == AllyAIState::Retreat) {
        ally->changeState(AllyBack::getInstance());
    }
}

}  // namespace

AllyAppear* AllyAppear::getInstance()
{
    static AllyAppear instance;
    return &instance;
}

AllyIdle* AllyIdle::getInstance()
{
    static AllyIdle instance;
    return &instance;
}

void AllyIdle::onUpdate(Ally* ally, float dt)
{
    ally->advanceStateTime(dt);
    // The time is reset on each entry, so every return to idling costs another half second before
    // the next decision.
    if (ally->getStateTime() <= _thinkDelay) return;
    act(ally, ally->getBehavior().onBehavior(ally));
}

AllyMove* AllyMove::getInstance()
{
    static AllyMove instance;
    return &instance;
}

void AllyMove::onStart(Ally* ally)
{
    // No sound, and stateTime goes on.
    ally->moveTarget = engine::Vector2();
    // A zero moveTarget doubles as the mark for following the hero, which onUpdate tests.
    if (ally->farTargets.empty()) {
        ally->faceTo(ally->player);
    } else {
        Enemy* first = ally->farTargets.front();
        // This is a copy of the position at the start of the walk; the goal does not move along
        // with the enemy.
        ally->moveTarget = first->getPosition();
        ally->faceTo(first);
    }
}

void AllyMove::onUpdate(Ally* ally, float dt)
{
    const bool followingHero = ally->moveTarget.x == 0.0f && ally->moveTarget.y == 0.0f;
    // After the hero, the walk keeps turning towards it: a hero that has
    // passed the ally is followed, not left behind.
    if (followingHero) ally->faceTo(ally->player);
    ally->moveForward(static_cast<float>(ally->getSpd()) * dt);
    const AllyAIState d = ally->getBehavior().onBehavior(ally);
    const bool onTheWay = followingHero || std::fabs(ally->moveTarget.x - ally->getPositionX()) > _arrival;
    // Any decision other than following ends the walk without being carried out here; idling asks
    // again after its delay. Arrival counts x alone: with the goal at 500, the walk ends at 491,
    // since 9 is within _arrival.
    if (d != AllyAIState::FollowPlayer || !onTheWay) ally->changeState(AllyIdle::getInstance());
}

AllyBack* AllyBack::getInstance()
{
    static AllyBack instance;
    return &instance;
}

void AllyBack::onUpdate(Ally* ally, float dt)
{
    ally->advanceStateTime(dt);
    ally->moveBackward(static_cast<float>(ally->getSpd()) * dt);
    if (ally->getStateTime() >= _duration) ally->changeState(AllyIdle::getInstance());
}

AllyAttack* AllyAttack::getInstance()
{
    static AllyAttack instance;
    return &instance;
}

void AllyAttack::onStart(Ally* ally)
{
    playSfx(ally, _animName);
    ally->resetStateTime();
}

void AllyAttack::onUpdate(Ally* ally, float dt)
{
    ally->advanceStateTime(dt);
    const Fighter::Attack* attack = ally->getCurAttack();
    // Both ends of the window are included. move is a speed per second, so 200 with a dt of 0.02
    // gives a step of 4 units.
    if (attack != nullptr && attack->startMove <= ally->getStateTime() && ally->getStateTime() <= attack->endMove) {
        ally->moveForward(dt * attack->move);
    }
}

void AllyAttack::onEnd(Ally* ally)
{
    // The charge is read before the attack number is reset, as getCurAttack depends on it. A
    // negative charge spends mana: 12 with a charge of -10 leaves 2.
    if (const Fighter::Attack* attack = ally->getCurAttack()) ally->addMana(attack->manaCharge);
    ally->setCurrentAttack(-1, true);
    ally->changeState(AllyIdle::getInstance());
}

AllyEvade* AllyEvade::getInstance()
{
    static AllyEvade instance;
    return &instance;
}

// There is no time limit here; the ally slides back for as long as the animation runs.
void AllyEvade::onUpdate(Ally* ally, float dt) { ally->moveBackward(static_cast<float>(ally->getSpd()) * dt); }

void AllyEvade::onEnd(Ally* ally) { beginAttack(ally, AllyAttackType::AttackCharge); }

AllyRoar* AllyRoar::getInstance()
{
    static AllyRoar instance;
    return &instance;
}

void AllyRoar::onEnd(Ally* ally)
{
    // The five seconds start only now, after the animation. During the roar itself hits are
    // refused altogether.
    ally->startRoar();
    ally->changeState(AllyIdle::getInstance());
}

AllyProtect* AllyProtect::getInstance()
{
    static AllyProtect instance;
    return &instance;
}

void AllyProtect::onEnd(Ally* ally)
{
    if (ally->player != nullptr) ally->player->setBuff(PlayerBuff::Protect);
    ally->changeState(AllyIdle::getInstance());
}

AllyFall* AllyFall::getInstance()
{
    static AllyFall instance;
    return &instance;
}

AllyDie* AllyDie::getInstance()
{
    static AllyDie instance;
    return &instance;
}

// No further state follows: the ally stays in AllyDie, which refuses hits, until it is removed.
void AllyDie::onEnd(Ally* ally) { ally->markDead(); }

}  // namespace vellmoor
