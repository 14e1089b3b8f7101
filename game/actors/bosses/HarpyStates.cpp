/*
 * Runs the winged boss from her entrance to her death. Idle deals with the edges of the fight area
 * first, then with a pending attack, and only then chooses something new. The dance steps back,
 * walks to the stored return point and goes idle, while a fall leads through landing and charge to
 * the spell. Looped states leave from their updates and the others through onEnd. The return
 * point, pending attack and state time live on the boss because the states are shared.
 */
#include "game/actors/bosses/HarpyStates.h"

#include <cmath>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/bosses/Harpy.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

// The last argument says whether the animation loops. HarpyAttack takes its animation from
// animFor, which returns the one stored by startHarpyAttack.
VELLMOOR_BOSS_STATE_BASICS(HarpyAppear, "appear", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyIdle, "idle", true)
VELLMOOR_BOSS_STATE_BASICS(HarpyIdleToMove, "idle_to_move", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyIdleToBack, "idle_to_back", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyMove, "move", true)
VELLMOOR_BOSS_STATE_BASICS(HarpyMoveToIdle, "move_to_idle", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyBack, "back", true)
VELLMOOR_BOSS_STATE_BASICS(HarpyBackToIdle, "back_to_idle", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyAttack, "attack", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyFall, "fall", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyLand, "land", false)
VELLMOOR_BOSS_STATE_BASICS(HarpySpellCharge, "spell_charge", false)
VELLMOOR_BOSS_STATE_BASICS(HarpyDie, "die", false)

namespace {

int id(HarpyAttackType attack) { return static_cast<int>(attack); }

// The zero vector stands for no return point, so one non-zero coordinate is enough to have one.
bool hasReturnPoint(const Harpy* boss) { return boss->returnPoint.x != 0.0f || boss->returnPoint.y != 0.0f; }

}  // namespace

// ---- HarpyAppear

void HarpyAppear::onStart(Harpy* boss)
{
    SoundUtils::playSound("bb1.mp3");
    boss->faceTo(boss->getMainTarget());
}

// ---- HarpyIdle

void HarpyIdle::onStart(Harpy* boss)
{
    boss->resetStateTime();
    // Ends any dance: with the point cleared, the next walk heads for the target instead of an old
    // position.
    boss->returnPoint = engine::Vector2();
}

void HarpyIdle::onUpdate(Harpy* boss, float dt)
{
    if (!boss->canAct()) return;
    boss->advanceStateTime(dt);
    // 1. cornered: off to the middle, or a shot first (never two shots running)
    if (boss->needToFly()) {
        // This branch returns before the pending attack is looked at, so near an edge a stored
        // attack has to wait.
        if (boss->getStateTime() < _edgeWait) return;
        if (boss->lastWasFar1 || Utils::isPercentRate(50, 100)) {
            boss->startHarpyAttack(HarpyAttackType::Flying, false);
        } else {
            boss->startHarpyAttack(HarpyAttackType::Far1, false);
        }
        return;
    }
    // 2. the pending attack after the pause
    if (boss->getPendingAttack() != -1) {
        if (boss->getStateTime() < boss->getIdleBeforeAttack()) return;
        const auto attack = static_cast<HarpyAttackType>(boss->getPendingAttack());
        // Cleared first because Near and Far are refused when the target has left their distance.
        // She then stays idle and chooses again on a later update.
        boss->setPendingAttack(-1);
        boss->startHarpyAttack(attack, false);
        return;
    }
    // 3. what next
    switch (boss->getTargetDistance()) {
        case TargetDistance::NearRange:
            // In 70 of 100 cases the dance begins. Her position is stored before she steps back,
            // and that stored point is what makes HarpyBack and HarpyMove bring her back here.
            if (Utils::isPercentRate(70, 100)) {
                boss->returnPoint = boss->getPosition();
                boss->changeState(HarpyIdleToBack::getInstance());
            } else {
                boss->setPendingAttack(id(HarpyAttackType::Near));
            }
            break;
        case TargetDistance::FarRange:
            // Each roll is out of what the earlier ones left: 30 of 100 step back, 30 of the 70
            // are Far, 30 of the 40 are Far1, and the last 10 are Near. That Near is stored before
            // the walk so that HarpyMove knows to close in.
            if (Utils::isPercentRate(30, 100)) {
                boss->changeState(HarpyIdleToBack::getInstance());
            } else if (Utils::isPercentRate(30, 70)) {
                boss->setPendingAttack(id(HarpyAttackType::Far));
            } else if (Utils::isPercentRate(30, 40)) {
                boss->setPendingAttack(id(HarpyAttackType::Far1));
            } else {
                boss->setPendingAttack(id(HarpyAttackType::Near));
                boss->changeState(HarpyIdleToMove::getInstance());
            }
            break;
        case TargetDistance::TooNear:
            // Half step back, a quarter choose Near and a quarter Invulnerable. No return point is
            // set, so this step back is not followed by a walk back to it.
            if (Utils::isPercentRate(50, 100)) {
                boss->changeState(HarpyIdleToBack::getInstance());
            } else if (Utils::isPercentRate(50, 100)) {
                boss->setPendingAttack(id(HarpyAttackType::Near));
            } else {
                boss->setPendingAttack(id(HarpyAttackType::Invulnerable));
            }
            break;
        case TargetDistance::MediumRange:
        case TargetDistance::OutOfRange: boss->changeState(HarpyIdleToMove::getInstance()); break;
    }
}

// ---- transitions

void HarpyIdleToMove::onEnd(Harpy* boss) { boss->changeState(HarpyMove::getInstance()); }

void HarpyIdleToBack::onEnd(Harpy* boss) { boss->changeState(HarpyBack::getInstance()); }

// ---- HarpyMove

void HarpyMove::onStart(Harpy* boss)
{
    SoundUtils::playSound("bb2.mp3");
    boss->faceTo(boss->getMainTarget());
}

void HarpyMove::onUpdate(Harpy* boss, float dt)
{
    if (hasReturnPoint(boss)) {
        // Straight back to where the dance began, at the base speed.
        const float dx = boss->returnPoint.x - boss->getPositionX();
        const float step = static_cast<float>(boss->getSpd()) * dt;
        // The last step is cut to land exactly on the point, so she can't overshoot and swing
        // around it. With a step of 6, a point 4 units away is reached at once, while one 50 units
        // to the left moves her 6 to the left.
        boss->setPositionX(std::fabs(dx) <= step ? boss->returnPoint.x
                                                 : boss->getPositionX() + (dx < 0 ? -step : step));
        if (std::fabs(boss->returnPoint.x - boss->getPositionX()) <= _arrival) {
            boss->changeState(HarpyMoveToIdle::getInstance());
        }
        return;
    }
    boss->move(dt);
    const TargetDistance d = boss->getTargetDistance();
    // Tested before the far range, otherwise an approach for Near would stop as soon as the target
    // was at far distance.
    if (boss->getPendingAttack() == id(HarpyAttackType::Near)) {
        if (d == TargetDistance::NearRange) boss->changeState(HarpyMoveToIdle::getInstance());
        return;
    }
    if (d == TargetDistance::FarRange) {
        // In 70 of 100 cases the shot is already chosen when she reaches idle; otherwise idle
        // rolls for itself.
        if (Utils::isPercentRate(70, 100)) boss->setPendingAttack(id(HarpyAttackType::Far));
        boss->changeState(HarpyMoveToIdle::getInstance());
    }
}

// ---- HarpyBack

void HarpyBack::onStart(Harpy* boss)
{
    SoundUtils::playSound("bb3.mp3");
    boss->resetStateTime();
    boss->faceTo(boss->getCurrentTarget());
}

void HarpyBack::onUpdate(Harpy* boss, float dt)
{
    boss->advanceStateTime(dt);
    // Checked on every update so that backing away stops at the edge margin. Idle then clears the
    // return point, which drops the dance, and handles the edge itself.
    if (boss->needToFly()) {
        boss->changeState(HarpyIdle::getInstance());
        return;
    }
    if (boss->getStateTime() < _backTime) {
        boss->moveBackward(_backSpeed * dt);
        return;
    }
    // A return point sends her forward again to finish the dance. A pending Far goes to idle
    // without the transition animation, so the pause before the shot starts sooner.
    if (hasReturnPoint(boss)) {
        boss->changeState(HarpyIdleToMove::getInstance());
    } else if (boss->getPendingAttack() == id(HarpyAttackType::Far)) {
        boss->changeState(HarpyIdle::getInstance());
    } else {
        boss->changeState(HarpyBackToIdle::getInstance());
    }
}

// ---- HarpyAttack

const std::string& HarpyAttack::animFor(const Harpy* boss) const { return boss->attackAnim; }

void HarpyAttack::onStart(Harpy* boss)
{
    boss->setAttackSoundId(boss->attackSfx.empty() ? -1 : SoundUtils::playSound(boss->attackSfx));
    boss->resetStateTime();
}

void HarpyAttack::onUpdate(Harpy* boss, float dt)
{
    boss->advanceStateTime(dt);
    if (boss->getCurrentAttack() == id(HarpyAttackType::Flying)) {
        // She glides to the middle while she flies, to land there when the flight ends.
        const engine::TrackEntry* flight = boss->getSkeleton()->getCurrent(0);
        const float left = flight != nullptr ? flight->getDuration() - flight->getTrackTime() : 0.0f;
        const float dx = boss->getMiddleX() - boss->getPositionX();
        // Covers the remaining distance evenly over the remaining time. With 300 units and 0.5 s
        // left, a 0.1 s frame moves her 60, leaving 240 for 0.4 s. When no more than one frame is
        // left, or there is no track, she is put in the middle, which also avoids dividing by
        // zero.
        boss->setPositionX(left > dt ? boss->getPositionX() + dx * dt / left : boss->getMiddleX());
        return;
    }
    boss->moveInAttackWindows(dt);
}

void HarpyAttack::onEnd(Harpy* boss)
{
    // The Flying id is left set for the landing, so hits stay ignored until HarpyLand clears it.
    if (boss->getCurrentAttack() == id(HarpyAttackType::Flying)) {
        boss->changeState(HarpyLand::getInstance());
        return;
    }
    boss->Character::setCurrentAttack(-1, true);
    boss->changeState(HarpyIdle::getInstance());
}

// ---- HarpyFall

void HarpyFall::onStart(Harpy* /*boss*/) { SoundUtils::playSound("bb28.mp3"); }

void HarpyFall::onEnd(Harpy* boss)
{
    // Airborne (and out of reach) until the spell is over.
    boss->setCurrentAttack(HarpyAttackType::Flying);
    boss->changeState(HarpyLand::getInstance());
}

// ---- HarpyLand

void HarpyLand::onStart(Harpy* boss)
{
    SoundUtils::playSound("bb11.mp3");
    // After a flight she is already there; after a fall this is what brings her to the middle.
    boss->setPositionX(boss->getMiddleX());
}

void HarpyLand::onEnd(Harpy* boss)
{
    boss->Character::setCurrentAttack(-1, true);
    // Both the fall and the flight end in this landing, and the previous state tells them apart. A
    // state put between the fall and the landing would lose the spell.
    if (boss->getStateMachine().getPreviousState() == HarpyFall::getInstance()) {
        boss->changeState(HarpySpellCharge::getInstance());
    } else {
        boss->changeState(HarpyIdle::getInstance());
    }
}

// ---- HarpySpellCharge

void HarpySpellCharge::onStart(Harpy* /*boss*/) { SoundUtils::playSound("bb6.mp3"); }

// The spell has no distance condition, so it isn't refused. Starting it sets the attack, which
// schedules the strikes, and turns her to the current target.
void HarpySpellCharge::onEnd(Harpy* boss) { boss->startHarpyAttack(HarpyAttackType::Spell, false); }

// ---- HarpyDie

void HarpyDie::onStart(Harpy* /*boss*/) { SoundUtils::playSound("bb9.mp3"); }

// Replaces the base's return to idle, so death is final.
void HarpyDie::onEnd(Harpy* boss) { boss->markDead(); }

}  // namespace vellmoor
