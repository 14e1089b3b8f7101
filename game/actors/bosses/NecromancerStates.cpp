/*
 * Drives the boss through a loop of choosing, attacking and recovering. NecromancerIdle picks an
 * attack, waits out the pause, stores animation and sound on the boss and enters
 * NecromancerAttack, which returns to idle or, after Special, goes through NecromancerStun.
 * NecromancerMove closes the distance when the target is out of range and mana is short. The
 * states are shared instances, so whatever belongs to one fight (pending attack, state time, mana)
 * is kept on the boss.
 */
#include "game/actors/bosses/NecromancerStates.h"

#include "game/actors/bosses/Necromancer.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

// The last argument is true for the looped animations; those two states leave from onUpdate, the
// others when their animation ends.
VELLMOOR_BOSS_STATE_BASICS(NecromancerAppearFirst, "first_appear", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerIdle, "idle", true)
VELLMOOR_BOSS_STATE_BASICS(NecromancerMove, "move", true)
VELLMOOR_BOSS_STATE_BASICS(NecromancerAttack, "attack", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerStun, "stun", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerFall, "fall", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerSummon, "summon", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerDisappear, "disappear", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerAppear, "appear", false)
VELLMOOR_BOSS_STATE_BASICS(NecromancerDie, "die", false)

namespace {

// Also the amount NecromancerDisappear restores, so raising it here raises both.
constexpr int _specialMana = 20;
constexpr int _special1Mana = 15;
constexpr const char* _summonTimer = "summon";

int id(NecromancerAttackType attack) { return static_cast<int>(attack); }

// The distance class an attack needs to start; OutOfRange for none.
TargetDistance neededDistance(NecromancerAttackType attack)
{
    switch (attack) {
        case NecromancerAttackType::Near:
        case NecromancerAttackType::Near1:
        case NecromancerAttackType::Charge:
        case NecromancerAttackType::Special2: return TargetDistance::NearRange;
        case NecromancerAttackType::Range: return TargetDistance::FarRange;
        // Special and Special1 end up here, so they start wherever the target has gone during the
        // pause.
        default: return TargetDistance::OutOfRange;
    }
}

}  // namespace

// ---- NecromancerAppearFirst

void NecromancerAppearFirst::onStart(Necromancer* boss)
{
    SoundUtils::playSound("nec09.mp3");
    boss->faceTo(boss->getMainTarget());
}

// ---- NecromancerIdle

void NecromancerIdle::onStart(Necromancer* boss) { boss->resetStateTime(); }

void NecromancerIdle::onUpdate(Necromancer* boss, float dt)
{
    // The clock stands still while the boss cannot act, which lengthens the pause.
    if (!boss->canAct()) return;
    boss->advanceStateTime(dt);
    if (boss->getPendingAttack() == -1) {
        switch (boss->getTargetDistance()) {
            case TargetDistance::NearRange:
                // Below 20 mana the rolls are taken in turn: Charge gets 20 %, then the remaining
                // 80 % is halved, leaving 40 % each for Near and Near1.
                if (boss->getMana() >= _specialMana) {
                    boss->setPendingAttack(id(NecromancerAttackType::Special2));
                } else if (Utils::isPercentRate(20, 100)) {
                    boss->setPendingAttack(id(NecromancerAttackType::Charge));
                } else if (Utils::isPercentRate(50, 100)) {
                    boss->setPendingAttack(id(NecromancerAttackType::Near));
                } else {
                    boss->setPendingAttack(id(NecromancerAttackType::Near1));
                }
                break;
            case TargetDistance::FarRange:
                boss->setPendingAttack(id(boss->getMana() >= _special1Mana ? NecromancerAttackType::Special1
                                                                           : NecromancerAttackType::Range));
                break;
            default:
                // Out of range, 20 mana is enough to attack from where it stands; with less it has
                // to walk.
                if (boss->getMana() >= _specialMana) {
                    boss->setPendingAttack(id(NecromancerAttackType::Special));
                } else {
                    boss->changeState(NecromancerMove::getInstance());
                }
                break;
        }
        return;
    }
    // The time runs from entering idle, not from the choice. After a dropped attack it is not
    // reset, so the next choice can start without a second pause.
    if (boss->getStateTime() < boss->getIdleBeforeAttack()) return;
    const auto attack = static_cast<NecromancerAttackType>(boss->getPendingAttack());
    // Cleared before the distance test, so that a dropped attack leaves -1 and the next frame
    // chooses again.
    boss->setPendingAttack(-1);
    const TargetDistance needed = neededDistance(attack);
    // A target that has left the attack's distance drops it; it decides again next frame.
    if (needed != TargetDistance::OutOfRange && boss->getTargetDistance() != needed) return;
    const BossAttackInfo* info = getNecromancerAttackInfo(attack);
    if (info == nullptr) return;
    // NecromancerAttack reads both fields from the boss, so they must be filled before
    // changeState.
    boss->attackAnim = info->anim;
    boss->attackSfx = info->sfx;
    boss->faceTo(boss->getCurrentTarget());
    boss->setCurrentAttack(attack);
    boss->changeState(NecromancerAttack::getInstance());
}

// ---- NecromancerMove

void NecromancerMove::onStart(Necromancer* boss)
{
    SoundUtils::playSound("nec10.mp3");
    boss->faceTo(boss->getMainTarget());
}

void NecromancerMove::onUpdate(Necromancer* boss, float dt)
{
    boss->move(dt);
    // Far range ends the walk as well as near range, since idle has an orb attack for it.
    if (boss->getTargetDistance() != TargetDistance::OutOfRange) boss->changeState(NecromancerIdle::getInstance());
}

// ---- NecromancerAttack

const std::string& NecromancerAttack::animFor(const Necromancer* boss) const { return boss->attackAnim; }

void NecromancerAttack::onStart(Necromancer* boss)
{
    // An attack without a sound stores -1, so the id of an earlier attack's sound does not linger.
    boss->setAttackSoundId(boss->attackSfx.empty() ? -1 : SoundUtils::playSound(boss->attackSfx));
    boss->resetStateTime();
}

void NecromancerAttack::onUpdate(Necromancer* boss, float dt)
{
    boss->advanceStateTime(dt);
    boss->moveInAttackWindows(dt);
}

void NecromancerAttack::onEnd(Necromancer* boss)
{
    boss->addMana(boss->getManaCharge());
    // Read before endAttack, which sets the current attack to -1; afterwards the stun would never
    // be chosen.
    const bool special = boss->getCurrentAttack() == id(NecromancerAttackType::Special);
    boss->endAttack();
    boss->changeState(special ? static_cast<State<Character>*>(NecromancerStun::getInstance())
                              : NecromancerIdle::getInstance());
}

// ---- NecromancerFall

void NecromancerFall::onStart(Necromancer* /*boss*/) { SoundUtils::playSound("nec11.mp3"); }

// ---- NecromancerSummon

void NecromancerSummon::onStart(Necromancer* boss)
{
    // summon() reads hp, facing and position when the timer fires, not when the state begins.
    boss->scheduleOnce([boss](float) { boss->summon(); }, _summonDelay, _summonTimer);
}

// ---- NecromancerDisappear

void NecromancerDisappear::onEnd(Necromancer* boss)
{
    // With 20 mana the next idle picks a special at whatever distance: Special2 near, Special1
    // far, Special out of range.
    boss->setMana(_specialMana);
    boss->changeState(NecromancerAppear::getInstance());
}

// ---- NecromancerAppear

void NecromancerAppear::onStart(Necromancer* boss) { boss->reappear(); }

// ---- NecromancerDie

void NecromancerDie::onStart(Necromancer* /*boss*/) { SoundUtils::playSound("nec12.mp3"); }

// Replaces the base's return to NecromancerIdle, so the dead boss does not start fighting again.
void NecromancerDie::onEnd(Necromancer* boss) { boss->markDead(); }

}  // namespace vellmoor
