#pragma once

namespace vellmoor {

// The current hero's statistics as the menus show them: its stats at its
// level plus the bonuses of the costume it wears.
struct HeroStats {
    int hp = 0;
    int atk = 0;
    int def = 0;
    int spd = 0;

    static HeroStats forCurrentHero();
};

}  // namespace vellmoor
