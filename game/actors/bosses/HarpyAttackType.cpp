/*
 * Keeps one row of animation, sound and configuration key per Harpy attack and finds it by using
 * the enum value as the index.
 */
#include "game/actors/bosses/HarpyAttackType.h"

#include <array>

namespace vellmoor {

namespace {

// Row order must follow HarpyAttackType, since nothing else ties a row to its attack: Spell is 3,
// so the fourth row has to be "attack_spell".
constexpr std::array<BossAttackInfo, HarpyAttackTypeCount> _attacks = {{
    {"attack", "bb5.mp3", "attackNear"},
    {"attack_far_1", "bb8.mp3", "attackFar"},
    {"attack_far_2", "bb30.mp3", "attackFar1"},
    {"attack_spell", "bb7.mp3", "attackSpell"},
    {"invulnerable", "bb4.mp3", "invulnerable"},
    {"flying", "bb10.mp3", "flying"},
}};

}  // namespace

const BossAttackInfo* getHarpyAttackInfo(HarpyAttackType attack)
{
    const int i = static_cast<int>(attack);
    if (i < 0 || i >= HarpyAttackTypeCount) return nullptr;
    return &_attacks[static_cast<std::size_t>(i)];
}

}  // namespace vellmoor
