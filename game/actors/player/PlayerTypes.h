#pragma once

#include <string>

namespace vellmoor {

// The hero's attack numbers: positions in the "attacks" array of its
// configuration and indices into the skill table.
enum class PlayerAttackType : int {
    None = -1,
    Attack1 = 0,
    Attack2 = 1,
    Attack3 = 2,
    Attack4 = 3,
    Attack5 = 4,
    ChargeAttack = 5,
    DashAttack = 6,
    JumpAttack1 = 7,
    JumpAttack2 = 8,
    Skill1 = 9,
    Skill2 = 10,
    Skill3 = 11,
    Skill4 = 12,
    Special = 13,
};
inline constexpr int PlayerAttackTypeCount = 14;

// The hero's sound slots.
enum class PlayerSfx : int {
    Attack1 = 0,
    Attack2 = 1,
    Attack3 = 2,
    Attack4 = 3,
    Attack5 = 4,
    Skill1 = 5,
    Skill2 = 6,
    Skill3 = 7,
    Skill4 = 8,
    JumpAttack1 = 9,
    JumpAttack2 = 10,
    ChargeAttack = 11,
    DashAttack = 12,
    Special = 13,
    Unused14 = 14,
    Jump = 15,
    Unused16 = 16,
    Fall = 17,
    Die = 18,
};
inline constexpr int PlayerSfxCount = 19;

// Timed effects on the hero; the value is also the tag of the icon node.
enum class PlayerBuff : int {
    Protect = 0,
    Slow = 1,
    Burn = 2,
};

// How fast an attack's animation plays.
enum class AttackTimeScale { Normal, Dash, Skill };

// One row of the hero's attack table.
struct PlayerAttackInfo {
    const char* anim;  // first part for the air attacks
    PlayerSfx sfx;
    AttackTimeScale timeScale;
    bool canMove;  // may move while attacking
};

// The row of attack t (0 to 13); nullptr otherwise.
const PlayerAttackInfo* getPlayerAttackInfo(int t);

// The five combo attacks in order.
inline constexpr int ComboChain[] = {0, 1, 2, 3, 4};
inline constexpr int ComboChainLength = 5;
bool isComboAttack(int attack);

}  // namespace vellmoor
