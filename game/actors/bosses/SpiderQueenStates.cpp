/*
 * Runs the Spider Queen's fight as a loop of states. Idle picks an attack from distance, mana and
 * chance, waits, and starts it; the end of the attack adds its mana and returns to idle, while
 * move closes the distance when idle finds nothing to use. The states are shared instances, so the
 * pending attack, the state time and the chosen animation are kept on the boss.
 */
#include "game/actors/bosses/SpiderQueenStates.h"

#include "game/actors/bosses/SpiderQueen.h"
#include "game/common/Commons.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

VELLMOOR_BOSS_STATE_BASICS(SpiderQueenAppear, "appear", false)
VELLMOOR_BOSS_STATE_BASICS(SpiderQueenIdle, "idle", true)
VELLMOOR_BOSS_STATE_BASICS(SpiderQueenMove, "move", true)
VELLMOOR_BOSS_STATE_BASICS(SpiderQueenAttack, "attack_near", false)
VELLMOOR_BOSS_STATE_BASICS(SpiderQueenFall, "fall", false)
VELLMOOR_BOSS_STATE_BASICS(SpiderQueenDie, "die", false)

namespace {

constexpr int _webMana = 15;
// Idle and move must use the same ranged limit, or she would swap between the two states at far
// range.
constexpr int _rangedMana = 5;
constexpr int _specialMana = 15;

int id(SpiderQueenAttackType attack) { return static_cast<int>(attack); }

}  // namespace

// ---- SpiderQueenAppear

void SpiderQueenAppear::onStart(SpiderQueen* boss)
{
    SoundUtils::playSound("nec09.mp3");
    boss->faceTo(boss->getMainTarget());
}

// ---- SpiderQueenIdle

void SpiderQueenIdle::onStart(SpiderQueen* boss) { boss->resetStateTime(); }

void SpiderQueenIdle::onUpdate(SpiderQueen* boss, float dt)
{
    if (!boss->canAct()) return;
    boss->advanceStateTime(dt);
    // Choosing and starting take separate updates: -1 means nothing is chosen yet. The pause
    // counts from the start of idle, not from the choice.
    if (boss->getPendingAttack() != -1) {
        if (boss->getStateTime() < boss->getIdleBeforeAttack()) return;
        const auto attack = static_cast<SpiderQueenAttackType>(boss->getPendingAttack());
        // Cleared before the start, so that the next idle chooses afresh.
        boss->setPendingAttack(-1);
        boss->startQueenAttack(attack);
        return;
    }
    const TargetDistance d = boss->getTargetDistance();
    if (d == TargetDistance::NearRange) {
        if (boss->getMana() >= _webMana) {
            boss->setPendingAttack(id(SpiderQueenAttackType::Web));
        } else if (Utils::isPercentRate(20, 100)) {
            boss->setPendingAttack(id(SpiderQueenAttackType::Near1));
        } else if (Utils::isPercentRate(50, 100)) {
            boss->setPendingAttack(id(SpiderQueenAttackType::Near2));
        } else {
            boss->setPendingAttack(id(SpiderQueenAttackType::Near));
        }
    } else if (d == TargetDistance::FarRange && boss->getMana() >= _rangedMana) {
        // Mana from 5 to 14 allows only Far; from 15 up, Burn and Spikes share the chance evenly.
        if (boss->getMana() < _specialMana) {
            boss->setPendingAttack(id(SpiderQueenAttackType::Far));
        } else if (Utils::isPercentRate(50, 100)) {
            boss->setPendingAttack(id(SpiderQueenAttackType::Burn));
        } else {
            boss->setPendingAttack(id(SpiderQueenAttackType::Spikes));
        }
    } else {
        boss->changeState(SpiderQueenMove::getInstance());
    }
}

// ---- SpiderQueenMove

void SpiderQueenMove::onStart(SpiderQueen* boss) { boss->faceTo(boss->getMainTarget()); }

void SpiderQueenMove::onUpdate(SpiderQueen* boss, float dt)
{
    boss->move(dt);
    const TargetDistance d = boss->getTargetDistance();
    const bool tooLittleMana = d == TargetDistance::FarRange && boss->getMana() < _rangedMana;
    if (d != TargetDistance::OutOfRange && !tooLittleMana) boss->changeState(SpiderQueenIdle::getInstance());
}

// ---- SpiderQueenAttack

const std::string& SpiderQueenAttack::animFor(const SpiderQueen* boss) const { return boss->attackAnim; }

void SpiderQueenAttack::onStart(SpiderQueen* boss)
{
    boss->setAttackSoundId(boss->attackSfx.empty() ? -1 : SoundUtils::playSound(boss->attackSfx));
    boss->resetStateTime();
}

void SpiderQueenAttack::onUpdate(SpiderQueen* boss, float dt)
{
    boss->advanceStateTime(dt);
    boss->moveInAttackWindows(dt);
}

void SpiderQueenAttack::onEnd(SpiderQueen* boss)
{
    // The mana charge belongs to the current attack, so it is added before the next line resets
    // that attack to -1.
    boss->addMana(boss->getManaCharge());
    boss->Character::setCurrentAttack(-1, true);
    SpiderQueenState::onEnd(boss);
}

// ---- SpiderQueenFall

void SpiderQueenFall::onStart(SpiderQueen* boss)
{
    SoundUtils::playSound("spdq10.mp3");
    boss->resetStateTime();
}

void SpiderQueenFall::onUpdate(SpiderQueen* boss, float dt)
{
    boss->advanceStateTime(dt);
    if (boss->getStartFallTime() <= boss->getStateTime() && boss->getStateTime() <= boss->getEndFallTime()) {
        boss->moveBackward(dt * static_cast<float>(Commons::tuning().FallMove));
    }
}

// Replaces the usual return to idle, so a stagger that plays to its end leads into the counter.
void SpiderQueenFall::onEnd(SpiderQueen* boss) { boss->startQueenAttack(SpiderQueenAttackType::Counter); }

// ---- SpiderQueenDie

void SpiderQueenDie::onStart(SpiderQueen* /*boss*/) { SoundUtils::playSound("spdq11.mp3"); }

void SpiderQueenDie::onEnd(SpiderQueen* boss) { boss->markDead(); }

}  // namespace vellmoor
