/*
 * Keeps one row of animation, sound and configuration key per Necromancer attack and looks it up
 * by enum value.
 */
#include "game/actors/bosses/NecromancerAttackType.h"

#include <array>

namespace vellmoor {

namespace {

// Rows must stay in the order of NecromancerAttackType: Charge is 3 and takes the fourth row.
constexpr std::array<BossAttackInfo, NecromancerAttackTypeCount> _attacks = {{
    {"attack", "nec01.mp3", "attackNear"},
    {"attack1", "nec02.mp3", "attackNear1"},
    {"attack_range", "nec03.mp3", "attackFar"},
    {"attack_charge", "nec04.mp3", "attackCharge"},
    {"attack_special", "nec05.mp3", "attackSpecial"},
    {"attack_special1", "nec06.mp3", "attackSpecial1"},
    {"attack_special2", "nec07.mp3", "attackSpecial2"},
}};

}  // namespace

const BossAttackInfo* getNecromancerAttackInfo(NecromancerAttackType attack)
{
    const int i = static_cast<int>(attack);
    // An id cast to the enum can hold any int, -1 for "no attack" included, so both ends are
    // checked before indexing.
    if (i < 0 || i >= NecromancerAttackTypeCount) return nullptr;
    return &_attacks[static_cast<std::size_t>(i)];
}

}  // namespace vellmoor
