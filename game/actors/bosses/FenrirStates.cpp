/*
 * Runs the wolf boss as states that hand over to one another through changeState. Idle stores a
 * choice as the pending attack, waits out the pause and starts it, and the attack state returns to
 * idle. Two longer chains exist: the leap's take-off leads to its landing attack, and a fall leads
 * through the charge to the spikes and back to idle. The states are shared instances, so whatever
 * must last between frames, such as the state time or the pending attack, is kept on the boss.
 */
#include "game/actors/bosses/FenrirStates.h"

#include "game/actors/bosses/Fenrir.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

// The flag says whether the animation loops. Looped states have to be left from their own updates,
// the others through onEnd. For FenrirAttack, animFor supplies the animation of the chosen attack.
VELLMOOR_BOSS_STATE_BASICS(FenrirAppear, "appear", false)
VELLMOOR_BOSS_STATE_BASICS(FenrirIdle, "idle", true)
VELLMOOR_BOSS_STATE_BASICS(FenrirMove, "move", true)
VELLMOOR_BOSS_STATE_BASICS(FenrirAttack, "attack_near", false)
VELLMOOR_BOSS_STATE_BASICS(FenrirAttackFar1, "attack_far1", false)
VELLMOOR_BOSS_STATE_BASICS(FenrirFall, "fall", false)
VELLMOOR_BOSS_STATE_BASICS(FenrirSpecialCharge, "special_charge", false)
VELLMOOR_BOSS_STATE_BASICS(FenrirAttackSpecial, "attack_special", true)
VELLMOOR_BOSS_STATE_BASICS(FenrirDie, "die", false)

// ---- FenrirAppear

void FenrirAppear::onStart(Fenrir* boss)
{
    SoundUtils::playSound("bb12.mp3");
    boss->faceTo(boss->getMainTarget());
}

// ---- FenrirIdle

void FenrirIdle::onStart(Fenrir* boss) { boss->resetStateTime(); }

void FenrirIdle::onUpdate(Fenrir* boss, float dt)
{
    if (!boss->canAct()) return;
    boss->advanceStateTime(dt);
    // While an attack is pending nothing is rolled again, so the choice stands for the whole
    // pause.
    if (boss->getPendingAttack() != -1) {
        // No chance to skip the pause; a target that has moved on drops the attack.
        if (boss->getStateTime() < boss->getIdleBeforeAttack()) return;
        const auto attack = static_cast<FenrirAttackType>(boss->getPendingAttack());
        // Cleared before the start because the start can be refused. The boss then stays idle and
        // chooses afresh on a later update, with the state time still running from when idle
        // began.
        boss->setPendingAttack(-1);
        boss->startFenrirAttack(attack, false);
        return;
    }
    switch (boss->getTargetDistance()) {
        case TargetDistance::NearRange:
            // The second roll is out of the 60 left by the first: of 100 choices 40 are Near, 40
            // Near1 and 20 Ice.
            if (Utils::isPercentRate(40, 100)) {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Near));
            } else if (Utils::isPercentRate(40, 60)) {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Near1));
            } else {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Ice));
            }
            break;
        case TargetDistance::MediumRange:
            // About 33 in 100 are Medium; the remaining 67 split evenly between the spin and a
            // brief walk.
            if (Utils::isPercentRate(33, 100)) {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Medium));
            } else if (Utils::isPercentRate(50, 100)) {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Spin));
            } else {
                boss->walkBriefly = true;
                boss->changeState(FenrirMove::getInstance());
            }
            break;
        case TargetDistance::FarRange:
            // Of 100 choices 40 are a brief walk, 30 Far and 30 the leap. The walk and the leap
            // change state at once, without the pause that a pending attack waits for.
            if (!Utils::isPercentRate(60, 100)) {
                boss->walkBriefly = true;
                boss->changeState(FenrirMove::getInstance());
            } else if (Utils::isPercentRate(50, 100)) {
                boss->setPendingAttack(static_cast<int>(FenrirAttackType::Far));
            } else {
                boss->changeState(FenrirAttackFar1::getInstance());
            }
            break;
        case TargetDistance::TooNear:
        case TargetDistance::OutOfRange: boss->changeState(FenrirMove::getInstance()); break;
    }
}

// ---- FenrirMove

void FenrirMove::onStart(Fenrir* boss)
{
    SoundUtils::playSound("bb13.mp3");
    boss->resetStateTime();
    boss->faceTo(boss->getMainTarget());
}

void FenrirMove::onUpdate(Fenrir* boss, float dt)
{
    boss->advanceStateTime(dt);
    boss->move(dt);
    // A brief walk ends on time alone, whatever the distance. Clearing the flag lets the next walk
    // run until the target's distance class ends it.
    if (boss->walkBriefly) {
        if (boss->getStateTime() > _briefWalk) {
            boss->walkBriefly = false;
            boss->changeState(FenrirIdle::getInstance());
        }
        return;
    }
    const TargetDistance d = boss->getTargetDistance();
    if (d != TargetDistance::TooNear && d != TargetDistance::OutOfRange) boss->changeState(FenrirIdle::getInstance());
}

// ---- FenrirAttack

const std::string& FenrirAttack::animFor(const Fenrir* boss) const { return boss->attackAnim; }

void FenrirAttack::onStart(Fenrir* boss)
{
    // With no sound the id becomes -1, so none is left over from an earlier attack.
    boss->setAttackSoundId(boss->attackSfx.empty() ? -1 : SoundUtils::playSound(boss->attackSfx));
    boss->resetStateTime();
    // The landing moves the boss past the target as its animation starts; the take-off was played
    // by FenrirAttackFar1.
    if (boss->getCurrentAttack() == static_cast<int>(FenrirAttackType::Far1)) boss->landBehindTarget();
}

void FenrirAttack::onUpdate(Fenrir* boss, float dt)
{
    boss->advanceStateTime(dt);
    boss->moveInAttackWindows(dt);
}

void FenrirAttack::onEnd(Fenrir* boss)
{
    // Clears the attack before idle begins, so idle does not start with an attack still current.
    boss->Character::setCurrentAttack(-1, true);
    FenrirState::onEnd(boss);
}

// ---- FenrirAttackFar1

void FenrirAttackFar1::onStart(Fenrir* /*boss*/) { SoundUtils::playSound("bb16.mp3"); }

// The facing is kept here because the landing turns the boss to the target itself.
void FenrirAttackFar1::onEnd(Fenrir* boss) { boss->startFenrirAttack(FenrirAttackType::Far1, true); }

// ---- FenrirFall

void FenrirFall::onStart(Fenrir* boss)
{
    SoundUtils::playSound("bb14.mp3");
    boss->resetStateTime();
}

void FenrirFall::onUpdate(Fenrir* boss, float dt)
{
    boss->advanceStateTime(dt);
    // The slide lasts from 0.06 to 1.2 s, so at 100 units a second it covers about 114 units, give
    // or take a frame.
    if (_slideStart <= boss->getStateTime() && boss->getStateTime() <= _slideEnd) boss->moveBackward(_slideSpeed * dt);
}

void FenrirFall::onEnd(Fenrir* boss) { boss->changeState(FenrirSpecialCharge::getInstance()); }

// ---- FenrirSpecialCharge

void FenrirSpecialCharge::onStart(Fenrir* /*boss*/) { SoundUtils::playSound("bb24.mp3"); }

void FenrirSpecialCharge::onEnd(Fenrir* boss) { boss->changeState(FenrirAttackSpecial::getInstance()); }

// ---- FenrirAttackSpecial

void FenrirAttackSpecial::onStart(Fenrir* boss)
{
    boss->resetStateTime();
    boss->faceTo(boss->getMainTarget());
    // Setting the attack schedules the waves, the last at 1.6 s and so ahead of the finish at 2 s.
    // It also makes the boss ignore hits.
    boss->setCurrentAttack(FenrirAttackType::Special);
}

void FenrirAttackSpecial::onUpdate(Fenrir* boss, float dt)
{
    const float before = boss->getStateTime();
    boss->advanceStateTime(dt);
    // Passes just on the update that crosses the finish time. Going from 1.99 to 2.01 s it fires;
    // on the next update before is already 2.01 and it returns. Without this the sound and
    // animation would restart every frame.
    if (before >= _finishTime || boss->getStateTime() < _finishTime) return;
    SoundUtils::playSound(_finishSound);
    // The looped animation gives way to one played once, whose callback does what onEnd does
    // elsewhere: it clears the attack, which lets hits count again, and goes to idle.
    boss->setAnimation(_finishAnim, false, [boss](engine::TrackEntry*) {
        boss->Character::setCurrentAttack(-1, true);
        boss->changeState(FenrirIdle::getInstance());
    });
}

// ---- FenrirDie

void FenrirDie::onStart(Fenrir* /*boss*/) { SoundUtils::playSound("bb25.mp3"); }

void FenrirDie::onEnd(Fenrir* boss) { boss->markDead(); }

}  // namespace vellmoor
