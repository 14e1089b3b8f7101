/*
 * Looks up an attack's animation, sound and configuration key by its id, refusing ids outside the
 * table.
 */
#include "game/actors/bosses/FenrirAttackType.h"

#include <array>

namespace vellmoor {

namespace {

// The attack id is the index, so rows must keep the enum's order. Special has no names here
// because FenrirAttackSpecial plays its own.
constexpr std::array<BossAttackInfo, FenrirAttackTypeCount> _attacks = {{
    {"attack_near", "bb20.mp3", "attackNear"},
    {"attack_near1", "bb21.mp3", "attackNear1"},
    {"attack_medium", "bb19.mp3", "AttackMedium"},
    {"attack_far", "bb15.mp3", "attackFar"},
    {"attack_far1_1", "bb17.mp3", "attackFar1"},
    {"attack_spin", "bb22.mp3", "attackSpin"},
    {"attack_ice", "bb18.mp3", "attackIce"},
    {"", "", "attackSpecial"},
}};

}  // namespace

const BossAttackInfo* getFenrirAttackInfo(FenrirAttackType attack)
{
    const int i = static_cast<int>(attack);
    if (i < 0 || i >= FenrirAttackTypeCount) return nullptr;
    return &_attacks[static_cast<std::size_t>(i)];
}

}  // namespace vellmoor
