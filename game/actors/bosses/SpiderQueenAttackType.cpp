/*
 * Finds an attack's animation, sound and configuration key by using its id as an array index,
 * after a range check.
 */
#include "game/actors/bosses/SpiderQueenAttackType.h"

#include <array>

namespace vellmoor {

namespace {

// Rows have to follow the enum's values: Web is 4, so it reads the fifth row, attack_special1.
constexpr std::array<BossAttackInfo, SpiderQueenAttackTypeCount> _attacks = {{
    {"attack_near", "spdq01.mp3", "attackNear"},
    {"attack_near1", "spdq02.mp3", "attackNear1"},
    {"attack_near2", "spdq03.mp3", "attackNear2"},
    {"attack_far", "spdq04.mp3", "attackFar"},
    {"attack_special1", "spdq05.mp3", "attackSpecial1"},
    {"attack_special2", "spdq06.mp3", "attackSpecial2"},
    {"attack_special3", "spdq07.mp3", "attackSpecial3"},
    {"attack_special4", "spdq08.mp3", "attackSpecial4"},
}};

}  // namespace

const BossAttackInfo* getSpiderQueenAttackInfo(SpiderQueenAttackType attack)
{
    const int i = static_cast<int>(attack);
    if (i < 0 || i >= SpiderQueenAttackTypeCount) return nullptr;
    return &_attacks[static_cast<std::size_t>(i)];
}

}  // namespace vellmoor
