/*
 * Reads the current hero's four figures for its saved level, then adds the worn costume's bonuses
 * to a fresh copy, leaving the shared stats untouched.
 */
#include "game/screens/HeroStats.h"

#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"

namespace vellmoor {

HeroStats HeroStats::forCurrentHero()
{
    SaveManager& save = SaveManager::getInstance();
    const Stats& stats =
        StatsManager::getInstance().getPlayerStats(save.getCurrentPlayer(), save.getInt(SaveKey::Level, 1));
    HeroStats out;
    out.hp = stats.getInt("hp", 0);
    out.atk = stats.getInt("atk", 0);
    out.def = stats.getInt("def", 0);
    out.spd = stats.getInt("spd", 0);
    CostumeManager& costumes = CostumeManager::getInstance();
    const int worn = costumes.getWornCostume();
    // An index outside the costume list, negative ones included, adds no bonus, and the figures
    // stay those of the level.
    if (worn >= 0 && static_cast<std::size_t>(worn) < costumes.getCostumeSize()) {
        const Costume& costume = costumes.getCostume(static_cast<unsigned>(worn));
        out.hp += costume.hp;
        out.atk += costume.atk;
        out.def += costume.def;
        out.spd += costume.spd;
    }
    return out;
}

}  // namespace vellmoor
