#pragma once

namespace vellmoor {

// A finished battle as it was stored: what the battle earned, what the stage
// added (its first-clear or replay reward) and what was paid to the hero
// after the power-up boosts. The result screen shows it; it stores nothing.
struct BattleSettlement {
    int battleExp = 0;
    int battleGold = 0;
    int stars = 0;    // 1 to 3 for a win, 0 for a defeat
    int baseExp = 0;  // the battle's and the stage's, before the boosts
    int baseGold = 0;
    int exp = 0;  // paid
    int gold = 0;
    bool levelledUp = false;
    bool stored = false;  // false where no store is wired (tests, the simulator)

    // The battle's own figures, stored nowhere.
    static BattleSettlement unstored(int exp, int gold, int stars)
    {
        return BattleSettlement{exp, gold, stars, exp, gold, exp, gold, false, false};
    }
};

}  // namespace vellmoor
