#pragma once

#include <optional>

#include "game/actors/Character.h"

namespace vtest {

// hp set to a case's value (0 to maxHp) through the actor's own operations.
inline void setHp(vellmoor::Character& actor, int hp)
{
    actor.healFully();
    actor.takeDamage(actor.getMaxHp() - hp);
}

// The statistics a case needs; the unnamed ones stay as they are. hp is
// maxHp when only maxHp is named; atk and def become the bases too.
struct StatsPatch {
    std::optional<int> maxHp;
    std::optional<int> hp;
    std::optional<int> atk;
    std::optional<int> def;
    std::optional<int> spd;
};

inline void patchStats(vellmoor::Character& actor, const StatsPatch& patch)
{
    const int hp = patch.hp.value_or(patch.maxHp ? *patch.maxHp : actor.getHp());
    actor.setStats(patch.maxHp.value_or(actor.getMaxHp()), patch.atk.value_or(actor.getAtk()),
                   patch.def.value_or(actor.getDef()), patch.spd.value_or(actor.getSpd()));
    setHp(actor, hp);
}

}  // namespace vtest
