/*
 * Holds the fixed table that gives each attack its animation, sound, time scale and freedom to
 * move. PlayerState::beginAttack looks rows up by attack number.
 */
#include "game/actors/player/PlayerTypes.h"

namespace vellmoor {

namespace {

// Row order must match PlayerAttackType. A row left out at the end would be zero-filled, with a
// null anim that beginAttack cannot turn into a string.
constexpr PlayerAttackInfo _attacks[PlayerAttackTypeCount] = {
    {"attack1", PlayerSfx::Attack1, AttackTimeScale::Normal, true},
    {"attack2", PlayerSfx::Attack2, AttackTimeScale::Normal, true},
    {"attack3", PlayerSfx::Attack3, AttackTimeScale::Normal, true},
    {"attack4", PlayerSfx::Attack4, AttackTimeScale::Normal, true},
    {"attack5", PlayerSfx::Attack5, AttackTimeScale::Normal, true},
    {"charge_attack", PlayerSfx::ChargeAttack, AttackTimeScale::Normal, false},
    {"dash_attack", PlayerSfx::DashAttack, AttackTimeScale::Dash, false},
    {"jump_attack1_1", PlayerSfx::JumpAttack1, AttackTimeScale::Normal, true},
    {"jump_attack2_1", PlayerSfx::JumpAttack2, AttackTimeScale::Normal, true},
    {"skill1", PlayerSfx::Skill1, AttackTimeScale::Skill, false},
    {"skill2", PlayerSfx::Skill2, AttackTimeScale::Skill, false},
    {"skill3", PlayerSfx::Skill3, AttackTimeScale::Skill, false},
    {"skill4", PlayerSfx::Skill4, AttackTimeScale::Skill, false},
    {"special", PlayerSfx::Special, AttackTimeScale::Skill, false},
};

}  // namespace

const PlayerAttackInfo* getPlayerAttackInfo(int t)
{
    // None (-1) is refused here too. The rows are static, so callers may keep the pointer and
    // never free it.
    if (t < 0 || t >= PlayerAttackTypeCount) return nullptr;
    return &_attacks[t];
}

// True for 0 to 4; ChargeAttack (5) and None (-1) fall outside. This relies on the combo attacks
// having the lowest numbers.
bool isComboAttack(int attack) { return attack >= 0 && attack < ComboChainLength; }

}  // namespace vellmoor
